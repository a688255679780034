/*
 * Hands the pupil, time, temperature and kept entries to reportPage, leaving the session
 * unchanged.
 */
#include "host/web/page_session.h"

#include <utility>

namespace host::web {

Result<std::string> PageSession::report(std::string pupil, double temperature, const std::tm& made) const {
    return reportPage({std::move(pupil), made, temperature}, entries_);
}

}  // namespace host::web
