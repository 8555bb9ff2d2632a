// The table behind every grid: a header row and the logged rows, newest first.
// Rows are numbered from 1 at the top, as the grids show them under the header.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archive/date_text.h"
#include "engine/engine_texts.h"

namespace xiaoxi {

enum class Column {
    SeqNo = 0,
    Question,
    EqualsSign,
    TypedAnswer,
    Mark,
    Date,
    Time,
    Remark,
    SaveState,
    Record,
};

inline constexpr int columnCount = 10;

constexpr int columnIndex(Column column) {
    return static_cast<int>(column);
}

// Codes of the SaveState column.
namespace save_state {
inline constexpr char newRow[] = "1";
inline constexpr char saved[] = "0";
inline constexpr char changed[] = "2";
}  // namespace save_state

struct LogRow {
    // UTF-8 texts, except the record, which holds the enciphered answer's bytes whole.
    std::array<std::string, columnCount> cells;
    // The mark is shown in magenta unless it is a right answer.
    bool markHighlighted = false;
    // The archive record that holds the row, once it was saved or read from
    // the archive; 0 while none is known. Not shown in any column.
    std::int64_t recordNumber = 0;

    // A grading's mark, highlighted unless it is a right answer.
    void setGradedMark(std::string mark) {
        markHighlighted = mark != engine_texts::rightMark;
        cells[columnIndex(Column::Mark)] = std::move(mark);
    }

    const std::string& operator[](Column column) const { return cells[columnIndex(column)]; }
    std::string& operator[](Column column) { return cells[columnIndex(column)]; }
};

const std::array<std::string_view, columnCount>& headerTexts();

class PracticeLog {
public:
    int dataRowCount() const { return static_cast<int>(rows_.size()); }

    // Row 1 is the newest, directly under the header.
    const LogRow& row(int number) const { return rows_.at(number - 1); }
    LogRow& row(int number) { return rows_.at(number - 1); }

    // Puts a graded answer on top, numbered one above the row below it.
    void appendRow(std::string question, std::string typedAnswer, std::string mark,
                   std::string heldAnswer, const LocalDateTime& when);

    // Replaces every row; the first becomes row 1.
    void assign(std::vector<LogRow> rows) {
        rows_.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }

    // Removes a row and numbers the rest from the row count at the top down to 1.
    void deleteRow(int number);
    void clear() { rows_.clear(); }

private:
    std::deque<LogRow> rows_;
};

}  // namespace xiaoxi
