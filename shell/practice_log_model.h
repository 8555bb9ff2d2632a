// A grid's rows for the view. The table's header row is the view's column
// header and its heading column (the row numbers) the row header, so both stay
// in place while the rows scroll; model column c is grid column c + 1.
#pragma once

#include <QAbstractTableModel>

#include "archive/practice_log.h"

namespace xiaoxi {

class PracticeLogModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    const PracticeLog& log() const { return log_; }
    // For changes that go through the archive (saving); call savedStatesChanged after.
    PracticeLog& log() { return log_; }

    // Grid columns 1 to 9 are model columns 0 to 8.
    static int modelColumn(Column column) { return columnIndex(column) - 1; }

    void appendRow(std::string question, std::string typedAnswer, std::string mark,
                   std::string heldAnswer, const LocalDateTime& when);
    void deleteRow(int number);
    void clear();
    void assign(std::vector<LogRow> rows);

    // A logged row answered again: its typed answer, its mark and the mark's colour.
    void regradeRow(int number, std::string typedAnswer, std::string mark);
    void setSaveState(int number, std::string state);
    // The 备注 column: what kind of run logged the row ("测验", "错题").
    void setRemark(int number, std::string remark);
    // The save-state column may have changed in any row.
    void savedStatesChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    PracticeLog log_;
};

}  // namespace xiaoxi
