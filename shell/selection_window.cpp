/*
 * Builds the fixed-size modal 选择 window with two tab pages, the date page and the bracket page,
 * and places every control at fixed coordinates. On the date page, calendar clicks fill whichever
 * date box has focus, and 确定 signals searchRequested. On the bracket page, the slider is mirrored
 * on a progress bar and a centred number, and each change is signalled as bracketPercentChanged.
 * On the first show, the window size and the control positions are corrected for the frame and the
 * tab headers.
 */
#include "shell/selection_window.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include "archive/date_text.h"
#include "shell/control_design.h"
#include "shell/date_box.h"

namespace xiaoxi {

namespace {

constexpr int windowWidth = 518;
constexpr int windowHeight = 267;
constexpr int percentMaximum = 100;

const QString selectionTitle = QStringLiteral("选择");
const QString datePageTitle = QStringLiteral("日期查找");
const QString bracketPageTitle = QStringLiteral("括号选择");

// Picking a day must leave the focus in the date box the day goes into.
void neverTakeFocus(QWidget* widget) {
    widget->setFocusPolicy(Qt::NoFocus);
    // findChildren searches recursively, so the calendar's inner buttons and views lose their
    // focus policy too.
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->setFocusPolicy(Qt::NoFocus);
    }
}

}  // namespace

SelectionWindow::SelectionWindow(QWidget* parent, SelectionPage page, int bracketPercent)
    : QDialog(parent) {
    setWindowTitle(selectionTitle);
    setFixedSize(windowWidth, windowHeight);
    setModal(true);

    pages_ = new QTabWidget(this);
    nameControl(pages_, QStringLiteral("选择夹1"), QStringLiteral("日期查找和括号"));
    pages_->setGeometry(0, 0, 512, 240);
    auto* datePage = new QWidget(pages_);
    auto* bracketPage = new QWidget(pages_);
    pages_->addTab(datePage, datePageTitle);
    pages_->addTab(bracketPage, bracketPageTitle);
    buildDatePage(datePage);
    buildBracketPage(bracketPage);

    // SelectionPage values are the tab indices, 0 for dates and 1 for brackets, matching the order
    // in which the pages were added.
    pages_->setCurrentIndex(static_cast<int>(page));
    // Zero needs no setting, because the slider, the bar and the label all start at 0.
    if (bracketPercent != 0) {
        slider_->setValue(bracketPercent);
        showPercent(bracketPercent);
    }
    // Focus starts in the start box, so the first calendar click fills the start date.
    startBox_->setFocus();
}

void SelectionWindow::buildDatePage(QWidget* page) {
    makeLabel(page, QStringLiteral("标签开始日期"), QStringLiteral("开始日期"),
              QRect(9, 64, 50, 20));
    startBox_ = new DateBox(page);
    nameControl(startBox_, QStringLiteral("编辑框开始日期"), QStringLiteral("开始日期"));
    startBox_->setGeometry(66, 60, 140, 32);

    makeLabel(page, QStringLiteral("标签结束日期"), QStringLiteral("结束日期"),
              QRect(8, 138, 50, 20));
    endBox_ = new DateBox(page);
    nameControl(endBox_, QStringLiteral("编辑框结束日期"), QStringLiteral("结束日期"));
    endBox_->setGeometry(66, 132, 140, 32);

    calendar_ = new QCalendarWidget(page);
    nameControl(calendar_, QStringLiteral("月历1"), QStringLiteral("日历"));
    calendar_->setGeometry(220, 31, 272, 152);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Month and weekday names in Chinese, whatever the desktop's language.
    calendar_->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    neverTakeFocus(calendar_);
    connect(calendar_, &QCalendarWidget::clicked, this, &SelectionWindow::pickDate);

    okButton_ = new QPushButton(QStringLiteral("确定"), page);
    nameControl(okButton_, QStringLiteral("按钮日期确定"));
    okButton_->setGeometry(212, 196, 88, 32);
    connect(okButton_, &QPushButton::clicked, this, &SelectionWindow::searchRequested);
}

void SelectionWindow::buildBracketPage(QWidget* page) {
    makeLabel(page, QStringLiteral("标签括号"), QStringLiteral("括号出现的百分比概率。"),
              QRect(338, 48, 134, 16));

    // The bar lies over the lower part of the slider's area; the slider is drawn
    // above it so that its handle stays visible and can be dragged.
    bar_ = new QProgressBar(page);
    nameControl(bar_, QStringLiteral("进度条括号"), QStringLiteral("括号出现的百分比"));
    bar_->setGeometry(31, 155, 448, 32);
    bar_->setRange(0, percentMaximum);
    bar_->setValue(0);
    bar_->setTextVisible(false);

    slider_ = new QSlider(Qt::Horizontal, page);
    nameControl(slider_, QStringLiteral("滑块条括号"), QStringLiteral("括号出现的百分比"));
    slider_->setGeometry(19, 131, 472, 66);
    slider_->setRange(0, percentMaximum);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setTickInterval(1);
    slider_->setTickPosition(QSlider::TicksAbove);
    connect(slider_, &QSlider::valueChanged, this, &SelectionWindow::showPercent);

    percentLabel_ = makeLabel(page, QStringLiteral("透明标签进度"), QStringLiteral("0"),
                              QRect(245, 164, 20, 15));
    // The number sits over the bar. Being see-through and passing mouse events on, it neither
    // hides the bar nor blocks dragging the slider's handle.
    percentLabel_->setAttribute(Qt::WA_TranslucentBackground);
    percentLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    percentLabel_->setAlignment(Qt::AlignCenter);
}

void SelectionWindow::showPercent(int percent) {
    bar_->setValue(percent);
    percentLabel_->setText(QString::number(percent));
    // Emitted for every value, so the settings follow each step of a drag.
    emit bracketPercentChanged(percent);
}

void SelectionWindow::pickDate() {
    const QDate picked = calendar_->selectedDate();
    // The time fields are zero because only the date part of formatDateTime's result is used.
    const LocalDateTime day{picked.year(), picked.month(), picked.day(), 0, 0, 0};
    const QString text = QString::fromStdString(formatDateTime(day).date);
    // The calendar never takes focus, so the box the user was in keeps it. If neither box has
    // focus, the click fills nothing.
    if (startBox_->hasFocus()) {
        startBox_->setText(text);
    }
    if (endBox_->hasFocus()) {
        endBox_->setText(text);
    }
}

// The controls' places are given relative to the tab control, headers included,
// and the window's size includes its frame; both are known once it is shown.
void SelectionWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // placed_ makes the correction run once only; a second show would shrink the window and shift
    // the controls again.
    if (placed_) {
        return;
    }
    placed_ = true;
    // Subtracting the frame makes the outer window, frame included, measure 518 by 267. For
    // example, a frame that adds 2 in width and 30 in height leaves a 516 by 237 client area.
    setFixedSize(QSize(windowWidth, windowHeight) - (frameGeometry().size() - size()));
    for (int index = 0; index < pages_->count(); ++index) {
        QWidget* page = pages_->widget(index);
        // offset is where the page sits inside the tab widget, below the headers. Moving each
        // direct child up and left by it puts the child at its designed tab-relative position.
        const QPoint offset = page->mapTo(pages_, QPoint(0, 0));
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            control->move(control->pos() - offset);
        }
    }
}

QString SelectionWindow::startText() const {
    return startBox_->text();
}

QString SelectionWindow::endText() const {
    return endBox_->text();
}

}  // namespace xiaoxi
