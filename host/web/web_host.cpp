// The browser host: the program runs in the page, draws into its canvas and
// takes the keys typed there. Every wait (for a key, for real time to catch
// up) returns to the browser through Asyncify and resumes on a promise: a
// key wait has no timer at all. A tap or click on the picture types the keys
// it stands for (app::Pointing), as the window's left button does. F1 shows
// the help panel over the picture, and "F1 - помощь" stands at its bottom
// for the first seconds, as in the window: the page gets them as a picture
// of their own over the program's, which its screenshot never takes. At each
// wait the page reads the screen's words for a screen reader (st_access).
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/run_program.h"
#include "display/cp866.h"
#include "display/machine.h"
#include "display/palette.h"
#include "host/access/access_report.h"
#include "host/overlay/help_words.h"
#include "host/overlay/overlay.h"
#include "host/overlay/overlay_drawing.h"
#include "host/realtime/browser_keys.h"
#include "host/realtime/real_time_pacer.h"
#include "host/realtime/window_geometry.h"
#include "host/results/results_csv.h"
#include "host/results/results_shape.h"
#include "host/web/page_session.h"
#include "host/web/picture_rows.h"

// The page's side (index.html): Module.stPage.
EM_JS(double, st_real_now_ms, (), { return performance.now(); })
EM_JS(double, st_page_speed, (), { return Module.stPage.speed; })
EM_JS(int, st_page_projector, (), { return Module.stPage.projector ? 1 : 0; })
EM_JS(void, st_page_attach, (void* host, double speed), { Module.stPage.attach(host, speed); })
// The picture's rows [first, first + count) are new in `rgba` (the whole
// 640 x 350 RGBA picture, which stays where it is for the program's life).
EM_JS(void, st_page_present, (const std::uint8_t* rgba, int first, int count),
      { Module.stPage.present(rgba, first, count); })
// What stands over the picture (the hint, the help panel) on its rows [first,
// first + count), new in `rgba` (640 x 350 RGBA, the picture with it drawn
// over); null: nothing, the program's picture alone.
EM_JS(void, st_page_present_over, (const std::uint8_t* rgba, int first, int count),
      { Module.stPage.presentOver(rgba, first, count); })
// The page calls st_overlay_tick after `ms`, when the hint goes by itself;
// 0: nothing goes by itself.
EM_JS(void, st_page_overlay_expires_after, (double ms), { Module.stPage.overlayExpiresAfter(ms); })
EM_JS(void, st_page_place, (int x, int y, int width, int height, int canvasWidth, int canvasHeight),
      { Module.stPage.place(x, y, width, height, canvasWidth, canvasHeight); })
EM_JS(void, st_page_status, (int waiting, double virtualMs), { Module.stPage.status(waiting, virtualMs); })
EM_JS(void, st_page_ended, (int exitStatus), { Module.stPage.ended(exitStatus); })
// The results' CSV lines, UTF-8 with their CRLF: the header once, then a
// record for each result or verdict.
EM_JS(void, st_page_results_header, (const char* text, int length),
      { Module.stPage.resultsHeader(new TextDecoder().decode(HEAPU8.slice(text, text + length))); })
EM_JS(void, st_page_result, (const char* text, int length),
      { Module.stPage.result(new TextDecoder().decode(HEAPU8.slice(text, text + length))); })
// The page's session, for st_report and st_excel, once at the start.
EM_JS(void, st_page_session, (void* session), { Module.stPage.attachSession(session); })
EM_ASYNC_JS(void, st_page_key_wait, (), { await Module.stPage.keyWait(); })
EM_ASYNC_JS(int, st_page_sleep, (double ms), { return await Module.stPage.sleep(ms); })
EM_ASYNC_JS(void, st_page_start_again, (), { await Module.stPage.startAgain(); })

namespace host::web {

namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
// Shorter waits are not worth a trip through the browser's event loop.
constexpr std::int64_t kShortestSleepNs = kNsPerMs;
// At speed max, or while running late, the browser still gets its turn
// this often, to paint and to deliver keys.
constexpr std::int64_t kYieldIntervalNs = 16 * kNsPerMs;

std::int64_t realNowNs() { return static_cast<std::int64_t>(st_real_now_ms() * 1e6); }

using namespace display::literals;

// The page's own keys and where its files go, for the help panel.
std::vector<overlay::PanelLine> pageHelpLines() {
    return {
        {std::string("F11 или Alt+Enter"_cp), std::string("во весь экран"_cp)},
        {std::string("F12"_cp), std::string("снимок экрана"_cp)},
        {std::string("Tab"_cp), std::string("к кнопкам страницы"_cp)},
        {std::string("F1"_cp), std::string("эта помощь"_cp)},
        {{}, std::string("Снимки и результаты - в загрузки браузера"_cp)},
    };
}

// A key that is only a modifier: it leaves the help panel open.
bool isModifierKey(std::string_view key) {
    return key == "Shift" || key == "Control" || key == "Alt" || key == "AltGraph" || key == "Meta" ||
           key == "CapsLock" || key == "NumLock" || key == "ScrollLock" || key == "OS" || key == "Fn";
}

class WebHost final : public display::KeySource, public display::PacingListener {
public:
    WebHost(display::Machine& machine, double speed)
        : machine_(machine), pacer_(speed), palette_(paletteOf(st_page_projector() != 0)), overlay_(realNowNs()) {
        lastYieldNs_ = realNowNs();
        pacer_.restart(lastYieldNs_, machine_.clock.nowNs());
        st_page_attach(this, speed);
    }

    // The program waits for a key: the next key of the last point, if any;
    // else show the screen and sleep until a key or a point comes.
    void keyboardIdle(display::Keyboard& keyboard) override {
        typePointedKey(keyboard);
        if (keyboard.waiting() == 0) {
            presentIfChanged();
            readScreen(pointing_.screenShown());
            st_page_status(1, machine_.clock.nowMs());
            while (keyboard.waiting() == 0) {
                st_page_key_wait();
                typePointedKey(keyboard);
            }
            st_page_status(0, machine_.clock.nowMs());
        }
        lastYieldNs_ = realNowNs();
        pacer_.restart(lastYieldNs_, machine_.clock.nowNs());
    }

    // The program draws or counts: sleep until real time catches up, and let
    // the browser paint and deliver keys at least once a frame.
    void virtualTimeAdvanced(std::int64_t nowNs) override {
        const std::int64_t now = realNowNs();
        const std::int64_t wait = pacer_.waitNs(now, nowNs);
        if (wait < kShortestSleepNs && now - lastYieldNs_ < kYieldIntervalNs) return;
        presentIfChanged();
        const bool wasHidden = st_page_sleep(static_cast<double>(wait) / 1e6) != 0;
        lastYieldNs_ = realNowNs();
        // A hidden page sleeps for long: go on from the moment it is seen again.
        if (wasHidden) pacer_.restart(lastYieldNs_, nowNs);
    }

    void press(const std::string& keyText) { machine_.keyboard.press(keyText); }

    // A point on the picture (in its pixels, with the size a pixel is shown
    // at in CSS pixels), read at the program's next wait for a key; false
    // (lost) while the last one is still typing or while keys wait, as in
    // the window.
    bool point(app::PicturePoint at, app::ShownPixel pixel) {
        if (point_ || !pointedKeys_.empty() || machine_.keyboard.waiting() != 0) return false;
        point_ = Point{at, pixel};
        return true;
    }

    app::Pointing& pointing() { return pointing_; }

    // The keys a point would type now, each as its bytes in hex, one blank
    // between keys: the tests read where taps reach without typing them.
    const std::string& keysOfPoint(app::PicturePoint at, app::ShownPixel pixel) {
        static constexpr char kHex[] = "0123456789abcdef";
        keysOfPoint_.clear();
        for (const auto& key : pointing_.keysFor(at, pixel, app::kFingertipReach)) {
            if (!keysOfPoint_.empty()) keysOfPoint_ += ' ';
            for (const char c : key) {
                keysOfPoint_ += kHex[static_cast<unsigned char>(c) >> 4];
                keysOfPoint_ += kHex[static_cast<unsigned char>(c) & 15];
            }
        }
        return keysOfPoint_;
    }

    // The page's button: the screen shown at once in the other colours.
    void choosePalette(bool projector) {
        palette_ = paletteOf(projector);
        shown_.reset();
        presentIfChanged();
    }

    // The screen's words, what changed and its name, for the page to read at
    // this wait (st_access); at the end, the closing picture's.
    void readScreen(const app::ScreenNow& screen) {
        access_ = host::access::toJson(reporter_.atWait(screen, machine_.display));
    }
    const std::string& access() const { return access_; }

    // The help panel: opened for the screen shown now, closed by any key.
    bool helpOpen() const { return overlay_.panelOpen(); }
    void openHelp() {
        panelLines_ = overlay::helpPanelLines(pointing_.screenShown(), pageHelpLines());
        overlay_.openPanel(panelLines_);
        presentIfChanged();
    }
    void closeHelp() {
        overlay_.closePanel();
        presentIfChanged();
    }
    // The open panel's words, line by line, as UTF-8; empty when it is closed.
    const std::string& helpText() {
        helpText_.clear();
        if (!overlay_.panelOpen()) return helpText_;
        std::string& text = helpText_;
        for (const auto& line : overlay::helpPanelLines(pointing_.screenShown(), pageHelpLines())) {
            if (line.isRule()) continue;
            const std::string cells = line.keys.empty() ? line.words : line.keys + " - " + line.words;
            for (const char c : cells) text += display::cellCodeToUtf8(static_cast<unsigned char>(c));
            text += '\n';
        }
        return text;
    }

    // The rows of the program's picture that changed, and what stands over
    // it when that or the rows under it changed (the hint's time is over, the
    // panel opened or closed): only those rows are made RGBA and sent.
    void presentIfChanged() {
        overlay_.expire(realNowNs());
        const auto& framebuffer = machine_.display.framebuffer();
        const RowSpan changed = shown_ ? changedRows(*shown_, framebuffer) : kAllRows;
        const bool overChanged = overlay_.changed() || overlap(changed, overRows_);
        if (changed.empty() && !overChanged) return;
        if (!changed.empty()) presentPicture(framebuffer, changed);
        if (overChanged) presentOver(framebuffer);
        const std::int64_t expiry = overlay_.nextExpiryNs();
        st_page_overlay_expires_after(expiry == 0 ? 0 : static_cast<double>(expiry - realNowNs()) / 1e6 + 1);
    }

private:
    struct Point {
        app::PicturePoint at;
        app::ShownPixel pixel;
    };

    void presentPicture(const display::Framebuffer& framebuffer, RowSpan rows) {
        if (!shown_) shown_ = std::make_unique<display::Framebuffer>();
        const auto from = static_cast<std::ptrdiff_t>(rows.first) * display::kScreenWidth;
        const auto to = static_cast<std::ptrdiff_t>(rows.end) * display::kScreenWidth;
        std::copy(framebuffer.begin() + from, framebuffer.begin() + to, shown_->begin() + from);
        toRgba(framebuffer, rows, pictureRgba_);
        st_page_present(pictureRgba_.data(), rows.first, rows.count());
    }

    // The overlay composed anew over the picture, its rows sent; or none.
    void presentOver(const display::Framebuffer& framebuffer) {
        const auto& over = overlay_.over(framebuffer);
        overRows_ = &over == &framebuffer ? RowSpan{} : overlayRows();
        if (overRows_.empty()) {
            st_page_present_over(nullptr, 0, 0);
            return;
        }
        toRgba(over, overRows_, overRgba_);
        st_page_present_over(overRgba_.data(), overRows_.first, overRows_.count());
    }

    // The rows the hint, a notice and the panel stand on.
    RowSpan overlayRows() const {
        RowSpan rows;
        if (overlay_.hintShown()) rows = unite(rows, textRows(overlay::kHintRow, overlay::kHintRow));
        if (!overlay_.noticeShown().empty()) rows = unite(rows, textRows(overlay::kNoticeRow, overlay::kNoticeRow));
        if (overlay_.panelOpen()) {
            const overlay::PanelPlace place = overlay::panelPlace(panelLines_);
            rows = unite(rows, textRows(place.top, place.top + place.height - 1));
        }
        return rows;
    }

    using Rgba = std::array<std::uint8_t, 4 * display::kScreenWidth * display::kScreenHeight>;

    void toRgba(const display::Framebuffer& framebuffer, RowSpan rows, Rgba& rgba) const {
        const auto end = static_cast<std::size_t>(rows.end) * display::kScreenWidth;
        for (auto i = static_cast<std::size_t>(rows.first) * display::kScreenWidth; i < end; ++i) {
            const auto& c = (*palette_)[framebuffer[i] & 15];
            rgba[4 * i] = c.r;
            rgba[4 * i + 1] = c.g;
            rgba[4 * i + 2] = c.b;
            rgba[4 * i + 3] = 255;
        }
    }

    static const display::Palette* paletteOf(bool projector) {
        return projector ? &display::kProjectorPalette : &display::kPalette;
    }

    // Only into an empty queue, as the program takes them: the point is read
    // against the screen that waits, and its keys go in one a poll.
    void typePointedKey(display::Keyboard& keyboard) {
        if (keyboard.waiting() != 0) return;
        if (pointedKeys_.empty() && point_) {
            for (auto& key : pointing_.keysFor(point_->at, point_->pixel, app::kFingertipReach))
                pointedKeys_.push_back(std::move(key));
            point_.reset();
        }
        if (pointedKeys_.empty()) return;
        keyboard.press(pointedKeys_.front());
        pointedKeys_.pop_front();
    }

    display::Machine& machine_;
    RealTimePacer pacer_;
    app::Pointing pointing_;
    std::optional<Point> point_;
    std::deque<std::string> pointedKeys_;
    std::int64_t lastYieldNs_ = 0;
    const display::Palette* palette_;
    std::unique_ptr<display::Framebuffer> shown_;
    overlay::Overlay overlay_;
    std::vector<overlay::PanelLine> panelLines_;
    // The rows the overlay stood on when it was last sent; empty: none.
    RowSpan overRows_;
    std::string helpText_;
    std::string keysOfPoint_;
    host::access::AccessReporter reporter_;
    std::string access_ = host::access::toJson({});
    // The page reads its frames from these (they live as long as the host).
    Rgba pictureRgba_{};
    Rgba overRgba_{};
};

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// The results log of the page: each outcome of the table becomes a line of
// the CSV at the browser's local time, kept by the page for its download,
// and is kept by the session for the report.
class PageResults final : public context::OutcomeListener {
public:
    explicit PageResults(PageSession& session) : session_(session) {}

    void tableOutcome(const context::TableOutcome& outcome) override {
        const std::tm local = localNow();
        session_.keep(outcome, local);
        const std::string record = resultsRecord(outcome, local);
        st_page_result(record.data(), static_cast<int>(record.size()));
    }

private:
    PageSession& session_;
};

// The page's results carry the pupil of its field: the header of a log
// with the pupil column. The page adds each record's pupil field itself.
constexpr ResultsShape kPageShape{ResultsFormat::standard, true};

void sendResultsHeader() {
    const std::string header = resultsHeader(kPageShape);
    st_page_results_header(header.data(), static_cast<int>(header.size()));
}

// The results CSV of the page in the excel form: the header a log begun in
// that form with the pupil column has, then every record after the given
// header, field by field.
std::string excelResults(std::string_view csv) {
    std::string excel = resultsHeader({ResultsFormat::excel, true});
    const auto records = csvRecords(csv);
    for (std::size_t i = 1; i < records.size(); ++i) excel += lineOf(records[i], ResultsFormat::excel);
    return excel;
}

std::string_view judgementName(TrialJudgement judgement) {
    switch (judgement) {
    case TrialJudgement::correct:
        return "correct";
    case TrialJudgement::wrong:
        return "wrong";
    case TrialJudgement::neutral:
        return "neutral";
    }
    return "wrong";
}

std::string lessonJson(const LessonRecord& record) {
    using access::jsonString;
    return "{\"score\":" + std::to_string(record.score) + ",\"computed\":" + (record.computed ? "true" : "false") +
           ",\"response\":" + jsonString(record.response) + ",\"tableValue\":" + jsonString(record.tableValue) +
           ",\"judgement\":" + jsonString(judgementName(record.judgement)) +
           ",\"summary\":" + jsonString(record.summary) + "}";
}

// What the page does with a key; the page knows these numbers.
enum class KeyOutcome : int { browsers = 0, typed = 1, fullscreen = 2, screenshot = 3, help = 4 };

KeyOutcome keyOutcome(const KeyMeaning& meaning) {
    if (meaning.command == WindowCommand::toggleFullscreen) return KeyOutcome::fullscreen;
    if (meaning.command == WindowCommand::screenshot) return KeyOutcome::screenshot;
    return meaning.keyText.empty() ? KeyOutcome::browsers : KeyOutcome::typed;
}

// The modifier bits of st_key, and the bit of a key held down.
constexpr int kAlt = 1, kControl = 2, kMeta = 4, kAltGraph = 8, kComposing = 16, kRepeat = 32;

// F1 and the help panel's keys: F1 opens it, any key but a modifier closes
// it, and neither reaches the program; a key held down does nothing more.
std::optional<KeyOutcome> helpKey(WebHost& host, std::string_view key, int modifiers) {
    const bool repeat = (modifiers & kRepeat) != 0;
    if (host.helpOpen()) {
        if (isModifierKey(key)) return std::nullopt;
        if (!repeat) host.closeHelp();
        return KeyOutcome::help;
    }
    if (key != "F1" || (modifiers & (kAlt | kControl | kMeta)) != 0) return std::nullopt;
    if (!repeat) host.openHelp();
    return KeyOutcome::help;
}

// One run of the program; its last picture stays (and takes the palette the
// page chooses meanwhile) until the page starts it again.
void runOnce(double speed, PageSession& session) {
    auto machine = std::make_unique<display::Machine>();
    auto host = std::make_unique<WebHost>(*machine, speed);
    PageResults results(session);
    const display::ExitStatus status = app::runProgram(*machine, *host, host.get(), &results, &host->pointing());
    host->presentIfChanged();
    // The page's program ends only by the menu's last item, after the closing picture.
    host->readScreen({.kind = app::ScreenKind::closing});
    st_page_ended(display::exitCode(status));
    st_page_start_again();
}

}  // namespace

}  // namespace host::web

extern "C" {

// A key pressed in the page, for the running program's host (null between
// runs); modifiers: 1 Alt, 2 Ctrl, 4 Meta, 8 AltGraph, 16 composing, 32
// held down (a repeat).
EMSCRIPTEN_KEEPALIVE int st_key(void* host, const char* key, const char* code, int modifiers) {
    using namespace host::web;
    if (host)
        if (const auto help = helpKey(*static_cast<WebHost*>(host), key, modifiers)) return static_cast<int>(*help);
    const BrowserKeyEvent event{key,
                                code,
                                (modifiers & kAlt) != 0,
                                (modifiers & kControl) != 0,
                                (modifiers & kMeta) != 0,
                                (modifiers & kAltGraph) != 0,
                                (modifiers & kComposing) != 0};
    const host::KeyMeaning meaning = translateBrowserKey(event);
    if (host && !meaning.keyText.empty()) static_cast<WebHost*>(host)->press(meaning.keyText);
    return static_cast<int>(keyOutcome(meaning));
}

// A tap or click at `x`, `y` of the picture in its pixels (0 to 640, 0 to
// 350, fractions kept), whose pixels are shown `pixelWidth` × `pixelHeight`
// CSS pixels, for the running program's host (null between runs): its keys
// are typed at the program's next wait for a key, a tap off every place
// reaching as far as a fingertip would (app::nearestKeys). 1: taken, the
// page wakes the wait; 0: lost (no program, the last point still typing,
// keys waiting, sizes that are no numbers). A point while the help panel is
// open closes it and types nothing (0).
EMSCRIPTEN_KEEPALIVE int st_point(void* host, double x, double y, double pixelWidth, double pixelHeight) {
    if (!host) return 0;
    auto& web = *static_cast<host::web::WebHost*>(host);
    if (web.helpOpen()) {
        web.closeHelp();
        return 0;
    }
    const bool measured = std::isfinite(x) && std::isfinite(y) && std::isfinite(pixelWidth) &&
                          std::isfinite(pixelHeight) && pixelWidth > 0 && pixelHeight > 0;
    return measured && web.point({x, y}, {pixelWidth, pixelHeight}) ? 1 : 0;
}

// For the tests: the keys a point as st_point takes it would type now (while
// the program waits for a key), as WebHost::keysOfPoint writes them; empty
// for none, between runs, or sizes that are no numbers.
EMSCRIPTEN_KEEPALIVE const char* st_point_keys(void* host, double x, double y, double pixelWidth, double pixelHeight) {
    const bool measured = std::isfinite(x) && std::isfinite(y) && std::isfinite(pixelWidth) &&
                          std::isfinite(pixelHeight) && pixelWidth > 0 && pixelHeight > 0;
    if (!host || !measured) return "";
    return static_cast<host::web::WebHost*>(host)->keysOfPoint({x, y}, {pixelWidth, pixelHeight}).c_str();
}

// The time the page was told of has come: what goes by itself goes (the
// hint), for the host of the picture shown (null: nothing).
EMSCRIPTEN_KEEPALIVE void st_overlay_tick(void* host) {
    if (host) static_cast<host::web::WebHost*>(host)->presentIfChanged();
}

// The open help panel's words as UTF-8 lines, for the page's live region;
// empty when it is closed. The text stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* st_help_text(void* host) {
    return host ? static_cast<host::web::WebHost*>(host)->helpText().c_str() : "";
}

// The page's palette button, for the host of the picture shown (that of the
// running program, or of the one that ended, until it starts again; null
// before the first): 1 the projector's colours, 0 the program's own.
EMSCRIPTEN_KEEPALIVE void st_palette(void* host, int projector) {
    if (host) static_cast<host::web::WebHost*>(host)->choosePalette(projector != 0);
}

// The screen for a screen reader at the running program's last wait, or at
// its end (host null between runs: nothing), as JSON (host/access): its rows
// as words, the announcement of what changed, its name and description. The
// text stays until the host's next wait.
EMSCRIPTEN_KEEPALIVE const char* st_access(void* host) {
    return host ? static_cast<host::web::WebHost*>(host)->access().c_str() : "{}";
}

// Places the picture in a stage of width x height device pixels: the 4:3
// area and the canvas's whole-number enlargement, as in the window.
EMSCRIPTEN_KEEPALIVE void st_layout(int width, int height) {
    const host::Rect area = host::pictureArea({width, height});
    const host::Size scaled =
        host::integerScaledSize({display::kScreenWidth, display::kScreenHeight}, {area.width, area.height});
    st_page_place(area.x, area.y, area.width, area.height, scaled.width, scaled.height);
}

// The lab report of the page's session as its HTML page (host/report), with
// the pupil's name and class (UTF-8) and the room's temperature of the
// page's fields, as of now; empty when the temperature is not from 0 to 100.
// The text stays until the session's next one.
EMSCRIPTEN_KEEPALIVE const char* st_report(void* session, const char* pupil, double temperature) {
    auto& page = *static_cast<host::web::PageSession*>(session);
    const auto made = page.report(pupil, temperature, host::web::localNow());
    return page.keepText(made ? *made : std::string()).c_str();
}

// The page's results CSV (UTF-8, the default format, its header first and
// the pupil column last) in the form a spreadsheet in Russian settings opens,
// as a log begun in that form holds it: the excel log's own header, then each
// record (host/results). The text stays until the session's next one.
EMSCRIPTEN_KEEPALIVE const char* st_excel(void* session, const char* csv) {
    return static_cast<host::web::PageSession*>(session)->keepText(host::web::excelResults(csv)).c_str();
}

// The newest outcome as a learning platform takes it, at the room's
// temperature (host/report/lesson_score.h), as JSON: {"score", "computed",
// "response", "tableValue", "judgement", "summary"}; empty before the first
// outcome or when the temperature is not from 0 to 100. When `marked` (the
// platform is given the mark), the session's report says the mark from then
// on. The text stays until the session's next one.
EMSCRIPTEN_KEEPALIVE const char* st_lesson(void* session, double temperature, int marked) {
    auto& page = *static_cast<host::web::PageSession*>(session);
    const auto record = page.lessonRecord(temperature, marked != 0);
    return page.keepText(record ? host::web::lessonJson(*record) : std::string()).c_str();
}

// The next pupil starts: the session's report holds none of the results so far.
EMSCRIPTEN_KEEPALIVE void st_new_pupil(void* session) { static_cast<host::web::PageSession*>(session)->clear(); }

}  // extern "C"

int main() {
    const double speed = st_page_speed();
    host::web::PageSession session;
    st_page_session(&session);
    host::web::sendResultsHeader();
    for (;;) host::web::runOnce(speed, session);
}
