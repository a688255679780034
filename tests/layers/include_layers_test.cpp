// The folders depend downwards only: display <- program <- the screens (title,
// scenes, table, side by side) <- app <- host <- fuzz. A file may include its
// own folder and the folders below it, never one above nor a sibling screen.
// Inside host/ the rooms are layered the same way, by the table below: the
// back-ends (headless, window, web) sit above what they use, and nothing but
// their own files includes the window's or the browser's.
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
    {"display", 0}, {"program", 1}, {"title", 2}, {"scenes", 2}, {"table", 2}, {"app", 3}, {"host", 4}, {"fuzz", 5},
};

// The rooms of host/, in the same way: a room includes its own files and the
// rooms of lower numbers, never a sibling or one above.
const std::map<std::string, int> kHostRooms = {
    {"realtime", 0},  // shared by the window and the browser
    {"files", 0},     // atomic files, paths, the one Failure
    {"keys", 1},     {"pictures", 1}, {"recording", 1},
    {"results", 1},  {"overlay", 1},  // what the window and the browser draw over the picture
    {"report", 1},                    // what a lab report says about an outcome of the table
    {"access", 1},                    // the screen as words for screen readers
    {"headless", 2},                  // a back-end
    {"command", 3},                   // above the headless back-end
    {"window", 4},   {"web", 4},      // the back-ends nothing else includes
};

// The room of a path under host/ ("host/keys/key_list.h"); empty for none.
std::string hostRoomOf(const std::string& path) {
    static const std::regex room(R"(^host/([a-z_]+)/)");
    std::smatch m;
    return std::regex_search(path, m, room) ? m[1].str() : std::string();
}

// Whether an include from host room `from` of host room `to` goes downwards.
bool roomIncludeGoesDown(const std::string& from, const std::string& to) {
    if (from == to) return true;
    const auto fromRoom = kHostRooms.find(from);
    const auto toRoom = kHostRooms.find(to);
    // A file of host/ in no room, or a room not in the table, fails the check.
    if (fromRoom == kHostRooms.end() || toRoom == kHostRooms.end()) return false;
    return toRoom->second < fromRoom->second;
}

struct UpwardInclude {
    std::string file;      // relative to the root
    std::string included;  // as written
};

// Every project include ("folder/file.h") in the layered folders under
// `root` that reaches a layer above, or a sibling of the same layer.
std::vector<UpwardInclude> upwardIncludes(const fs::path& root) {
    static const std::regex include(R"re(^\s*#\s*include\s*"(([a-z_]+)/[^"]+)")re");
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
                const std::string file = fs::relative(entry.path(), root).generic_string();
                const auto target = kLayers.find(m[2].str());
                if (target == kLayers.end()) continue;
                if (target->first == folder) {
                    if (folder == "host" && !roomIncludeGoesDown(hostRoomOf(file), hostRoomOf(m[1].str())))
                        found.push_back({file, m[0].str()});
                    continue;
                }
                const bool intoABackEnd =
                    target->first == "host" && (hostRoomOf(m[1].str()) == "window" || hostRoomOf(m[1].str()) == "web");
                if (target->second >= layer || intoABackEnd) found.push_back({file, m[0].str()});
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

TEST(IncludeLayers, TheCheckFindsIncludesUpAndAcrossTheRoomsOfTheHost) {
    const fs::path root = testing_support::freshTempDir("rooms");
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    // Downwards, and within a room: fine.
    write("host/window/fine.cpp",
          "#include \"host/window/sdl_screen.h\"\n#include \"host/realtime/key_translation.h\"\n"
          "#include \"host/headless/headless_host.h\"\n#include \"host/command/options.h\"\n");
    write("host/web/fine.cpp",
          "#include \"host/realtime/real_time_pacer.h\"\n#include \"host/results/results_csv.h\"\n");
    write("host/headless/fine.cpp", "#include \"host/pictures/shots_folder.h\"\n#include \"app/run_program.h\"\n");
    write("fuzz/fine.cpp", "#include \"host/headless/headless_host.h\"\n");
    // The headless back-end reaching into the window's.
    write("host/headless/window.cpp", "#include \"host/window/sdl_screen.h\"\n");
    // Below the back-ends, a back-end.
    write("host/keys/backend.h", "#include \"host/headless/headless_host.h\"\n");
    // Siblings.
    write("host/pictures/sibling.cpp", "#include \"host/recording/gif_encoder.h\"\n");
    write("host/window/browser.cpp", "#include \"host/web/browser_keys.h\"\n");
    // The command line, below the window, starts it without including it.
    write("host/command/window.cpp", "#include \"host/window/window_host.h\"\n");
    // A file at the root of host/, in no room.
    write("host/loose.cpp", "#include \"host/files/failure.h\"\n");
    // From outside host/: the browser's files are the browser's.
    write("fuzz/web.cpp", "#include \"host/web/web_host.h\"\n");

    auto found = upwardIncludes(root);
    std::vector<std::string> files;
    for (const auto& f : found) files.push_back(f.file);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"fuzz/web.cpp", "host/command/window.cpp", "host/headless/window.cpp",
                                               "host/keys/backend.h", "host/loose.cpp", "host/pictures/sibling.cpp",
                                               "host/window/browser.cpp"}));
}

TEST(IncludeLayers, NoSourceStaysAtTheRootOfTheHost) {
    const fs::path host = fs::path(ST_TEST_SOURCE_DIR).parent_path() / "host";
    for (const auto& entry : fs::directory_iterator(host))
        EXPECT_FALSE(entry.is_regular_file() &&
                     (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
            << entry.path() << " is in no room of host/";
    for (const auto& entry : fs::directory_iterator(host)) {
        if (!entry.is_directory()) continue;
        EXPECT_TRUE(kHostRooms.contains(entry.path().filename().string()))
            << entry.path() << " is not in the table of rooms";
    }
}

}  // namespace

namespace {

// What the hosts draw over the picture is shared with the browser's build,
// which has none of the other rooms: it uses the display and the screen the
// program shows, nothing else of the program.
TEST(IncludeLayers, TheOverlayUsesOnlyTheDisplayAndTheScreenShownNow) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const fs::path overlay = fs::path(ST_TEST_SOURCE_DIR).parent_path() / "host/overlay";
    ASSERT_TRUE(fs::is_directory(overlay));
    for (const auto& entry : fs::directory_iterator(overlay)) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string included = m[1].str();
            EXPECT_TRUE(included.starts_with("display/") || included.starts_with("host/overlay/") ||
                        included == "app/screen_now.h")
                << entry.path().filename() << ": " << line;
        }
    }
}

}  // namespace
