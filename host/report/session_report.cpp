#include "host/report/session_report.h"

#include <cstddef>
#include <filesystem>

#include "display/cp866.h"
#include "host/files/atomic_file.h"
#include "host/files/utf8_path.h"

namespace host {

SessionReport::SessionReport(std::string path, std::string pupil, double temperature, Clock clock,
                             bool writeEachOutcome)
    : path_(std::move(path)),
      pupil_(std::move(pupil)),
      temperature_(temperature),
      clock_(std::move(clock)),
      writeEachOutcome_(writeEachOutcome) {}

void SessionReport::tableOutcome(const context::TableOutcome& outcome) {
    entries_.push_back({outcome, clock_()});
    if (!writeEachOutcome_ || (path_.empty() && folder_.empty())) return;
    if (const auto failure = write()) {
        if (!std::exchange(failureTold_, true)) tell(*failure);
        if (failureListener_) failureListener_(*failure);
        return;
    }
    if (writeListener_) writeListener_();
}

Result<std::string> SessionReport::page() const {
    return reportPage({pupil_, clock_(), temperature_, pupilAsked_}, entries_);
}

Failed SessionReport::write() {
    const auto made = page();
    if (!made) return cannotWrite(path(), made.failure().reason);
    if (!folder_.empty()) return writeOwn(*made);
    return writeDocument(path_, *made);
}

namespace {

constexpr int kMostReportsPerMinute = 1000;

}  // namespace

Failed SessionReport::writeOwn(const std::string& page) {
    const auto contents = [&page](FileSink& sink) -> std::optional<std::string> {
        if (!sink.write(page)) return sink.failure();
        return std::nullopt;
    };
    if (own_) {
        auto key = replaceOwnFile(*own_, contents);
        if (key) {
            own_->key = *key;
            return std::nullopt;
        }
        // Another file has the name now: it stays, and the report takes a new one.
        if (key.failure().reason != kNotOwnFile) return key.failure();
    }
    const auto nameFor = [this](int number) -> Result<std::string> {
        if (number > kMostReportsPerMinute)
            return cannotWrite(utf8OfPath(pathOfUtf8(folder_) / pathOfUtf8(sessionReportName(pupil_, start_, 1))),
                               "too many reports in one minute");
        return sessionReportName(pupil_, start_, number);
    };
    auto own = writeNewOwnFile(folder_, nameFor, contents);
    if (!own) return own.failure();
    own_ = std::move(*own);
    return std::nullopt;
}

std::string sessionReportFolder(const std::string& resultsPath) {
    const auto folder = pathOfUtf8(resultsPath).parent_path();
    return folder.empty() ? std::string() : utf8OfPath(folder);
}

std::string sessionReportName(std::string_view pupil, const std::tm& start, int number) {
    char stamp[24];
    const std::size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M", &start);
    const std::string part = fileNamePartOf(pupil);
    std::string name = "отчёт-" + (part.empty() ? std::string() : part + "-") + std::string(stamp, length);
    if (number > 1) name += "-" + std::to_string(number);
    return name + ".html";
}

namespace {

constexpr std::size_t kLongestNamePart = 64;

// Letters and digits that every system's file names take and that look like what they are.
bool keptInAName(char32_t point) {
    if (point < 0x80) return (point >= '0' && point <= '9') || ((point | 0x20) >= 'a' && (point | 0x20) <= 'z');
    return (point >= 0xC0 && point <= 0x24F && point != 0xD7 && point != 0xF7) || (point >= 0x370 && point <= 0x3FF) ||
           (point >= 0x400 && point <= 0x52F);
}

}  // namespace

std::string fileNamePartOf(std::string_view pupil) {
    std::string part;
    bool gap = false;
    while (!pupil.empty()) {
        std::size_t length = 0;
        const auto point = display::decodeUtf8(pupil, length);
        const std::size_t taken = point ? length : 1;
        if (point && keptInAName(*point)) {
            if (part.size() + (gap ? 1 : 0) + length > kLongestNamePart) break;
            if (gap && !part.empty()) part += '_';
            part.append(pupil.substr(0, length));
            gap = false;
        } else {
            gap = true;
        }
        pupil.remove_prefix(taken);
    }
    return part;
}

}  // namespace host
