/*
 * Assembles the whole page as one string, or hands back the first failure met. Each entry is
 * analysed at the heading's temperature and turned into a section, from the last entry to the
 * first. The head and the heading are joined on only after every analysis has succeeded, so one
 * refused entry means no page at all.
 */
#include "host/report/report_page.h"

#include <cstddef>

#include "host/report/analysis.h"
#include "host/report/html_text.h"
#include "host/report/report_section.h"
#include "host/report/report_style.h"

namespace host {

namespace {

// Nothing from anywhere: the inline style alone, pictures only as data.
constexpr std::string_view kPolicy = "default-src 'none'; style-src 'unsafe-inline'; img-src data:";
constexpr std::string_view kTitle = "Поверхностное натяжение воды — отчёт о лабораторной работе";

// strftime returns the length without the terminator, or 0 when the text does not fit, so the
// string is built from that length and not from the buffer's contents.
std::string dateText(const std::tm& when) {
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%d.%m.%Y, %H:%M", &when);
    return std::string(text, length);
}

std::string head() {
    return "<!doctype html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"" +
           std::string(kPolicy) +
           "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           std::string(kTitle) + "</title>\n<style>" + std::string(kReportStyle) + "</style>\n</head>\n";
}

std::string headingPart(const ReportHeading& heading, std::size_t results) {
    std::string out = "<h1>Лабораторная работа: коэффициент поверхностного натяжения воды</h1>\n";
    // The name is free text and has to be escaped before it goes into the markup.
    if (!heading.pupil.empty()) out += "<p>Ученик: <strong>" + htmlEscaped(heading.pupil) + "</strong></p>\n";
    else if (heading.pupilAsked) out += "<p>Ученик: не указан</p>\n";
    out += "<p>Дата: " + dateText(heading.made) + "</p>\n";
    if (results == 0) out += "<p>Результатов пока нет.</p>\n";
    return out;
}

}  // namespace

Result<std::string> reportPage(const ReportHeading& heading, const std::vector<ReportEntry>& entries) {
    std::string sections;
    // Testing before the decrement keeps the unsigned index from wrapping and skips an empty list.
    // Three entries are visited as 2, 1, 0 and numbered 3, 2, 1, so a result keeps its session
    // number although the newest stands first.
    for (std::size_t i = entries.size(); i-- > 0;) {
        const auto analysis = analyse(entries[i].outcome, heading.temperature);
        if (!analysis) return analysis.failure();
        sections += resultSection(entries[i], *analysis, static_cast<int>(i + 1));
    }
    // With no entries the loop has analysed nothing, so the temperature is checked here; otherwise
    // an empty session would accept one that a session with results refuses.
    if (entries.empty())
        if (const auto check = waterSurfaceTension(heading.temperature); !check) return check.failure();
    return head() + "<body>\n<div class=\"st-report\">\n" + headingPart(heading, entries.size()) + sections +
           "</div>\n</body>\n</html>\n";
}

}  // namespace host
