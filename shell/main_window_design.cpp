// The main window's controls with their designed names, places, sizes, texts,
// fonts and colours.
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>

#include "shell/check_list_delegate.h"
#include "shell/control_design.h"
#include "shell/decimals_spin_box.h"
#include "shell/live_label.h"
#include "shell/log_grid_view.h"
#include "shell/main_window.h"
#include "shell/result_pages.h"
#include "shell/toolbar_entries.h"
#include "shell/toolbar_icons.h"
#include "shell/typed_char_filter.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

namespace {

// The window's first place and size, at 50,50 and 900 by 600; layoutMainWindow later derives every
// proportional left and width from the frame width, so these only hold until the first size
// change.
constexpr int designLeft = 50;
constexpr int designTop = 50;
constexpr int designWidth = 900;
constexpr int designHeight = 600;
constexpr int smallestWidth = 400;
constexpr int smallestHeight = 300;
// The Song font height for the window itself and for the pages widget; the group boxes and labels
// made without their own font inherit it from the window.
constexpr int defaultFontHeight = 12;
constexpr int toolbarIconSide = 16;

// Navy is the text colour of the range boxes and the answer box; the pink and pale yellow
// backgrounds tell the three minimum boxes apart from the three maximum boxes.
const QColor navy(0, 0, 128);
const QColor white(255, 255, 255);
const QColor black(0, 0, 0);
const QColor minimumBackground(255, 215, 255);
const QColor maximumBackground(254, 247, 194);

// The box is a Qt child of parent, so it is deleted with it; only its left and width are changed
// later by the layout, while its top and height stay as designed.
QGroupBox* makeGroupBox(QWidget* parent, const QString& name, const QString& caption, QRect place) {
    auto* box = new QGroupBox(caption, parent);
    nameControl(box, name);
    box->setGeometry(place);
    return box;
}

// One bound of a number's range: a centred 19-pixel Song font, navy text on the given background,
// and the same TypedCharFilter for decimal numbers that the answer box gets.
QLineEdit* makeRangeBox(QWidget* parent, const QString& name, const QString& spokenName,
                        const QString& text, QRect place, const QColor& background) {
    constexpr int rangeFontHeight = 19;
    auto* box = new QLineEdit(text, parent);
    nameControl(box, name, spokenName);
    box->setGeometry(place);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(songFont(rangeFontHeight));
    setTextColours(box, navy, background);
    TypedCharFilter::forDecimalNumbers(box);
    return box;
}

// Four items, one for each operator sign, each user-checkable and starting unchecked, so a new
// list has no operator ticked; both scroll bars are off and the CheckListDelegate, owned by the
// list, draws the items.
QListWidget* makeOperatorList(QWidget* parent, const QString& name, const QString& spokenName,
                              QRect place) {
    auto* list = new QListWidget(parent);
    nameControl(list, name, spokenName);
    list->setGeometry(place);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setItemDelegate(new CheckListDelegate(list));
    for (const QString& sign :
         {texts::plusSign, texts::minusSign, texts::timesSign, texts::divideSign}) {
        auto* item = new QListWidgetItem(sign, list);
        // Without ItemIsUserCheckable the learner could not tick or untick a sign.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

}  // namespace

// The toolbar is built first because buildPages hands *entries_ to ResultPages and
// setTabOrderOfDesign reads the toolbar's entry widgets; the tab order comes last because it
// chains controls from every earlier step.
void MainWindow::buildDesign() {
    setWindowTitle(texts::windowTitle);
    setFont(songFont(defaultFontHeight));
    move(designLeft, designTop);
    resize(designWidth, designHeight);
    // Small enough for any screen, large enough that no computed width turns negative.
    setMinimumSize(smallestWidth, smallestHeight);

    buildToolbar();
    buildAnswerArea();
    buildStartArea();
    buildSettingsArea();
    buildPages();
    setTabOrderOfDesign();
}

void MainWindow::buildToolbar() {
    toolbar_ = new QToolBar(this);
    nameControl(toolbar_, QStringLiteral("工具条1"), texts::toolbarName);
    // A fixed strip across the top; layoutMainWindow never moves or resizes the toolbar.
    toolbar_->setGeometry(0, 0, 894, 28);
    toolbar_->setIconSize(QSize(toolbarIconSide, toolbarIconSide));
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);

    namespace icons = toolbar_icons;
    // Each appendEntry takes the next index, separators included, so the entry_index constants
    // used below and the order of entryButtons depend on this sequence; inserting or moving an
    // entry shifts every index after it.
    entries_ = new ToolbarEntries(toolbar_);
    entries_->appendEntry(EntryKind::Button, icons::search(), texts::hintSearch);
    entries_->appendEntry(EntryKind::Button, icons::save(), texts::hintSave);
    entries_->appendEntry(EntryKind::Separator);
    entries_->appendEntry(EntryKind::Check, icons::positiveOnly(), texts::hintPositiveOnly);
    entries_->appendEntry(EntryKind::Check, icons::integerOnly(), texts::hintIntegerOnly);
    entries_->appendEntry(EntryKind::Check, icons::showCorrectAnswer(),
                          texts::hintShowCorrectAnswer);
    entries_->appendEntry(EntryKind::Separator);
    entries_->appendEntry(EntryKind::Check, icons::mixedOff(), texts::hintMixedOff);
    entries_->appendEntry(EntryKind::Check, icons::fillInBlank(), texts::hintFillInBlank);
    entries_->appendEntry(EntryKind::Separator);
    entries_->appendEntry(EntryKind::Check, icons::correctWrongAnswers(),
                          texts::hintCorrectWrongAnswers);
    entries_->appendEntry(EntryKind::Button, icons::deleteRow(), texts::hintDeleteRow);
    entries_->appendEntry(EntryKind::Button, icons::clearTable(), texts::hintClearTable);
    entries_->appendEntry(EntryKind::Button, icons::clearArchive(), texts::hintClearArchive);
    entries_->appendEntry(EntryKind::Separator);
    entries_->appendEntry(EntryKind::Button, icons::help(), texts::hintHelp);
    entries_->appendEntry(EntryKind::Separator);
    entries_->appendEntry(EntryKind::Button, icons::notebook(), texts::hintNotebook);
    entries_->appendEntry(EntryKind::Button, icons::timedTest(), texts::hintTimedTest);
    entries_->appendEntry(EntryKind::Button, icons::statistics(), texts::hintStatistics);
    entries_->appendEntry(EntryKind::Button, icons::questionSettings(),
                          texts::hintQuestionSettings);
    entries_->appendEntry(EntryKind::Button, icons::worksheet(), texts::hintWorksheet);
    entries_->appendEntry(EntryKind::Button, icons::exportGrid(), texts::hintExportGrid);
    entries_->appendEntry(EntryKind::Button, icons::exportArchive(), texts::hintExportArchive);
    // The mixed-mode entry gets its off and on icons here; the off icon is also the one it was
    // appended with above.
    entries_->setMixedModeLooks(icons::mixedOff(), icons::mixedOn());

    // Ctrl+F, Ctrl+S and F1 become real shortcuts of their entries, while the Delete key is only
    // named in the delete-row hint and is bound nowhere in this function.
    entries_->setShortcut(entry_index::search, QKeySequence(Qt::CTRL | Qt::Key_F));
    entries_->setShortcut(entry_index::save, QKeySequence(Qt::CTRL | Qt::Key_S));
    entries_->setShortcut(entry_index::help, QKeySequence(Qt::Key_F1));
    entries_->showKeyInHint(entry_index::deleteRow, QKeySequence(QKeySequence::Delete));
    // Tab reaches every entry and Space presses it, so no command needs the mouse.
    for (QWidget* button : entryButtons()) {
        // TabFocus lets keyboard users reach the entries without a mouse click on an entry taking
        // focus away from the answer box.
        button->setFocusPolicy(Qt::TabFocus);
    }
}

// The lower row holds the question, the equals sign and the answer box; the upper row holds the
// test status on the left and the rounding label with the decimals box on the right.
void MainWindow::buildAnswerArea() {
    constexpr int questionFontHeight = 29;
    constexpr int equalsFontHeight = 16;
    constexpr int decimalsFontHeight = 16;

    answerArea_ = makeGroupBox(this, QStringLiteral("分组框答题区"), texts::answerArea,
                               QRect(8, 40, 464, 110));

    // All places inside the group box are relative to it; the layout later recomputes the
    // question's width and the lefts of the equals label, answer box, rounding label and decimals
    // box from the box's width.
    questionLabel_ = new LiveLabel(texts::emptyQuestionName, answerArea_);
    nameControl(questionLabel_, QStringLiteral("标签出题"));
    questionLabel_->setGeometry(16, 56, 320, 40);
    questionLabel_->setFont(songFont(questionFontHeight));

    equalsLabel_ = makeLabel(answerArea_, QStringLiteral("标签等于符"), texts::equalsMark,
                             QRect(340, 64, 24, 24));
    equalsLabel_->setFont(songFont(equalsFontHeight, true));

    answerBox_ = new QLineEdit(answerArea_);
    nameControl(answerBox_, QStringLiteral("编辑框答案"), texts::answerBoxName);
    answerBox_->setGeometry(366, 56, 88, 40);
    answerBox_->setFont(songFont(questionFontHeight));
    setTextColours(answerBox_, navy, white);
    TypedCharFilter::forDecimalNumbers(answerBox_);

    testStatusLabel_ =
        makeLabel(answerArea_, QStringLiteral("标签测验"), QString(), QRect(12, 16, 270, 20));
    // Hidden from the start, so an empty status line takes no room.
    testStatusLabel_->hide();

    roundingLabel_ = makeLabel(answerArea_, QStringLiteral("标签四舍五入"), texts::roundingLabel,
                               QRect(288, 14, 108, 24));

    decimalsBox_ = new DecimalsSpinBox(answerArea_);
    nameControl(decimalsBox_, QStringLiteral("编辑框保留小数位"), texts::decimalsBoxName);
    decimalsBox_->setGeometry(396, 15, 26, 20);
    // The decimals box starts from the default count in texts::defaultDecimals, in black on white
    // unlike the navy boxes.
    decimalsBox_->setText(texts::defaultDecimals);
    decimalsBox_->setAlignment(Qt::AlignCenter);
    decimalsBox_->setFont(songFont(decimalsFontHeight));
    setTextColours(decimalsBox_, black, white);
}

void MainWindow::buildStartArea() {
    constexpr int verdictFontHeight = 21;

    startArea_ =
        makeGroupBox(this, QStringLiteral("分组框开始"), texts::startArea, QRect(472, 40, 80, 110));

    verdictLabel_ = new LiveLabel(texts::emptyVerdictName, startArea_);
    nameControl(verdictLabel_, QStringLiteral("标签答案"));
    verdictLabel_->setGeometry(16, 24, 48, 32);
    verdictLabel_->setFont(songFont(verdictFontHeight));

    startButton_ = new QPushButton(texts::startCaption, startArea_);
    nameControl(startButton_, QStringLiteral("按钮开始出题"));
    startButton_->setGeometry(11, 72, 56, 24);
    // The shortcut belongs to the window rather than the button, so F5 clicks the start button
    // wherever focus is in the window; the button switches between its start and stop captions,
    // which is why the tooltip names both.
    auto* startKey = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(startKey, &QShortcut::activated, startButton_, &QPushButton::click);
    startButton_->setToolTip(texts::startCaption + QStringLiteral(" / ") + texts::stopCaption +
                             QStringLiteral(" (F5)"));
}

void MainWindow::buildSettingsArea() {
    settingsArea_ = makeGroupBox(this, QStringLiteral("分组框设置"), texts::settingsArea,
                                 QRect(560, 40, 336, 110));

    minimumLabel_ = makeLabel(settingsArea_, QStringLiteral("标签最小值"), texts::minimumLabel,
                              QRect(7, 31, 35, 16));
    maximumLabel_ = makeLabel(settingsArea_, QStringLiteral("标签最大值"), texts::maximumLabel,
                              QRect(7, 74, 35, 16));

    // Three number columns at x 45, 148 and 252, with the operator lists at 112 and 215 between
    // them; minimum boxes sit on the row at y 26 and maximum boxes on the row at y 71.
    constexpr int rangeLefts[3] = {45, 148, 252};
    constexpr int rangeWidth = 60;
    constexpr int rangeHeight = 24;
    const QString ordinals[3] = {QStringLiteral("第一个数"), QStringLiteral("第二个数"),
                                 QStringLiteral("第三个数")};
    for (int i = 0; i < 3; ++i) {
        const QString number = QString::number(i + 1);
        minimumBoxes_[i] =
            makeRangeBox(settingsArea_, QStringLiteral("编辑框最小值") + number,
                         ordinals[i] + QStringLiteral("的最小值"), texts::defaultMinimum,
                         QRect(rangeLefts[i], 26, rangeWidth, rangeHeight), minimumBackground);
        maximumBoxes_[i] =
            makeRangeBox(settingsArea_, QStringLiteral("编辑框最大值") + number,
                         ordinals[i] + QStringLiteral("的最大值"), texts::defaultMaximum,
                         QRect(rangeLefts[i], 71, rangeWidth, rangeHeight), maximumBackground);
    }

    // The spoken names place list 0 between the first and second numbers and list 1 between the
    // second and third.
    operatorLists_[0] =
        makeOperatorList(settingsArea_, QStringLiteral("选择列表框运算符1"),
                         QStringLiteral("运算符（第一个和第二个数之间）"), QRect(112, 30, 28, 60));
    operatorLists_[1] =
        makeOperatorList(settingsArea_, QStringLiteral("选择列表框运算符2"),
                         QStringLiteral("运算符（第二个和第三个数之间）"), QRect(215, 30, 28, 60));
}

QList<QWidget*> MainWindow::entryButtons() const {
    // Separators have widgets too, which draw no focus and press nothing.
    QList<QWidget*> buttons;
    // Entries whose action has no widget are skipped, and the rest keep entry order, so tabbing
    // through them runs left to right along the toolbar.
    for (int index = 0; index < entries_->count(); ++index) {
        QAction* action = entries_->action(index);
        if (QWidget* button = toolbar_->widgetForAction(action); button && !action->isSeparator()) {
            buttons << button;
        }
    }
    return buttons;
}

void MainWindow::setTabOrderOfDesign() {
    // The settings as they are read, column by column, then where the answer goes.
    QList<QWidget*> order;
    // With the three ranges and two operator lists built above this gives min1, max1, op1, min2,
    // max2, op2, min3, max3.
    for (int range = 0; range < rangeCount; ++range) {
        order << minimumBoxes_[range] << maximumBoxes_[range];
        if (range < operatorSetCount) {
            order << operatorLists_[range];
        }
    }
    order << decimalsBox_ << startButton_ << answerBox_ << pages_ << entryButtons();
    // Each call links a control to the one before it, so the pairs make a single chain from the
    // first minimum box to the last toolbar entry.
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void MainWindow::buildPages() {
    pages_ = new QTabWidget(this);
    nameControl(pages_, QStringLiteral("高级选择夹1"), texts::pagesName);
    pages_->setGeometry(0, 152, 408, 248);
    pages_->setFont(songFont(defaultFontHeight));
    // The first tab is a plain widget titled as the practice page; no grid is placed on it in this
    // function.
    pages_->addTab(new QWidget(pages_), texts::practicePage);

    // Every grid of the window is made from the same design; the template itself is never shown.
    templateGrid_ = new LogGridView(this);
    nameControl(templateGrid_, QStringLiteral("高级表格1"), texts::practiceLogName);
    templateGrid_->hide();

    // ResultPages needs both the pages widget and the toolbar entries, so buildToolbar and this
    // function's earlier lines must run before it.
    resultPages_ = new ResultPages(pages_, this, *entries_);
}

}  // namespace xiaoxi
