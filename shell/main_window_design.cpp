// The main window's controls with their designed names, places, sizes, texts,
// fonts and colours.
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include "shell/check_list_delegate.h"
#include "shell/control_design.h"
#include "shell/decimals_spin_box.h"
#include "shell/log_grid_view.h"
#include "shell/main_window.h"
#include "shell/result_pages.h"
#include "shell/toolbar_entries.h"
#include "shell/toolbar_icons.h"
#include "shell/typed_char_filter.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

namespace {

constexpr int designLeft = 50;
constexpr int designTop = 50;
constexpr int designWidth = 900;
constexpr int designHeight = 600;
constexpr int smallestWidth = 400;
constexpr int smallestHeight = 300;
constexpr int defaultFontHeight = 12;
constexpr int toolbarIconSide = 16;

const QColor navy(0, 0, 128);
const QColor white(255, 255, 255);
const QColor black(0, 0, 0);
const QColor minimumBackground(255, 215, 255);
const QColor maximumBackground(254, 247, 194);

QGroupBox* makeGroupBox(QWidget* parent, const QString& name, const QString& caption, QRect place) {
    auto* box = new QGroupBox(caption, parent);
    nameControl(box, name, NameSource::VisibleText);
    box->setGeometry(place);
    return box;
}

QLineEdit* makeRangeBox(QWidget* parent, const QString& name, const QString& text, QRect place,
                        const QColor& background) {
    constexpr int rangeFontHeight = 19;
    auto* box = new QLineEdit(text, parent);
    nameControl(box, name, NameSource::DesignName);
    box->setGeometry(place);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(songFont(rangeFontHeight));
    setTextColours(box, navy, background);
    TypedCharFilter::forDecimalNumbers(box);
    return box;
}

QListWidget* makeOperatorList(QWidget* parent, const QString& name, QRect place) {
    auto* list = new QListWidget(parent);
    nameControl(list, name, NameSource::DesignName);
    list->setGeometry(place);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setItemDelegate(new CheckListDelegate(list));
    for (const QString& sign :
         {texts::plusSign, texts::minusSign, texts::timesSign, texts::divideSign}) {
        auto* item = new QListWidgetItem(sign, list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

}  // namespace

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
}

void MainWindow::buildToolbar() {
    toolbar_ = new QToolBar(this);
    nameControl(toolbar_, QStringLiteral("工具条1"), NameSource::DesignName);
    toolbar_->setGeometry(0, 0, 894, 28);
    toolbar_->setIconSize(QSize(toolbarIconSide, toolbarIconSide));
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);

    namespace icons = toolbar_icons;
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
    entries_->setMixedModeLooks(icons::mixedOff(), icons::mixedOn());
    connect(entries_, &ToolbarEntries::clicked, this, &MainWindow::onToolbarClicked);
}

void MainWindow::buildAnswerArea() {
    constexpr int questionFontHeight = 29;
    constexpr int equalsFontHeight = 16;
    constexpr int decimalsFontHeight = 16;

    answerArea_ = makeGroupBox(this, QStringLiteral("分组框答题区"), texts::answerArea,
                               QRect(8, 40, 464, 110));

    questionLabel_ =
        makeLabel(answerArea_, QStringLiteral("标签出题"), QString(), QRect(16, 56, 320, 40));
    questionLabel_->setFont(songFont(questionFontHeight));

    equalsLabel_ = makeLabel(answerArea_, QStringLiteral("标签等于符"), texts::equalsMark,
                             QRect(340, 64, 24, 24));
    equalsLabel_->setFont(songFont(equalsFontHeight, true));

    answerBox_ = new QLineEdit(answerArea_);
    nameControl(answerBox_, QStringLiteral("编辑框答案"), NameSource::DesignName);
    answerBox_->setGeometry(366, 56, 88, 40);
    answerBox_->setFont(songFont(questionFontHeight));
    setTextColours(answerBox_, navy, white);
    TypedCharFilter::forDecimalNumbers(answerBox_);
    answerBox_->installEventFilter(this);

    roundingLabel_ = makeLabel(answerArea_, QStringLiteral("标签四舍五入"), texts::roundingLabel,
                               QRect(288, 14, 108, 24));

    decimalsBox_ = new DecimalsSpinBox(answerArea_);
    nameControl(decimalsBox_, QStringLiteral("编辑框保留小数位"), NameSource::DesignName);
    decimalsBox_->setGeometry(396, 15, 26, 20);
    decimalsBox_->setText(texts::defaultDecimals);
    decimalsBox_->setAlignment(Qt::AlignCenter);
    decimalsBox_->setFont(songFont(decimalsFontHeight));
    setTextColours(decimalsBox_, black, white);
}

void MainWindow::buildStartArea() {
    constexpr int verdictFontHeight = 21;

    startArea_ =
        makeGroupBox(this, QStringLiteral("分组框开始"), texts::startArea, QRect(472, 40, 80, 110));

    verdictLabel_ =
        makeLabel(startArea_, QStringLiteral("标签答案"), QString(), QRect(16, 24, 48, 32));
    verdictLabel_->setFont(songFont(verdictFontHeight));

    startButton_ = new QPushButton(texts::startCaption, startArea_);
    nameControl(startButton_, QStringLiteral("按钮开始出题"), NameSource::VisibleText);
    startButton_->setGeometry(11, 72, 56, 24);
    connect(startButton_, &QPushButton::clicked, this, &MainWindow::onStartClicked);
}

void MainWindow::buildSettingsArea() {
    settingsArea_ = makeGroupBox(this, QStringLiteral("分组框设置"), texts::settingsArea,
                                 QRect(560, 40, 336, 110));

    minimumLabel_ = makeLabel(settingsArea_, QStringLiteral("标签最小值"), texts::minimumLabel,
                              QRect(7, 31, 35, 16));
    maximumLabel_ = makeLabel(settingsArea_, QStringLiteral("标签最大值"), texts::maximumLabel,
                              QRect(7, 74, 35, 16));

    constexpr int rangeLefts[3] = {45, 148, 252};
    constexpr int rangeWidth = 60;
    constexpr int rangeHeight = 24;
    for (int i = 0; i < 3; ++i) {
        const QString number = QString::number(i + 1);
        minimumBoxes_[i] = makeRangeBox(
            settingsArea_, QStringLiteral("编辑框最小值") + number, texts::defaultMinimum,
            QRect(rangeLefts[i], 26, rangeWidth, rangeHeight), minimumBackground);
        maximumBoxes_[i] = makeRangeBox(
            settingsArea_, QStringLiteral("编辑框最大值") + number, texts::defaultMaximum,
            QRect(rangeLefts[i], 71, rangeWidth, rangeHeight), maximumBackground);
    }

    operatorLists_[0] = makeOperatorList(settingsArea_, QStringLiteral("选择列表框运算符1"),
                                         QRect(112, 30, 28, 60));
    operatorLists_[1] = makeOperatorList(settingsArea_, QStringLiteral("选择列表框运算符2"),
                                         QRect(215, 30, 28, 60));
}

void MainWindow::buildPages() {
    pages_ = new QTabWidget(this);
    nameControl(pages_, QStringLiteral("高级选择夹1"), NameSource::DesignName);
    pages_->setGeometry(0, 152, 408, 248);
    pages_->setFont(songFont(defaultFontHeight));
    pages_->addTab(new QWidget(pages_), texts::practicePage);

    // Every grid of the window is made from the same design; the template itself is never shown.
    templateGrid_ = new LogGridView(this);
    nameControl(templateGrid_, QStringLiteral("高级表格1"), NameSource::DesignName);
    templateGrid_->hide();

    resultPages_ = new ResultPages(pages_, this, *entries_);
    connect(resultPages_, &ResultPages::gridDoubleClicked, this, &MainWindow::onGridDoubleClicked);
}

}  // namespace xiaoxi
