/*
 * Turns the command line into either a filled Options or an exit status with the message already
 * given. CLI11 does the splitting, but values with a range or a fixed set of words are taken as
 * text and checked afterwards, so that the messages are the program's own. The first problem found
 * ends the work. The order matters: paths are compared before the key file is read, and the keys
 * are parsed before --record-from, which counts them.
 */
#include "host/command/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <iostream>

#include "host/command/help_language.h"
#include "host/command/help_text.h"
#include "host/files/escaped_text.h"
#include "host/files/failure.h"
#include "host/files/file_identity.h"
#include "host/keys/key_file.h"
#include "host/keys/key_script.h"
#include "host/keys/printable_text.h"
#include "host/pictures/shots_folder.h"
#include "host/report/water_tension.h"
#include "host/results/results_log.h"

namespace host {

namespace {

// The version is the project's, passed in by the build.
constexpr const char* kVersion = "surface-tension " ST_VERSION;
// Serves twice: printed as it stands after an error, and handed to describeOptions, which cuts the
// leading "usage:". The later lines are indented by 23 blanks, the width of "usage:
// surface-tension ".
constexpr const char* kUsage =
    "usage: surface-tension [--headless] [--keys KEYS | --keys-file FILE] [--screenshot PNG] [--text TXT]\n"
    "                       [--shots DIR [--force]] [--aspect] [--record GIF [--record-scale N] [--record-from N]]\n"
    "                       [--results CSV|none] [--output-dir DIR] [--speed X|max]\n"
    "                       [--palette standard|projector] [--report HTML|none] [--pupil NAME]\n"
    "                       [--temperature C] [--results-format standard|excel] [--help] [--version]\n";

// Reports and returns the status in one expression, so each check can put it straight into its
// return value.
display::ExitStatus badCommandLine(const std::string& message) {
    say(message);
    std::cerr << kUsage;
    return display::ExitStatus::badCommandLine;
}

// The window's speed as a number, with 0 standing for "max"; the range test below applies only to
// typed numbers, so that 0 comes from the word alone.
std::optional<double> parseSpeed(const std::string& text) {
    if (text == "max") return 0.0;
    double value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "2x" is refused. from_chars also reads "nan", for which
    // every comparison is false; the negated range test turns it away, where testing for too small
    // or too large would let it through.
    if (ec != std::errc{} || ptr != end || !(value >= kSlowestSpeed && value <= kFastestSpeed)) return std::nullopt;
    return value;
}

// --palette NAME: the program's own colours, or those for a projector.
const display::Palette* paletteNamed(const std::string& name) {
    if (name == "standard") return &display::kPalette;
    if (name == "projector") return &display::kProjectorPalette;
    return nullptr;
}

// The error message takes the limit from here, but the help texts in both languages and the
// option's description spell out 4 themselves.
constexpr int kLargestRecordScale = 4;

// from_chars for an unsigned type accepts no sign or leading blank, so "-1", "+1" and " 1" give
// nothing, as do "3x" and an empty text. A number too large for size_t gives nothing as well; a
// caller that must tell that case apart asks allDigits.
std::optional<std::size_t> wholeNumber(const std::string& text) {
    std::size_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Tells a number that overflowed from a text that is no number, after wholeNumber has refused it.
bool allDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// --record-scale N: a whole number from 1 to 4; the message, or nothing.
std::optional<std::string> recordScaleProblem(const std::string& text, int& scale) {
    const auto value = wholeNumber(text);
    if (!value || *value < 1 || *value > kLargestRecordScale)
        return "--record-scale: " + printable(text) + " is not a whole number from 1 to " +
               std::to_string(kLargestRecordScale);
    // The range was checked on the unsigned value, so a huge number cannot shrink into 1 to 4 in
    // this conversion. `scale` is left alone when there is a problem.
    scale = static_cast<int>(*value);
    return std::nullopt;
}

// --record-from N: the number of a key of the script, 1 to its length.
std::optional<std::string> recordFromProblem(const std::string& text, std::size_t keys, std::size_t& from) {
    const std::string given = "--record-from: " + printable(text);
    const std::string range = "give a number from 1 to " + std::to_string(keys);
    const auto value = wholeNumber(text);
    // With a script of 12 keys, "abc" is not a whole number, "0" is no key of the script, and "13"
    // is too large. Thirty digits in a row overflow wholeNumber but are still digits, so they too
    // are reported as too large.
    if (!value && allDigits(text)) return given + " is too large: the script has " + std::to_string(keys) + " keys";
    if (!value) return given + " is not a whole number: " + range;
    if (*value == 0) return given + " is not a key of the script: " + range;
    if (*value > keys) return given + " is too large: the script has " + std::to_string(keys) + " keys";
    from = *value;
    return std::nullopt;
}

// The log the window adds to when no --results is given: no other output may
// be it, or the run would replace the whole log. Empty headless, where there
// is no log unless asked for, and when no home folder is known.
std::string windowsDefaultLog(const Options& options) {
    // Any --results value switches the default log off, "none" included, since the test is only
    // whether the text is empty.
    if (options.headless || !options.resultsPath.empty()) return {};
    return defaultResultsPath();
}

// The files the run reads and writes, which must all differ.
std::vector<NamedPath> namedFiles(const std::string& keysFile, const Options& options) {
    // The labels are what a conflict can be reported by, so the default log, which has no option
    // of its own, gets a description instead.
    std::vector<NamedPath> files;
    const auto add = [&files](const char* option, const std::string& path) {
        // An empty path means the option was not given; without this test, two absent options
        // would look like the same file.
        if (!path.empty()) files.push_back({option, path});
    };
    add("the window's results log", windowsDefaultLog(options));
    add("--keys-file", keysFile);
    add("--screenshot", options.screenshotPath);
    add("--text", options.textPath);
    add("--shots", options.shotsDir);
    add("--record", options.recordPath);
    // "none" is a word here and not a path: --results none with --report none must not count as a
    // clash.
    if (options.resultsPath != "none") add("--results", options.resultsPath);
    if (options.reportPath != "none") add("--report", options.reportPath);
    return files;
}

// The lab report's options: what they took, checked after parsing.
struct ReportTexts {
    // The defaults are kept as text so that they go through the same checks as typed values.
    std::string temperature = "20";
    std::string resultsFormat = "standard";
    bool asked = false;  // --results-format was given
};

// CLI11 keeps references to the variables given here and fills them during the parse, so `options`
// and `texts` must still exist then.
void addReportOptions(CLI::App& app, Options& options, ReportTexts& texts) {
    app.add_option("--report", options.reportPath, "write the lab report of the session to this HTML file, or none");
    app.add_option("--pupil", options.pupil, "the pupil's name and class, for the report and the results log");
    app.add_option("--temperature", texts.temperature,
                   "the room's temperature in degrees C, 0 to 100 (default 20), with a point or a comma");
    // The callback runs only when the option is on the command line. That separates a typed
    // "standard" from the default one, which the text alone cannot do.
    app.add_option("--results-format", texts.resultsFormat,
                   "standard, or excel: a new results log for a spreadsheet in Russian settings (the window's "
                   "default log: excel where the language is Russian)")
        ->each([&texts](const std::string&) { texts.asked = true; });
}

// --temperature C: a number from 0 to 100, read as the page reads its field:
// blanks around it are dropped, and a decimal comma is a point.
std::optional<double> temperatureOf(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    // For " 21,5 " the first non-blank is at 1 and the last at 4, so 4 + 1 - 1 = 4 characters are
    // taken: "21,5", read below as 21.5.
    std::string number(text.substr(first, text.find_last_not_of(kBlanks) + 1 - first));
    // Only the first comma is changed: "1,2,3" becomes "1.2,3", where the reading stops at the
    // second comma and the text is refused.
    if (const auto comma = number.find(','); comma != std::string::npos) number[comma] = '.';
    double temperature = 0;
    const auto* end = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), end, temperature);
    // Written as a negation for the same reason as in parseSpeed: "nan" fails it.
    if (ec != std::errc{} || ptr != end || !(temperature >= kLowestTemperature && temperature <= kHighestTemperature))
        return std::nullopt;
    return temperature;
}

// --pupil NAME goes into the report and the results log: a name that is not
// UTF-8 or holds a control character (an escape, a line end) would spoil the
// class's log for a strict reader, so it is refused rather than mended.
std::optional<std::string> pupilProblem(const std::string& name) {
    // The position found is a byte offset, so after Cyrillic letters it is larger than the count
    // of characters.
    const auto bad = firstEscapedByte(name);
    if (!bad) return std::nullopt;
    return "--pupil takes a name in UTF-8 without control characters, not '" + printable(name) + "' (at byte " +
           std::to_string(*bad) + ")";
}

// The message for a report option's wrong value, or nothing.
std::optional<std::string> reportOptionsProblem(const ReportTexts& texts, Options& options) {
    // Accepted values are stored as the checks go along, so after a problem `options` is partly
    // filled; the caller then drops it.
    if (auto problem = pupilProblem(options.pupil)) return problem;
    const auto temperature = temperatureOf(texts.temperature);
    if (!temperature)
        return "--temperature takes a number of degrees from 0 to 100, not '" + printable(texts.temperature) + "'";
    options.temperature = *temperature;
    if (texts.resultsFormat != "standard" && texts.resultsFormat != "excel")
        return "--results-format takes standard or excel, not '" + printable(texts.resultsFormat) + "'";
    options.excelResults = texts.resultsFormat == "excel";
    options.resultsFormatAsked = texts.asked;
    return std::nullopt;
}

}  // namespace

// Works in three stages: register the options, let CLI11 parse, then check what it stored. A
// result without options tells main to exit with the status given; a result with options tells it
// to go on.
ParsedCommandLine parseCommandLine(int argc, char** argv) {
    CLI::App app{"Surface tension of water: the companion program of the school practical."};
    app.name("surface-tension");
    Options options;
    // These hold raw text until the checks below. The record texts start empty because their
    // defaults are already in `options`.
    std::string keysText, keysFile, speedText = "1", paletteText = "standard", recordScaleText, recordFromText;
    app.add_flag("--headless", options.headless, "run without a window, for tests and pictures");
    auto* keysOption = app.add_option("--keys", keysText, "keys to type, e.g. '{Down}{Enter}'");
    auto* keysFileOption = app.add_option("--keys-file", keysFile, "read the keys to type from a file");
    // Giving both makes the parse throw, which ends in the ParseError branch below like any other
    // wrong command line.
    keysOption->excludes(keysFileOption);
    app.add_option("--screenshot", options.screenshotPath, "write a PNG of the screen when the run ends");
    app.add_option("--text", options.textPath, "write the 25 x 80 text cells when the run ends");
    app.add_option("--shots", options.shotsDir, "write 0001.png, 0001.txt, ... and index.tsv at every key read");
    app.add_flag("--aspect", options.aspect,
                 "write --screenshot and --shots at 4:3 (1280 x 960), as the window shows them");
    // The returned pointers belong to `app`; they are kept to ask later for an option's name or
    // whether it was given.
    auto* forceOption =
        app.add_flag("--force", options.replaceShots, "with --shots: remove an earlier run's shots from the folder");
    app.add_option("--output-dir", options.outputDir, "the window's screenshots and recordings go here");
    app.add_option("--results", options.resultsPath, "add each result to this CSV file, or none");
    app.add_option("--record", options.recordPath, "record the run as an animated GIF");
    auto* recordScaleOption = app.add_option("--record-scale", recordScaleText, "enlarge the recording 1 to 4 times");
    auto* recordFromOption =
        app.add_option("--record-from", recordFromText, "start the recording as key N of the script is typed");
    app.add_option("--speed", speedText,
                   "how fast the window runs: from 0.01 to 100 (1, the default, is the classroom pace), or max");
    app.add_option("--palette", paletteText,
                   "standard (the default), or projector: colours for a washed-out classroom projector");
    ReportTexts reportTexts;
    addReportOptions(app, options, reportTexts);
    app.set_version_flag("--version", kVersion);
    // Comes after the version flag, the last option added, because the words are attached by name,
    // and before the parse, because the help is printed from inside a catch.
    describeOptions(app, helpLanguageOfEnvironment(), kUsage);

    try {
        // CLI11 reports a request for help or the version by throwing. Both exceptions derive from
        // ParseError, so their handlers have to stand before its own, or --help would end as a
        // wrong command line.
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
    if (!speed)
        return {std::nullopt,
                badCommandLine("--speed takes a number from 0.01 to 100, or max, not '" + printable(speedText) + "'")};
    options.speed = *speed;
    if (const auto problem = reportOptionsProblem(reportTexts, options))
        return {std::nullopt, badCommandLine(*problem)};
    // The pointer is to one of the display's own palettes, so nobody frees it; null means the name
    // was not known.
    options.palette = paletteNamed(paletteText);
    if (!options.palette)
        return {std::nullopt,
                badCommandLine("--palette takes standard or projector, not '" + printable(paletteText) + "'")};
    if (options.replaceShots && options.shotsDir.empty())
        return {std::nullopt, badCommandLine(forceOption->get_name() + " only goes with --shots")};
    const bool recordScaleGiven = recordScaleOption->count() > 0, recordFromGiven = recordFromOption->count() > 0;
    // The value is checked before the need for --record, so "--record-scale 9" alone is reported
    // as a wrong scale.
    if (recordScaleGiven)
        if (const auto problem = recordScaleProblem(recordScaleText, options.recordScale))
            return {std::nullopt, badCommandLine(*problem)};
    if (options.recordPath.empty() && (options.recordScale != 1 || recordFromGiven))
        return {std::nullopt, badCommandLine("--record-scale and --record-from only go with --record")};
    // Compared before the key file is opened, so a clash is reported even when that file could not
    // be read.
    const auto files = namedFiles(keysFile, options);
    if (const auto conflict = sameFileConflict(files)) return {std::nullopt, badCommandLine(conflict->message)};
    if (!options.shotsDir.empty())
        if (const auto conflict = shotsFolderConflict({"--shots", options.shotsDir}, files))
            return {std::nullopt, badCommandLine(conflict->message)};

    if (!keysFile.empty()) {
        const auto file = readKeyFile(keysFile);
        if (!file) {
            // A file that cannot be read keeps its own exit status and does not go through
            // badCommandLine; a file that was read but holds a wrong script does, just below.
            tell(file.failure());
            return {std::nullopt, file.failure().status};
        }
        // Line ends in a key file only end its lines; they are no keys.
        auto script = keysOfScript(*file, true);
        if (!script)
            return {std::nullopt, badCommandLine("the key file " + keysFile + ": " + script.failure().message)};
        options.keys = std::move(*script);
    } else {
        // Also taken when neither key option is given: the text is then empty and goes through the
        // same parser.
        auto script = keysOfScript(keysText);
        if (!script) return {std::nullopt, badCommandLine(script.failure().message)};
        options.keys = std::move(*script);
    }
    // Has to wait until here, because the upper limit is the number of keys parsed from the
    // script, not the length of its text.
    if (recordFromGiven)
        if (const auto problem = recordFromProblem(recordFromText, options.keys.size(), options.recordFromKey))
            return {std::nullopt, badCommandLine(*problem)};
    // `options` is moved, keys and all; main looks at the status only when there are no options.
    return {std::move(options), display::ExitStatus::ended};
}

}  // namespace host
