// Where the shell logs the causes of failures the user is told of in plain
// words: one category per layer it calls. Enable with, for example,
// QT_LOGGING_RULES="xiaoxi.*=true".
#pragma once

#include <QLoggingCategory>

namespace xiaoxi {

Q_DECLARE_LOGGING_CATEGORY(archiveLog)
Q_DECLARE_LOGGING_CATEGORY(updateLog)

}  // namespace xiaoxi
