#include "host/results/users_language.h"

namespace host {

bool russianLocale(std::string_view lcAll, std::string_view lcNumeric, std::string_view lang) {
    const std::string_view locale = !lcAll.empty() ? lcAll : !lcNumeric.empty() ? lcNumeric : lang;
    if (!locale.starts_with("ru")) return false;
    // The language ends where the territory, the code set or the modifier begins.
    return locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@';
}

ResultsFormat newLogFormat(std::optional<ResultsFormat> asked, bool defaultLog) {
    if (asked) return *asked;
    return defaultLog && usersLanguageIsRussian() ? ResultsFormat::excel : ResultsFormat::standard;
}

}  // namespace host
