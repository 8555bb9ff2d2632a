// What the user is told after an archive operation.
#pragma once

#include <QString>

#include "archive/date_search.h"
#include "archive/log_saving.h"

namespace xiaoxi {

// Empty when there is nothing to tell.
QString saveMessage(SaveStatus status);
QString clearMessage(ClearOutcome outcome);
QString searchFailureMessage(SearchStatus status);

}  // namespace xiaoxi
