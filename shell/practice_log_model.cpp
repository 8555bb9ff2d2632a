/*
 * Exposes a PracticeLog to Qt views as a table whose model column c is grid column c+1. The log's
 * numbering column becomes the vertical header and the header texts the horizontal header. Log row
 * numbers count from 1, so number n is model row n-1. Every change method wraps the log's own
 * change in the matching begin/end pair or dataChanged signal, so views never read a row the log
 * no longer has.
 */
#include "shell/practice_log_model.h"

#include <QColor>

namespace xiaoxi {

namespace {

const QColor magenta(255, 0, 255);
const QColor black(0, 0, 0);

constexpr Qt::Alignment centred = Qt::AlignCenter;
constexpr Qt::Alignment gridDefault = Qt::AlignLeft | Qt::AlignVCenter;

// Model column 0 is grid column 1; grid column 0, the numbering, is shown through headerData
// instead.
Column gridColumn(int modelColumn) {
    return static_cast<Column>(modelColumn + 1);
}

// Questions align right and typed answers left; the record keeps the grid default and every other
// column is centred.
Qt::Alignment cellAlignment(Column column) {
    switch (column) {
        case Column::Question:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Column::TypedAnswer:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case Column::Record:
            return gridDefault;
        default:
            return centred;
    }
}

QString cellText(const LogRow& row, Column column) {
    const std::string& text = row[column];
    // The record is enciphered bytes: one character per byte keeps every byte.
    if (column == Column::Record) {
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }
    // Every other column holds UTF-8 text.
    return QString::fromStdString(text);
}

}  // namespace

void PracticeLogModel::appendRow(std::string question, std::string typedAnswer, std::string mark,
                                 std::string heldAnswer, const LocalDateTime& when) {
    // The row is inserted at model row 0, so the newest answer lands at the top, and callers then
    // address it as number 1.
    beginInsertRows(QModelIndex(), 0, 0);
    log_.appendRow(std::move(question), std::move(typedAnswer), std::move(mark),
                   std::move(heldAnswer), when);
    endInsertRows();
}

void PracticeLogModel::deleteRow(int number) {
    // headerData reads each row's SeqNo text from the log, so after a removal the vertical header
    // is refreshed over every remaining row. With none left there is no range to signal.
    beginRemoveRows(QModelIndex(), number - 1, number - 1);
    log_.deleteRow(number);
    endRemoveRows();
    if (log_.dataRowCount() > 0) {
        emit headerDataChanged(Qt::Vertical, 0, log_.dataRowCount() - 1);
    }
}

void PracticeLogModel::clear() {
    // Replacing the whole log needs a reset so views drop their indexes and reread everything.
    beginResetModel();
    log_.clear();
    endResetModel();
}

void PracticeLogModel::assign(std::vector<LogRow> rows) {
    beginResetModel();
    log_.assign(std::move(rows));
    endResetModel();
}

void PracticeLogModel::regradeRow(int number, std::string typedAnswer, std::string mark) {
    LogRow& row = log_.row(number);
    row[Column::TypedAnswer] = std::move(typedAnswer);
    row.setGradedMark(std::move(mark));
    // The signal spans TypedAnswer through Mark, including any columns between them, since both
    // the typed text and the mark with its colour change.
    emit dataChanged(index(number - 1, modelColumn(Column::TypedAnswer)),
                     index(number - 1, modelColumn(Column::Mark)));
}

void PracticeLogModel::setSaveState(int number, std::string state) {
    log_.row(number)[Column::SaveState] = std::move(state);
    const QModelIndex cell = index(number - 1, modelColumn(Column::SaveState));
    emit dataChanged(cell, cell);
}

void PracticeLogModel::setRemark(int number, std::string remark) {
    log_.row(number)[Column::Remark] = std::move(remark);
    const QModelIndex cell = index(number - 1, modelColumn(Column::Remark));
    emit dataChanged(cell, cell);
}

void PracticeLogModel::savedStatesChanged() {
    // One signal covers the whole save-state column, since a save can touch any row; an empty log
    // would give an invalid range.
    if (log_.dataRowCount() > 0) {
        const int column = modelColumn(Column::SaveState);
        emit dataChanged(index(0, column), index(log_.dataRowCount() - 1, column));
    }
}

int PracticeLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : log_.dataRowCount();
}

int PracticeLogModel::columnCount(const QModelIndex& parent) const {
    // One fewer than the grid's columns, because grid column 0 is the vertical header.
    return parent.isValid() ? 0 : xiaoxi::columnCount - 1;
}

QVariant PracticeLogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const Column column = gridColumn(index.column());
    // Model row r is log row number r+1.
    const LogRow& row = log_.row(index.row() + 1);
    switch (role) {
        case Qt::DisplayRole:
            return cellText(row, column);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(cellAlignment(column));
        case Qt::ForegroundRole:
            // Only the mark column is coloured: magenta when the row's mark is highlighted, black
            // otherwise. Other columns keep the view's default.
            if (column == Column::Mark) {
                return row.markHighlighted ? magenta : black;
            }
            return {};
        default:
            return {};
    }
}

QVariant PracticeLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole) {
            // Vertical section s shows row s+1's stored SeqNo text, not a computed number.
            return QString::fromStdString(log_.row(section + 1)[Column::SeqNo]);
        }
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(centred);
        }
        return {};
    }
    const Column column = gridColumn(section);
    if (role == Qt::DisplayRole) {
        // Header texts are UTF-8 and indexed by grid column, not by model column.
        const std::string_view text = headerTexts()[columnIndex(column)];
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(column == Column::Record ? gridDefault : centred);
    }
    return {};
}

}  // namespace xiaoxi
