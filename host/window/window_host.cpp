#include "host/window/window_host.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "display/program_stop.h"
#include "host/files/user_folders.h"
#include "host/files/utf8_path.h"
#include "host/headless/headless_host.h"
#include "host/headless/outcome_listeners.h"
#include "host/headless/scripted_keys.h"
#include "host/overlay/overlay.h"
#include "host/report/session_report.h"
#include "host/results/results_log.h"
#include "host/results/users_language.h"
#include "host/window/event_pump.h"
#include "host/window/fullscreen_switch.h"
#include "host/window/help_key.h"
#include "host/window/last_picture.h"
#include "host/window/presenter.h"
#include "host/window/pupil_prompt.h"
#include "host/window/real_now.h"
#include "host/window/report_key.h"
#include "host/window/screenshot_key.h"
#include "host/window/script_outputs.h"
#include "host/window/sdl_screen.h"
#include "host/window/title_notes.h"
#include "host/window/window_commands.h"
#include "host/window/window_pacing.h"
#include "host/window/window_recorder.h"

namespace host {

namespace {

// What the program's run asks of the window: where the keys come from while
// the program waits for one, and the pace while it draws.
struct HostParts {
    ScriptedKeys& keys;
    ScriptOutputs& outputs;
    WindowRecorder& recorder;
    Presenter& picture;
    EventPump& events;
    WindowPacing& pacing;
    const app::Pointing& pointing;
    PupilPrompt& pupil;
    HelpKey& help;
};

// It also hears the table's outcomes first of all: a result that came before
// the pupil was asked (keys typed ahead of the table) waits for the answer,
// so that the log and the report have the name.
class WindowHost final : public display::KeySource, public display::PacingListener, public context::OutcomeListener {
public:
    WindowHost(display::Machine& machine, HostParts parts) : machine_(machine), parts_(parts) {}

    // The program waits for a key: show the screen, then sleep in the event
    // wait until a key arrives. Virtual time then goes on from that moment.
    // While the key script lasts, its next key is typed instead, as in a
    // headless run (with its shot); the real keyboard goes on after it.
    void keyboardIdle(display::Keyboard& keyboard) override {
        parts_.events.handlePending();
        if (keyboard.waiting() == 0) {
            parts_.picture.presentIfChanged();
            if (parts_.keys.done()) parts_.outputs.write(machine_.display);
            parts_.recorder.keyWait(parts_.keys);
            if (parts_.pointing.screenShown().kind == app::ScreenKind::tableEditor) askForThePupil();
            // A shot that cannot be written ends the program from inside its wait.
            // A click of the script that means nothing types nothing: the next key then.
            while (!parts_.keys.done() && keyboard.waiting() == 0)
                if (auto failure = parts_.keys.typeNext(machine_, keyboard)) throw *failure;
            parts_.events.waitForKey();
            parts_.recorder.waitEnded();
        }
        parts_.pacing.restart(machine_.clock.nowNs());
    }

    // The program draws or counts.
    void virtualTimeAdvanced(std::int64_t nowNs) override {
        parts_.recorder.timeAdvanced(nowNs);
        parts_.pacing.keepPace(nowNs);
    }

    void tableOutcome(const context::TableOutcome&) override {
        if (parts_.pupil.state() != PupilState::toBeAsked) return;
        askForThePupil();
        parts_.pacing.restart(machine_.clock.nowNs());
    }

private:
    // Puts the name prompt up, if the run is still to ask, and waits for the
    // answer; nothing is typed meanwhile, the script's keys neither.
    void askForThePupil() {
        if (parts_.pupil.state() != PupilState::toBeAsked) return;
        parts_.help.close();
        parts_.pupil.open();
        while (parts_.pupil.isOpen()) parts_.events.waitUntil(0);
    }

    display::Machine& machine_;
    HostParts parts_;
};

// Where the window keeps the session's report unless --report names a file
// (or none): a name of its own beside the results log (in the default log's
// folder when the log is another file or none).
std::string windowReportFolder(const Options& options, const std::string& resultsPath) {
    if (!options.reportPath.empty()) return {};
    const std::string besides = resultsPath.empty() || resultsPath == "none" ? defaultResultsPath() : resultsPath;
    return sessionReportFolder(besides);
}

// One notice for each result: where its line and the report went, or what
// could not be saved. It hears the outcome after the log and the report.
class OutcomeNotes final : public context::OutcomeListener {
public:
    explicit OutcomeNotes(TitleNotes& notes) : notes_(notes) {}
    // The files by their names: a whole path would be cut from the left (F1 tells where they are).
    void logged(const std::string& path) { saved_.push_back("Результат записан: " + fileNameOf(path)); }
    // What the log did other than asked (a column gained, its format kept).
    void noticed(const std::string& text) { saved_.push_back(text); }
    void reported(const std::string& path) { saved_.push_back("Отчёт: " + fileNameOf(path) + " (F5 — открыть)"); }
    void failed(const Failure& failure) {
        if (!failure_) failure_ = failure;
    }
    void tableOutcome(const context::TableOutcome&) override {
        if (failure_) notes_.noteFailure(*failure_);
        else if (!saved_.empty()) notes_.note(joined());
        saved_.clear();
        failure_.reset();
    }

private:
    std::string joined() const {
        std::string text;
        for (const auto& part : saved_) text += (text.empty() ? "" : ". ") + part;
        return text;
    }
    TitleNotes& notes_;
    std::vector<std::string> saved_;
    std::optional<Failure> failure_;
};

// At the run's end, on stderr: where the session's report and the results
// log are, those that exist.
void tellWhereTheFilesAre(const std::string& reportPath, const std::string& resultsPath) {
    std::error_code ignored;
    if (!reportPath.empty()) say("the report is " + reportPath);
    if (!resultsPath.empty() && std::filesystem::exists(pathOfUtf8(resultsPath), ignored))
        say("the results log is " + resultsPath);
}

}  // namespace

display::ExitStatus runWindowed(display::Machine& machine, const Options& options) {
    // A recording asked for from the start of a lesson is not lost at its end.
    if (!options.recordPath.empty())
        if (auto failure = folderTakesFiles(options.recordPath)) {
            tell(*failure);
            return failure->status;
        }
    auto screen = SdlScreen::open(*options.palette);
    if (!screen) {
        tell(screen.failure());
        return screen.failure().status;
    }
    HeadlessRun outputs;
    outputs.screenshotPath = options.screenshotPath;
    outputs.textPath = options.textPath;
    outputs.shape = options.aspect ? PictureShape::aspect : PictureShape::raw;
    outputs.palette = options.palette;
    outputs.shotsDir = options.shotsDir;
    outputs.replaceShots = options.replaceShots;
    const auto pictures = picturesFolder(options.outputDir);
    const bool resultsByDefault = options.resultsPath.empty();
    const std::string resultsPath = resultsByDefault ? defaultResultsPath() : options.resultsPath;
    return tellingFailures([&]() -> Result<display::ExitStatus> {
        outputs.recordFromKey = options.recordFromKey;
        auto keys = scriptedKeysOf(options.keys, outputs);
        if (!keys) return keys.failure();
        overlay::Overlay overlay(realNowNs());
        TitleNotes notes(**screen, overlay);
        // The window keeps a results log unless told not to; a result it
        // could not add shows in the title, where the pupil sees it.
        std::optional<ResultsLog> results;
        const auto asked = options.resultsFormatAsked
                               ? std::optional(options.excelResults ? ResultsFormat::excel : ResultsFormat::standard)
                               : std::nullopt;
        const ResultsFormat format = newLogFormat(asked, resultsByDefault);
        if (!resultsPath.empty() && resultsPath != "none") {
            results.emplace(resultsPath, ResultsLog::localNow, resultsByDefault);
            results->shapeRecords({format, !options.pupil.empty()}, options.pupil, options.resultsFormatAsked);
        }
        OutcomeNotes outcomeNotes(notes);
        if (results) {
            results->tellFailuresTo([&outcomeNotes](const Failure& failure) { outcomeNotes.failed(failure); });
            results->tellRecordsTo([&outcomeNotes, &resultsPath] { outcomeNotes.logged(resultsPath); });
            results->tellNoticesTo([&outcomeNotes](const std::string& notice) { outcomeNotes.noticed(notice); });
        }
        const std::string reportPath = options.reportPath == "none" ? std::string() : options.reportPath;
        const std::string reportFolder = windowReportFolder(options, resultsPath);
        // The default report's folder is made as the default log's is.
        if (!reportFolder.empty()) {
            std::error_code ignored;
            std::filesystem::create_directories(pathOfUtf8(reportFolder), ignored);
        }
        SessionReport report(reportPath, options.pupil, options.temperature, ResultsLog::localNow, true);
        if (!reportFolder.empty()) report.nameItselfIn(reportFolder, ResultsLog::localNow());
        report.tellFailuresTo([&outcomeNotes](const Failure& failure) { outcomeNotes.failed(failure); });
        ReportKey reportKey(!reportPath.empty() || !reportFolder.empty(), notes);
        ScriptOutputs scriptOutputs(outputs, notes);
        ScreenshotKey screenshots(pictures, notes, *options.palette);
        WindowRecorder recorder(machine, notes,
                                {.picturesFolder = pictures,
                                 .keyShape = RecordingShape{options.recordScale, true},
                                 .palette = options.palette,
                                 .recordPath = options.recordPath,
                                 .recordShape = RecordingShape{options.recordScale, options.aspect},
                                 .recordFromKey = options.recordFromKey});
        Presenter picture(**screen, machine.display.framebuffer(), overlay);
        FullscreenSwitch fullscreen(**screen, picture);
        app::Pointing pointing;
        // A name typed into the prompt goes where --pupil's goes. The log's
        // shape is still open then: no record has been added before the answer.
        const bool reported = !reportPath.empty() || !reportFolder.empty();
        PupilPrompt pupil(overlay, picture, options.pupil, results || reported);
        pupil.tellAnswerTo([&](const std::string& name) {
            if (results) results->shapeRecords({format, !name.empty()}, name, options.resultsFormatAsked);
            report.namePupil(name);
        });
        // Until the report names its file, F1 names the folder it goes to.
        const std::string reportPlace =
            reportPath.empty() && reported ? utf8OfPath(pathOfUtf8(reportFolder) / "") : reportPath;
        HelpKey help(overlay, picture, pointing, {pictures, results ? resultsPath : std::string(), reportPlace}, pupil);
        report.tellWritesTo([&outcomeNotes, &report, &help, &reportKey] {
            outcomeNotes.reported(report.path());
            help.reportWritten(report.path());
            reportKey.reportWritten(report.path());
        });
        WindowCommands commands(machine.display.framebuffer(),
                                {picture, fullscreen, screenshots, recorder, notes, help, pupil, overlay, reportKey});
        keys->setPointing(&pointing);
        EventPump events(machine.keyboard, *keys, commands, pointing, picture.lastPresentNs());
        WindowPacing pacing(options.speed, picture, events, machine.clock.nowNs());
        WindowHost host(machine, {*keys, scriptOutputs, recorder, picture, events, pacing, pointing, pupil, help});
        OutcomeListeners outcomes;
        outcomes.add(&host);
        outcomes.add(results ? &*results : nullptr);
        if (reported) outcomes.add(&report);
        outcomes.add(&outcomeNotes);
        const display::ExitStatus status = app::runProgram(machine, host, &host, &outcomes, &pointing);
        recorder.stop();
        scriptOutputs.write(machine.display);
        tellWhereTheFilesAre(reportKey.path(), results ? resultsPath : std::string());
        if (status == display::ExitStatus::ended && !events.stoppedByWindow())
            holdLastPicture(picture, events, options.speed);
        return notes.aFileFailed() ? display::ExitStatus::fileUnusable : status;
    });
}

}  // namespace host
