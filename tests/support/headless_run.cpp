/*
 * Drives the program in process from a key script and gives tests the screen as text, along with
 * small file helpers. runScript turns the script into keys through keysOf, runs the machine owned
 * by the returned ScriptRun, and leaves it alive so that rowText and textAt can read its cells
 * afterwards.
 */
#include "tests/support/headless_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "display/cp866.h"
#include "host/files/utf8_path.h"
#include "host/headless/headless_host.h"
#include "host/keys/key_script.h"
#include "host/pictures/text_dump.h"

namespace testing_support {

std::string ScriptRun::rowText(int row) const { return textAt(row, 1, display::kTextColumns); }

std::string ScriptRun::textAt(int row, int column, int length) const {
    std::string out;
    for (int c = column; c < column + length; ++c) out += display::cellCodeToUtf8(display().cell(row, c).code);
    return out;
}

host::KeyList keysOf(std::string_view script) {
    auto keys = host::keysOfScript(script);
    if (!keys) {
        ADD_FAILURE() << "bad key script in the test: " << keys.failure().message;
        return {};
    }
    return std::move(*keys);
}

ScriptRun runScript(std::string_view script, const std::string& shotsDir) {
    ScriptRun run;
    host::HeadlessRun headless;
    headless.keys = keysOf(script);
    headless.shotsDir = shotsDir;
    run.exitStatus = host::runHeadless(*run.machine, headless);
    return run;
}

std::string readFile(const std::string& path) {
    std::ifstream in(host::pathOfUtf8(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string freshTempDir(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = name;
    // No test is current while a suite is being set up, as in SharedRun; the folder is then called
    // by `name` alone, so suites using the same name share it.
    if (info) leaf = std::string(info->test_suite_name()) + "." + info->name() + "." + name;
    // Parameterised tests have slashes in their names, which would otherwise make nested folders.
    for (char& c : leaf)
        if (c == '/') c = '_';
    const auto dir = std::filesystem::path(ST_TEST_BINARY_DIR) / "test-files" / leaf;
    // A second call with the same name in one test empties the first folder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace testing_support
