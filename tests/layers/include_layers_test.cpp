// The folders depend downwards only: display <- program <- the screens (title,
// scenes, table, side by side) <- app <- host <- fuzz. A file may include its
// own folder and the folders below it, never one above nor a sibling screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;

// The layer of each folder of the program; a folder not listed (tests,
// tools, bench) may include anything.
const std::map<std::string, int> kLayers = {
    {"display", 0}, {"program", 1}, {"title", 2}, {"scenes", 2}, {"table", 2},
    {"app", 3},     {"host", 4},    {"fuzz", 5},
};

struct UpwardInclude {
    std::string file;      // relative to the root
    std::string included;  // as written
};

// Every project include ("folder/file.h") in the layered folders under
// `root` that reaches a layer above, or a sibling of the same layer.
std::vector<UpwardInclude> upwardIncludes(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/[^"]+")");
    std::vector<UpwardInclude> found;
    for (const auto& [folder, layer] : kLayers) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file()) continue;
            const auto extension = entry.path().extension();
            if (extension != ".h" && extension != ".cpp") continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const auto target = kLayers.find(m[1].str());
                if (target == kLayers.end() || target->first == folder) continue;
                if (target->second >= layer)
                    found.push_back({fs::relative(entry.path(), root).string(), m[0].str()});
            }
        }
    }
    return found;
}

TEST(IncludeLayers, NoFileOfTheProgramIncludesUpwards) {
    const auto found = upwardIncludes(fs::path(ST_TEST_SOURCE_DIR).parent_path());
    for (const auto& f : found) ADD_FAILURE() << f.file << ": " << f.included;
    EXPECT_TRUE(found.empty());
}

TEST(IncludeLayers, TheCheckFindsUpwardAndSiblingIncludes) {
    const fs::path root = testing_support::freshTempDir("layers");
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("display/fine.h", "#include \"display/colours.h\"\n#include <vector>\n");
    write("program/fine.h", "#include \"display/machine.h\"\n");
    write("app/fine.cpp", "#include \"table/result.h\"\n#include \"title/title_sequence.h\"\n");
    write("display/up.cpp", "#include \"display/colours.h\"\n  #  include \"app/main_menu.h\"\n");
    write("table/sibling.h", "#include \"scenes/scenes.h\"\n");
    write("program/up.h", "// #include \"host/options.h\" is only a comment here\n#include \"title/title_state.h\"\n");

    auto found = upwardIncludes(root);
    std::vector<std::string> files;
    for (const auto& f : found) files.push_back(f.file);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"display/up.cpp", "program/up.h", "table/sibling.h"}));
}

}  // namespace
