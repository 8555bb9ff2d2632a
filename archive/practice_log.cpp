/*
 * Keeps the practice log's rows in a deque with the newest first. Appending puts a graded answer
 * on top, marked new so it will be saved. Deleting a row renumbers every row, so the top row shows
 * the row count and the bottom row shows 1.
 */
#include "archive/practice_log.h"

#include "engine/numbers.h"

namespace xiaoxi {

const std::array<std::string_view, columnCount>& headerTexts() {
    static constexpr std::array<std::string_view, columnCount> texts = {
        "序号", "题目", "等于", "答案", "批改", "日期", "时间", "备注", "存盘", "记录"};
    return texts;
}

void PracticeLog::appendRow(std::string question, std::string typedAnswer, std::string mark,
                            std::string heldAnswer, const LocalDateTime& when) {
    LogRow added;
    // In an empty log the new row is numbered 1; above three rows it is numbered 4.
    added[Column::SeqNo] = formatNumber(dataRowCount() + 1);
    added[Column::Question] = std::move(question);
    added[Column::EqualsSign] = engine_texts::equalsSign;
    added[Column::TypedAnswer] = std::move(typedAnswer);
    added.setGradedMark(std::move(mark));
    DateTimeText stamp = formatDateTime(when);
    added[Column::Date] = std::move(stamp.date);
    added[Column::Time] = std::move(stamp.time);
    added[Column::SaveState] = save_state::newRow;
    added[Column::Record] = std::move(heldAnswer);
    rows_.push_front(std::move(added));
}

void PracticeLog::deleteRow(int number) {
    // Row numbers count from 1, so row 3 is the deque's element at index 2.
    rows_.erase(rows_.begin() + (number - 1));
    const int count = dataRowCount();
    for (int i = 1; i <= count; ++i) {
        // After one of three rows is deleted, two remain: row 1 gets "2" and row 2 gets "1".
        row(i)[Column::SeqNo] = formatNumber(count + 1 - i);
    }
}

}  // namespace xiaoxi
