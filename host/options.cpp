/*
 * Turns argv into an Options value, or into an exit status once the help, version or error text
 * has been printed. CLI11 writes most options straight into the Options fields; the speed and the
 * keys are first taken as text and converted after the parse. Keys from the command line and from
 * a file end up in the same string, so one call to the script parser serves both. A failure at any
 * of these steps returns without options.
 */
#include "host/options.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/key_script.h"

namespace host {

namespace {

// The version is the project's, passed in by the build.
constexpr const char* kVersion = "surface-tension " ST_VERSION;
constexpr const char* kUsage =
    "usage: surface-tension [--headless] [--keys TEXT | --keys-file PATH] [--screenshot PNG] [--text TXT]\n"
    "                       [--shots DIR] [--aspect] [--speed X|max] [--help] [--version]\n";

// Returns the status it stands for, so that a caller can report and return in one expression.
display::ExitStatus badCommandLine(const std::string& message) {
    std::cerr << "surface-tension: " << message << '\n' << kUsage;
    return display::ExitStatus::badCommandLine;
}

// Gives 0 for "max" and refuses a typed 0, so 0 can mean nothing else. The whole text has to be a
// number: "1.5" gives 1.5, while "2x" stops before its end and is refused. from_chars also accepts
// "inf" and "nan", hence the isfinite test.
std::optional<double> parseSpeed(const std::string& text) {
    if (text == "max") return 0.0;
    double value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value) || value <= 0) return std::nullopt;
    return value;
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv) {
    CLI::App app{"Surface tension of water: the companion program of the school practical."};
    app.name("surface-tension");
    Options options;
    // The speed stays text because "max" is no number; the default goes through parseSpeed like a
    // typed value.
    std::string keysText, keysFile, speedText = "1";
    app.add_flag("--headless", options.headless, "run without a window, for tests and pictures");
    auto* keysOption = app.add_option("--keys", keysText, "keys to type, e.g. '{Down}{Enter}'");
    auto* keysFileOption = app.add_option("--keys-file", keysFile, "read the keys to type from a file");
    // Giving both is a parse error; otherwise the file's contents would silently replace the typed
    // keys below.
    keysOption->excludes(keysFileOption);
    app.add_option("--screenshot", options.screenshotPath, "write a PNG of the screen when the run ends");
    app.add_option("--text", options.textPath, "write the 25 x 80 text cells when the run ends");
    app.add_option("--shots", options.shotsDir, "write NNN.png, NNN.txt and index.tsv at every key read");
    app.add_flag("--aspect", options.aspect, "write --screenshot and --shots at 4:3 (1280 x 960), as the window shows them");
    app.add_option("--speed", speedText, "real-time factor of the window (default 1), or max");
    app.set_version_flag("--version", kVersion);

    // CLI11 reports help and version by throwing, and both types derive from ParseError, so their
    // handlers must stand before the general one or they would end as command line errors.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return {std::nullopt, display::ExitStatus::ended};
    } catch (const CLI::CallForVersion&) {
        std::cout << kVersion << '\n';
        return {std::nullopt, display::ExitStatus::ended};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, badCommandLine(e.what())};
    }

    const auto speed = parseSpeed(speedText);
    if (!speed) return {std::nullopt, badCommandLine("--speed takes a positive number or max, not '" + speedText + "'")};
    options.speed = *speed;

    if (!keysFile.empty()) {
        // Binary mode leaves the bytes as they are on every platform. An empty file is no error:
        // it gives an empty script.
        std::ifstream file(keysFile, std::ios::binary);
        std::ostringstream contents;
        if (file) contents << file.rdbuf();
        if (!file || file.bad()) {
            std::cerr << "surface-tension: cannot read the key file " << keysFile << ": " << std::strerror(errno)
                      << '\n';
            return {std::nullopt, display::ExitStatus::fileUnusable};
        }
        keysText = contents.str();
        // Line ends in a key file only end its lines; they are no keys.
        std::erase(keysText, '\n');
        // With both characters gone, "{Down}\r\n{Enter}\n" becomes "{Down}{Enter}". Text from
        // --keys does not pass through here and keeps its line ends.
        std::erase(keysText, '\r');
    }
    auto script = parseKeyScript(keysText);
    if (!script.error.empty()) return {std::nullopt, badCommandLine(script.error)};
    options.keys = std::move(script.keys);
    return {options, display::ExitStatus::ended};
}

}  // namespace host
