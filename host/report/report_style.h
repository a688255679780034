// The report's style sheet: the school's form on one A4 page for up to
// three trials, black on white, sizes in millimetres and points. Every rule
// is under .st-report (and the one for the body of the report's own file is
// for a body whose child it is), so that the page in the browser can carry
// the report for printing without its own look changing; and every element of the
// report has its look set here in full (weight, colour, line height,
// margins), so that no style of a page around it reaches into it. The
// browser page allows this text by its sha256 hash (host/web/index.html): a
// change here changes the hash there.
#pragma once

#include <string_view>

namespace host {

inline constexpr std::string_view kReportStyle =
    "@page { size: A4; margin: 8mm 11mm; }\n"
    "@media print { body:has(> .st-report) { margin: 0; } }\n"
    ".st-report { background: #fff; color: #000; font: normal 8.5pt/1.2 sans-serif; max-width: 188mm;"
    " margin: 0 auto; padding: 0; text-align: left; overflow-wrap: anywhere; }\n"
    ".st-report * { color: #000; box-sizing: border-box; min-width: 0; }\n"
    ".st-report h1 { display: block; font: bold 10.5pt/1.2 sans-serif; margin: 0 0 0.8mm; padding: 0; }\n"
    ".st-report h2 { display: block; font: bold 9pt/1.2 sans-serif; margin: 1.3mm 0 0.3mm; padding: 0; }\n"
    ".st-report p { font-weight: normal; margin: 0.3mm 0; padding: 0; }\n"
    ".st-report .who, .st-report .when { display: inline; font-size: 9pt; margin-right: 6mm; }\n"
    ".st-report .blank { display: inline-block; width: 45mm; border-bottom: 0.5pt solid #000; height: 1em; }\n"
    ".st-report .top { display: grid; grid-template-columns: 1fr 54mm; column-gap: 4mm;"
    " grid-template-areas: 'aim setup' 'kit setup' 'theory setup'; align-items: start; }\n"
    ".st-report .aim { grid-area: aim; } .st-report .kit { grid-area: kit; }"
    " .st-report .theory { grid-area: theory; }\n"
    ".st-report .setup { grid-area: setup; margin: 0; }\n"
    ".st-report .setup img { display: block; width: 54mm; height: 40.5mm; border: 0.5pt solid #000;"
    " image-rendering: pixelated; }\n"
    ".st-report figcaption { font-size: 8pt; line-height: 1.2; margin-top: 0.4mm; }\n"
    ".st-report table { border-collapse: collapse; margin: 0.6mm 0; font-size: 8.5pt; }\n"
    ".st-report th, .st-report td { border: 0.5pt solid #000; padding: 0.2mm 1.3mm; text-align: right;"
    " font-weight: normal; }\n"
    ".st-report thead th { text-align: center; }\n"
    ".st-report th[scope=row] { text-align: left; white-space: nowrap; }\n"
    ".st-report .note { font-size: 8pt; }\n"
    ".st-report .formula { font-family: serif; font-size: 9pt; }\n"
    ".st-report .key { font-size: 9.5pt; margin: 0.5mm 0 0.5mm 4mm; white-space: pre-wrap; }\n"
    ".st-report b, .st-report strong { font-weight: bold; font-family: sans-serif; }\n"
    ".st-report sub { font-size: 75%; line-height: 0; }\n"
    ".st-report .lower { display: grid; grid-template-columns: 1fr 66mm; column-gap: 4mm;"
    " grid-template-areas: 'series plots' 'conclusion plots'; grid-template-rows: auto 1fr;"
    " align-items: start; }\n"
    ".st-report .series { grid-area: series; } .st-report .conclusion { grid-area: conclusion; }\n"
    ".st-report .plots { grid-area: plots; margin-top: 1.3mm; }\n"
    ".st-report .plots figure { margin: 0 0 1mm; }\n"
    ".st-report svg { display: block; max-width: 100%; height: auto; }\n"
    ".st-report ol { margin: 0.3mm 0 0 5mm; padding: 0; columns: 2; column-gap: 8mm; }\n"
    ".st-report li { margin: 0 0 0.8mm; padding: 0; break-inside: avoid; }\n"
    ".st-report .ruled { border-bottom: 0.5pt solid #777; height: 4.2mm; }\n"
    ".st-report .signatures { display: flex; justify-content: space-between; margin-top: 2.5mm; }\n"
    ".st-report .signatures .blank { width: 40mm; }\n"
    ".st-report .signatures .blank.short { width: 18mm; }\n";

}  // namespace host
