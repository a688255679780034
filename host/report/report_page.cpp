#include "host/report/report_page.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "host/report/html_text.h"
#include "host/report/report_plots.h"
#include "host/report/report_style.h"
#include "host/report/setup_picture.h"

namespace host {

namespace {

// Nothing from anywhere: the inline style alone, pictures only as data.
constexpr std::string_view kPolicy = "default-src 'none'; style-src 'unsafe-inline'; img-src data:";
constexpr std::string_view kTitle = "Поверхностное натяжение воды — отчёт о лабораторной работе";
constexpr std::string_view kNoPupil = "Ученик: не указан";

// The table screen's units of m, ΔX, L, ΔX'.
constexpr std::array<std::string_view, kQuantities.size()> kUnits = {"г", "см", "см", "см"};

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

// A formula's text as HTML: escaped, the names of the means with their indices lowered.
std::string formula(std::string_view text) {
    std::string html = htmlEscaped(text);
    for (const std::string_view index : {"ср", "сл", "пр"}) {
        const std::string plain = "σ" + std::string(index);
        const std::string lowered = "σ<sub>" + std::string(index) + "</sub>";
        for (auto at = html.find(plain); at != std::string::npos; at = html.find(plain, at + lowered.size()))
            html.replace(at, plain.size(), lowered);
    }
    return html;
}

std::string paragraph(std::string_view html, std::string_view kind = {}) {
    if (html.empty()) return {};
    return (kind.empty() ? std::string("<p>") : "<p class=\"" + std::string(kind) + "\">") + std::string(html) +
           "</p>\n";
}

std::string sectionHeading(std::size_t index) { return "<h2>" + std::string(kReportSections[index]) + "</h2>\n"; }

std::string headingPart(const ReportHeading& heading, const SessionFigures& figures, std::string_view markLine) {
    std::string out = "<h1>Лабораторная работа. Измерение коэффициента поверхностного натяжения воды</h1>\n";
    out += heading.pupil.empty() ? "<p class=\"who\">" + std::string(kNoPupil) + " <span class=\"blank\"></span></p>\n"
                                 : "<p class=\"who\">Ученик: <strong>" + htmlEscaped(heading.pupil) + "</strong></p>\n";
    out += "<p class=\"when\">Дата: " + dateText(heading.made) + ". Температура воздуха: " + figures.temperatureText +
           "\u00a0°C.</p>\n";
    if (!markLine.empty()) out += "<p class=\"mark\">" + htmlEscaped(markLine) + "</p>\n";
    return out;
}

std::string aimPart() {
    return "<div class=\"aim\">" + sectionHeading(0) +
           "<p>Измерить коэффициент поверхностного натяжения воды σ отрывом проволочной рамки от воды и сравнить "
           "его с табличным значением.</p></div>\n";
}

// The kit as the program's text description lists it. That text gives no
// scale division: the ruler's is the one the graphic description draws
// (long ticks at whole units, short ones at fifths); the weight is known,
// the rest have none.
std::string equipmentPart() {
    return "<div class=\"kit\">" + sectionHeading(1) +
           "<p>Проволочная рамка (каркасик); штатив с лапкой; линейка, цена деления 0,2\u00a0см (её деления — "
           "пятые доли сантиметра); резинка; нитка; груз известной массы m; ёмкость с водой.</p></div>\n";
}

std::string setupPart() {
    return "<figure class=\"setup\">" + sectionHeading(2) + "<img src=\"" + setupPictureAddress() + "\" width=\"" +
           std::to_string(kSetupPictureWidth) + "\" height=\"" + std::to_string(kSetupPictureHeight) +
           "\" alt=\"Установка: штатив с лапкой, линейка, нитка, резинка, рамка на воде в ёмкости\">"
           "<figcaption>Рис.\u00a01. Установка, как её рисует программа: штатив с лапкой, линейка, "
           "нитка, резинка, рамка (каркасик) на воде в ёмкости.</figcaption></figure>\n";
}

std::string theoryPart() {
    return "<div class=\"theory\">" + sectionHeading(3) +
           "<p>Резинку градуируют грузом: под грузом массы m она растягивается на ΔX′, её жёсткость "
           "<span class=\"formula\">k = m·g/ΔX′</span>. В момент отрыва рамки от воды резинка растянута на ΔX, "
           "сила <span class=\"formula\">F = k·ΔX</span>. Плёнка воды тянет рамку двумя поверхностями, с обеих "
           "сторон проволоки, поэтому <span class=\"formula\">F = 2σL</span>, где L — периметр рамки. Отсюда "
           "расчётная формула и относительная погрешность ε — сумма четырёх относительных погрешностей измерений "
           "(g\u00a0=\u00a09,81\u00a0м/с² считаем точным):</p>\n"
           "<p class=\"formula key\">σ = m·g·ΔX / (2·L·ΔX′),   Δσ = ε·σ,<br>"
           "ε = Δm/m + Δ(ΔX)/ΔX + ΔL/L + Δ(ΔX′)/ΔX′</p></div>\n";
}

std::string cellHtml(const Trial& trial, std::size_t index) {
    const auto& cell = trial.cells[index];
    return cell ? cell->text() : "—";
}

// What a trial's cells lacked: for a verdict why there is no result, for a
// result the errors left empty or typed as zeros.
std::string cellsNote(const Trial& trial) {
    if (!trial.calculation)
        return "Опыт " + std::to_string(trial.number) + " без результата: " + htmlEscaped(trial.whyNoResult) + ".";
    std::string empty, zero;
    for (const auto& cell : trial.emptyCells) {
        if (!cell.error) continue;
        auto& list = cell.typedZero ? zero : empty;
        list += (list.empty() ? "" : ", ") + htmlEscaped(errorSymbolOf(cell.quantity));
    }
    if (empty.empty() && zero.empty()) return {};
    std::string out = "Опыт " + std::to_string(trial.number) + ": ";
    if (!empty.empty()) out += "погрешность не введена (ячейка пуста) — " + empty;
    if (!empty.empty() && !zero.empty()) out += "; ";
    if (!zero.empty()) out += "погрешность введена нулём — " + zero;
    return out + "; в ε такие вклады равны нулю.";
}

// The result in the table's column, whose heading has the unit: "72 ± 9".
std::string tableResult(const TrialCalculation& calculation) {
    if (!calculation.hasError) return calculation.rounded.value;
    return calculation.rounded.value + " ± " + calculation.rounded.error;
}

std::string measurementsPart(const SessionFigures& figures) {
    std::string out = sectionHeading(4);
    if (figures.trials.empty()) return out + "<p>Результатов пока нет.</p>\n";
    out += "<table class=\"measurements\">\n<thead><tr><th scope=\"col\">Опыт</th>";
    for (std::size_t i = 0; i < kQuantities.size(); ++i) {
        out += "<th scope=\"col\">" + htmlEscaped(symbolOf(kQuantities[i])) + ", " + std::string(kUnits[i]) + "</th>";
        out +=
            "<th scope=\"col\">" + htmlEscaped(errorSymbolOf(kQuantities[i])) + ", " + std::string(kUnits[i]) + "</th>";
    }
    out += "<th scope=\"col\">σ, мН/м</th></tr></thead>\n<tbody>";
    std::string notes;
    for (const auto& trial : figures.trials) {
        out += "<tr><th scope=\"row\">Опыт " + std::to_string(trial.number) + "</th>";
        for (std::size_t i = 0; i < kQuantities.size(); ++i)
            out += "<td>" + cellHtml(trial, i) + "</td><td>" + cellHtml(trial, i + kQuantities.size()) + "</td>";
        out += "<td>" + (trial.calculation ? tableResult(*trial.calculation) : std::string("нет")) + "</td></tr>\n";
        notes += paragraph(cellsNote(trial), "note");
    }
    return out + "</tbody>\n</table>\n" + notes +
           "<p class=\"note\">Прочерк — ячейка пуста; 0 — в ячейке введён ноль.</p>\n";
}

std::string trialName(const Trial& trial) { return "<b>Опыт " + std::to_string(trial.number) + ".</b> "; }

std::string calculationsPart(const SessionFigures& figures) {
    std::string out = sectionHeading(5);
    bool any = false;
    for (const auto& trial : figures.trials) {
        if (!trial.calculation) continue;
        out += paragraph(trialName(trial) + formula(trial.calculation->sigmaLine), "formula");
        any = true;
    }
    return any ? out : out + "<p>Вычислять не из чего: ни один опыт не дал результата.</p>\n";
}

constexpr std::string_view kRoundingRule =
    "Запись результата: Δσ округляем до одной значащей цифры, до двух — если её первая значащая цифра 1 (до или "
    "после округления); σ — до того же разряда; половину — от нуля (0,25 → 0,3).";

std::string errorsPart(const SessionFigures& figures) {
    std::string out = sectionHeading(6) + paragraph(htmlEscaped(kRoundingRule));
    for (const auto& trial : figures.trials) {
        if (!trial.calculation) continue;
        const auto& c = *trial.calculation;
        if (!c.hasError) {
            out += paragraph(trialName(trial) + "Погрешности не заданы: σ ≈ " + htmlEscaped(c.resultText) +
                             " (три значащие цифры).");
            continue;
        }
        out += paragraph(trialName(trial) + formula(c.epsilonLine) + " (доли: " + htmlEscaped(c.sharesText) + "); " +
                             formula(c.errorLine) + "; <strong>σ = " + htmlEscaped(c.resultText) + "</strong>, ε ≈ " +
                             htmlEscaped(c.epsilonText) + ".",
                         "formula");
    }
    return out;
}

std::array<double, 4> termsTogether(const SessionFigures& figures) {
    std::array<double, 4> terms{};
    for (const auto& trial : figures.trials) {
        if (!trial.calculation || trial.blunder) continue;
        for (std::size_t i = 0; i < terms.size(); ++i) terms[i] += trial.calculation->terms[i].approximate();
    }
    return terms;
}

std::string figure(const std::string& svg, std::string_view caption) {
    if (svg.empty()) return {};
    return "<figure>" + svg + "<figcaption>" + htmlEscaped(caption) + "</figcaption></figure>\n";
}

std::string plotsPart(const SessionFigures& figures) {
    std::vector<PlotPoint> points;
    for (const auto& trial : figures.trials)
        if (trial.calculation)
            points.push_back({std::to_string(trial.number), trial.calculation->sigma.approximate(),
                              trial.calculation->sigmaError.approximate()});
    if (figures.mean) points.push_back({"ср.", figures.mean->sigma.approximate(), figures.mean->error.approximate()});
    if (points.empty()) return {};
    const std::string pictures =
        figure(resultsPlot(points, figures.tableValue, figures.tableValueText),
               "Рис.\u00a02. σ ± Δσ по опытам и табличное значение") +
        figure(errorTermsPlot(termsTogether(figures)), "Рис.\u00a03. Вклады в относительную погрешность ε");
    return pictures.empty() ? std::string() : "<div class=\"plots\">\n" + pictures + "</div>\n";
}

std::string seriesPart(const SessionFigures& figures) {
    std::string out = "<div class=\"series\">" + sectionHeading(7);
    if (!figures.mean)
        return out +
               "<p>Меньше двух опытов с результатом: среднее не считаем. Чтобы оценить случайную погрешность, "
               "повторите опыт два-три раза.</p></div>\n";
    const auto& m = *figures.mean;
    out += "<p>Среднее σ<sub>ср</sub> опытов ";
    for (std::size_t i = 0; i < m.numbers.size(); ++i) out += (i == 0 ? "" : ", ") + std::to_string(m.numbers[i]);
    out +=
        "; его погрешность Δσ<sub>ср</sub> = Δσ<sub>сл</sub> + Δσ<sub>пр</sub>: случайная (средний модуль "
        "отклонений опытов от среднего) плюс приборная (среднее погрешностей опытов).</p>\n";
    out += paragraph(formula(m.meanLine) + "; " + formula(m.spreadLine) + "; " + formula(m.instrumentLine) + "; " +
                         formula(m.errorLine) + "; <strong>σ = " + htmlEscaped(m.resultText) + "</strong>.",
                     "formula");
    return out + "</div>\n";
}

std::string conclusionPart(const SessionFigures& figures) {
    std::string out = "<div class=\"conclusion\">" + sectionHeading(8);
    for (const auto& text : figures.conclusion) out += paragraph(htmlEscaped(text));
    return out + "</div>\n";
}

constexpr std::array<std::string_view, 4> kQuestions = {
    "Почему в формуле стоит 2L, а не L?",
    "Зачем резинку растягивают грузом известной массы и как по этому опыту найти её жёсткость?",
    "Как изменится σ, если воду нагреть или растворить в ней мыло? Почему?",
    "Какое измерение дало наибольший вклад в погрешность и как сделать его меньше?",
};

std::string questionsPart() {
    std::string out = sectionHeading(9) + "<ol class=\"questions\">\n";
    for (const auto question : kQuestions)
        out += "<li>" + htmlEscaped(question) + "<div class=\"ruled\"></div><div class=\"ruled\"></div></li>\n";
    return out +
           "</ol>\n<p class=\"signatures\"><span>Работу выполнил(а): <span class=\"blank\"></span></span>"
           "<span>Проверил: <span class=\"blank\"></span></span>"
           "<span>Оценка: <span class=\"blank short\"></span></span></p>\n";
}

}  // namespace

Result<std::string> reportPage(const ReportHeading& heading, const std::vector<ReportEntry>& entries) {
    return reportPage(heading, entries, {});
}

Result<std::string> reportPage(const ReportHeading& heading, const std::vector<ReportEntry>& entries,
                               std::string_view markLine) {
    const auto figures = sessionFigures(entries, heading.temperature);
    if (!figures) return figures.failure();
    const std::string body = headingPart(heading, *figures, markLine) + "<div class=\"top\">\n" + aimPart() +
                             equipmentPart() + setupPart() + theoryPart() + "</div>\n" + measurementsPart(*figures) +
                             calculationsPart(*figures) + errorsPart(*figures) + "<div class=\"lower\">\n" +
                             seriesPart(*figures) + conclusionPart(*figures) + plotsPart(*figures) + "</div>\n" +
                             questionsPart();
    return head() + "<body>\n<div class=\"st-report\">\n" + body + "</div>\n</body>\n</html>\n";
}

}  // namespace host
