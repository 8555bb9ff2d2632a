// Export (导出) of a grid's rows and of the whole archive as CSV files for
// spreadsheet programs (csv_writer.h). The expected answers are written as
// text, deciphered, never as their enciphered bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "archive/practice_log.h"
#include "engine/answer_cipher.h"

namespace xiaoxi {

enum class ExportStatus {
    Written,
    Cancelled,        // progress asked to stop; the target is as it was
    OpenFailed,       // the archive is missing, in use or not an archive
    ReadFailed,       // the archive could not be read to its end
    WriteFailed,      // the file could not be made, written or put in place
    TargetIsArchive,  // the chosen file is the archive itself, left untouched
};

struct ExportOutcome {
    ExportStatus status = ExportStatus::WriteFailed;
    // Rows written below the header.
    std::int64_t rows = 0;
    // Unless written: the step that failed and why, for the log.
    std::string cause;
};

// Told how many of the total records are written; total stays the same
// throughout one export. The first call is (0, total), the last (total,
// total) before the file takes the target's place; returning false cancels.
using ExportProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// The rows as the grid shows them, the top row first, under the grid's own
// column titles, 序号 first, with 正确答案 in place of the held answer's
// column. Unless written, the target is as it was; the target may not be the
// archive at archivePath, which the export would otherwise replace.
ExportOutcome exportLogCsv(const PracticeLog& log, const std::string& targetPath,
                           const std::string& archivePath,
                           const AnswerCipher& cipher = AnswerCipher());

// Every record of the archive in the order of their numbers, read a row at a
// time so that an archive of any size fits, under the titles 编号, 题目, 答案,
// 批改, 日期, 时间 and 正确答案. Unless written, the target is as it was; the
// target may not be the archive itself.
ExportOutcome exportArchiveCsv(const std::string& archivePath, const std::string& targetPath,
                               const ExportProgress& progress = {},
                               const AnswerCipher& cipher = AnswerCipher());

}  // namespace xiaoxi
