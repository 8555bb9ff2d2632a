// Draws a check-list row as a small check box followed by its sign, so that
// four rows fit the narrow operator lists; a click anywhere on a row toggles it.
#pragma once

#include <QStyledItemDelegate>

namespace xiaoxi {

class CheckListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

}  // namespace xiaoxi
