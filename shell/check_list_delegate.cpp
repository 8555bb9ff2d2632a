/*
 * Paints and toggles check-list items without QStyledItemDelegate's own layout: a fixed 10-pixel
 * box at the left edge, the display text after it, and a fixed row height of 14 pixels. Painting
 * and toggling both read Qt::CheckStateRole. editorEvent writes the flipped state back through the
 * model's setData.
 */
#include "shell/check_list_delegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace xiaoxi {

namespace {

constexpr int boxSide = 10;
constexpr int rowHeight = 14;
constexpr int gap = 1;

// Centres the box vertically, one gap in from the left: a 14-pixel row puts its top 2 pixels down.
QRect boxRect(const QRect& row) {
    return QRect(row.left() + gap, row.top() + (row.height() - boxSide) / 2, boxSide, boxSide);
}

}  // namespace

void CheckListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();

    QStyleOptionViewItem box(option);
    box.rect = boxRect(option.rect);
    // Clears the focus state so that the check indicator draws no focus frame.
    box.state &= ~QStyle::State_HasFocus;
    const auto checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>();
    // Only Qt::Checked sets State_On, so a partially checked item is drawn as unchecked.
    box.state |= checked == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);

    QRect textRect = option.rect;
    // The text starts one gap after the box's right edge.
    textRect.setLeft(box.rect.right() + gap);
    // save and restore keep the painter's font and pen for whatever paints next.
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(
        option.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled,
        QPalette::Text));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize CheckListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), rowHeight);
}

bool CheckListDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem&, const QModelIndex& index) {
    // Events on items that are not checkable or not enabled are not consumed, so default handling
    // applies.
    if (!(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled)) {
        return false;
    }
    // A left-button release toggles the item wherever it lands in the row, because its position is
    // never tested.
    const bool clicked = event->type() == QEvent::MouseButtonRelease &&
                         static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    const bool spaced =
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    if (!clicked && !spaced) {
        return false;
    }
    const auto checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>();
    // Returns the result of setData, so the event is consumed only when the model accepts the new
    // state.
    return model->setData(index, checked == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                          Qt::CheckStateRole);
}

}  // namespace xiaoxi
