/*
 * Builds the description of one headless run from the parsed options, field by field; the speed
 * and the output folder are not carried over.
 */
#include "host/command/headless_run_of.h"

namespace host {

HeadlessRun headlessRunOf(Options& options) {
    HeadlessRun run;
    run.keys = std::move(options.keys);
    run.shotsDir = options.shotsDir;
    run.screenshotPath = options.screenshotPath;
    run.textPath = options.textPath;
    run.replaceShots = options.replaceShots;
    run.shape = options.aspect ? PictureShape::aspect : PictureShape::raw;
    run.palette = options.palette;
    // The word "none" must not pass for a file name, so the field then keeps the value it was
    // initialised with.
    if (options.resultsPath != "none") run.resultsPath = options.resultsPath;
    run.excelResults = options.excelResults;
    run.resultsFormatAsked = options.resultsFormatAsked;
    if (options.reportPath != "none") run.reportPath = options.reportPath;
    run.pupil = options.pupil;
    run.temperature = options.temperature;
    run.recordPath = options.recordPath;
    run.recordShape = RecordingShape{options.recordScale, options.aspect};
    run.recordFromKey = options.recordFromKey;
    return run;
}

}  // namespace host
