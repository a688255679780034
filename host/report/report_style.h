// The report's style sheet: one A4 page for one result, black on white,
// sizes in millimetres and points. Every rule is under .st-report, so that
// the page in the browser can carry the report for printing without its own
// look changing. The browser page allows this text by its sha256 hash
// (host/web/index.html): a change here changes the hash there.
#pragma once

#include <string_view>

namespace host {

inline constexpr std::string_view kReportStyle =
    "@page { size: A4; margin: 12mm; }\n"
    ".st-report { background: #fff; color: #000; font: 10.5pt/1.35 sans-serif; max-width: 186mm; margin: 0 auto;"
    " overflow-wrap: anywhere; }\n"
    ".st-report h1 { font-size: 14pt; margin: 0 0 2mm; }\n"
    ".st-report h2 { font-size: 12pt; margin: 0 0 1.5mm; }\n"
    ".st-report p { margin: 0.8mm 0; }\n"
    ".st-report .result { break-inside: avoid; page-break-inside: avoid; border-top: 0.5pt solid #000;"
    " margin-top: 3mm; padding-top: 2mm; }\n"
    ".st-report table { border-collapse: collapse; margin: 1.5mm 0; }\n"
    ".st-report th, .st-report td { border: 0.5pt solid #000; padding: 0.6mm 2mm; text-align: right; }\n"
    ".st-report th[scope=row] { text-align: left; font-weight: normal; }\n"
    ".st-report .formula { font-family: serif; font-size: 11pt; }\n"
    ".st-report samp { font-family: monospace; }\n"
    ".st-report .plots { display: flex; gap: 4mm; align-items: flex-start; margin-top: 2mm; }\n"
    ".st-report figure { flex: 1 1 0; min-width: 0; margin: 0; }\n"
    ".st-report svg { display: block; width: 100%; height: auto; }\n"
    ".st-report figcaption { font-size: 9pt; }\n";

}  // namespace host
