// The lab report of a session as one self-contained HTML page in Russian,
// in the school's form: the heading, the aim, the equipment, the set-up's
// picture, the theory, the measurements of every trial (oldest first), the
// calculations in SI units, the errors, the mean of several trials, the
// conclusion, the control questions and the lines for the signatures and
// the mark. Nothing in it loads anything: its style and pictures are
// inline, it has no script, and its policy says so.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/failure.h"
#include "host/report/trial_series.h"
#include "host/report/water_tension.h"

namespace host {

struct ReportHeading {
    std::string pupil;  // the pupil's name and class; empty: not given
    std::tm made{};     // the local time the report stands for
    double temperature = kRoomTemperature;
    // The pupil was asked for a name (the window's prompt) and gave none:
    // the page says so rather than leave the line out.
    bool pupilAsked = false;
};

// The page for `entries` in the order they came. A temperature outside 0
// to 100 °C is refused.
Result<std::string> reportPage(const ReportHeading& heading, const std::vector<ReportEntry>& entries);

// The section headings, in their order (the page's h2s).
inline constexpr const char* kReportSections[] = {
    "Цель работы",
    "Оборудование",
    "Схема установки",
    "Теория и расчётная формула",
    "Результаты измерений",
    "Вычисления",
    "Погрешности",
    "Несколько опытов",
    "Вывод",
    "Контрольные вопросы",
};

// The same, with a line under the date: the mark a learning platform was
// given (lesson_score.h); empty: none.
Result<std::string> reportPage(const ReportHeading& heading, const std::vector<ReportEntry>& entries,
                               std::string_view markLine);

}  // namespace host
