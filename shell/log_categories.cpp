#include "shell/log_categories.h"

namespace xiaoxi {

// Warnings are on by default, so a failure's cause reaches the terminal or the journal.
Q_LOGGING_CATEGORY(archiveLog, "xiaoxi.archive", QtWarningMsg)
Q_LOGGING_CATEGORY(updateLog, "xiaoxi.update", QtWarningMsg)

}  // namespace xiaoxi
