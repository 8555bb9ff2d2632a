// The main window as a user first sees it, checked on the real widgets.
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <memory>
#include <utility>

#include "modal_watch.h"
#include "shell/log_grid_view.h"
#include "shell/main_window.h"
#include "shell/settings_reader.h"
#include "shell/toolbar_entries.h"
#include "test_services.h"
#include "window_fixture.h"

using namespace xiaoxi;

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    template <typename T>
    T* control(const char* name) {
        return fixture_->control<T>(name);
    }

    static QString accessibleName(QWidget* widget) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(QAccessible::Name) : QStringLiteral("<none>");
    }

    // Rebuilt for each slot in init and destroyed in cleanup; window_ points into it without
    // owning it and is stale once cleanup has run.
    std::unique_ptr<testing::WindowFixture> fixture_;
    MainWindow* window_ = nullptr;

private slots:
    void init() {
        fixture_ = std::make_unique<testing::WindowFixture>();
        window_ = fixture_->window.get();
    }

    void cleanup() { fixture_.reset(); }

    void freshStartShowsDesignedValues() {
        // Values as the window shows them before anything is touched.
        QCOMPARE(window_->windowTitle(), QStringLiteral("晓溪数学练习"));
        for (const char* name : {"编辑框最小值1", "编辑框最小值2", "编辑框最小值3"}) {
            QCOMPARE(control<QLineEdit>(name)->text(), QStringLiteral("1"));
        }
        for (const char* name : {"编辑框最大值1", "编辑框最大值2", "编辑框最大值3"}) {
            QCOMPARE(control<QLineEdit>(name)->text(), QStringLiteral("9"));
        }
        QCOMPARE(control<QAbstractSpinBox>("编辑框保留小数位")->text(), QStringLiteral("2"));
        QCOMPARE(control<QPushButton>("按钮开始出题")->text(), QStringLiteral("开始"));
        QCOMPARE(control<QLabel>("标签出题")->text(), QString());
        QCOMPARE(control<QLabel>("标签答案")->text(), QString());
        QCOMPARE(control<QLabel>("标签等于符")->text(), QStringLiteral("〓"));
        QCOMPARE(control<QLineEdit>("编辑框答案")->text(), QString());
        QVERIFY(control<QLineEdit>("编辑框答案")->isEnabled());

        auto* pages = control<QTabWidget>("高级选择夹1");
        QCOMPARE(pages->count(), 1);
        QCOMPARE(pages->tabText(0), QStringLiteral("习题"));
    }

    void flatStyleDrawsFramesInTheGreenScheme() {
        // QColor::name gives the colour as lowercase #rrggbb, here #a4b97f, which the
        // application's style sheet must contain.
        QVERIFY(qApp->styleSheet().contains(QColor(164, 185, 127).name()));
    }

    // Two operator lists with four signs each make the eight items, all checked in the fixture's
    // window.
    void allEightOperatorsStartChecked() {
        const QStringList signs = {QStringLiteral("＋"), QStringLiteral("－"), QStringLiteral("×"),
                                   QStringLiteral("÷")};
        for (const char* name : {"选择列表框运算符1", "选择列表框运算符2"}) {
            auto* list = control<QListWidget>(name);
            QCOMPARE(list->count(), 4);
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(list->item(i)->text(), signs[i]);
                QCOMPARE(list->item(i)->checkState(), Qt::Checked);
            }
        }
    }

    void operatorItemsToggleByClickAndSpace() {
        auto* list = control<QListWidget>("选择列表框运算符2");
        // Item 2 is the times sign; the check that it lies inside the viewport makes sure the
        // click lands on it.
        const QRect times = list->visualItemRect(list->item(2));
        QVERIFY(list->viewport()->rect().contains(times));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, times.center());
        QCOMPARE(list->item(2)->checkState(), Qt::Unchecked);
        QVERIFY(!window_->settings().isOperatorChecked(2, 2));
        // Focus and current row are set so that the Space key acts on the same item, turning it
        // back on.
        list->setFocus();
        list->setCurrentRow(2);
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(list->item(2)->checkState(), Qt::Checked);
        QVERIFY(window_->settings().isOperatorChecked(2, 2));
    }

    // The settings are read from the controls each time they are asked: -2.5 stays as typed, the
    // full-width １２ reads as 12, one step down from 2 gives 1, and an emptied spin box reads 0.
    void settingsAreReadFromTheControlsWhenAsked() {
        control<QLineEdit>("编辑框最小值3")->setText(QStringLiteral("-2.5"));
        control<QLineEdit>("编辑框最大值2")->setText(QStringLiteral("１２"));
        control<QAbstractSpinBox>("编辑框保留小数位")->stepBy(-1);
        QCOMPARE(window_->settings().minimumText(3), std::string("-2.5"));
        QCOMPARE(minimumOf(window_->settings(), 3), -2.5);
        QCOMPARE(maximumOf(window_->settings(), 2), 12.0);
        QCOMPARE(decimalPlacesOf(window_->settings()), 1);
        control<QAbstractSpinBox>("编辑框保留小数位")->clear();
        QCOMPARE(decimalPlacesOf(window_->settings()), 0);

        ToolbarEntries& entries = window_->toolbarEntries();
        QVERIFY(!window_->settings().isOn(Switch::FillInBlank));
        entries.action(entry_index::fillInBlank)->trigger();
        QVERIFY(window_->settings().isOn(Switch::FillInBlank));
        // Checked holds while the entry cannot be clicked; unchecked is off either way.
        entries.addState(entry_index::fillInBlank, entry_state::disabled);
        QVERIFY(window_->settings().isOn(Switch::FillInBlank));
        entries.removeState(entry_index::fillInBlank, entry_state::checked);
        QVERIFY(!window_->settings().isOn(Switch::FillInBlank));
        entries.action(entry_index::correctWrongAnswers)->trigger();
        QVERIFY(window_->settings().isOn(Switch::CorrectWrongAnswers));
        QVERIFY(!window_->settings().isOn(Switch::MixedMode));
        // No brackets are asked for at start.
        QCOMPARE(window_->settings().bracketPercent(), 0);
    }

    // A window built alone, without the fixture, shows the first operator unchecked, while the
    // fixture's window shows all checked, so the checking comes from the steps run after
    // construction.
    void operatorsStartUncheckedBeforeCreationSteps() {
        testing::RecordingPrompts prompts;
        testing::RecordingDesktop desktop;
        MainWindow created(testing::quietServices(prompts, desktop));
        auto* list = created.findChild<QListWidget*>(QStringLiteral("选择列表框运算符1"));
        QVERIFY(list);
        QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    }

    void templateGridIsNeverVisible() {
        auto* grid = control<QTableView>("高级表格1");
        QVERIFY(!grid->isVisible());
        // Hiding and showing the window again must not reveal the template grid; the wait makes
        // sure the show has taken effect before the check.
        window_->hide();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QVERIFY(!grid->isVisible());
    }

    // Places as built, which differ from those after the layout runs, e.g. the answer area is 464
    // wide here but 450 at 900×600.
    void controlsSitAtTheirDesignedPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("toolbar") << "工具条1" << QRect(0, 0, 894, 28);
        QTest::newRow("answer area") << "分组框答题区" << QRect(8, 40, 464, 110);
        QTest::newRow("question") << "标签出题" << QRect(16, 56, 320, 40);
        QTest::newRow("equals") << "标签等于符" << QRect(340, 64, 24, 24);
        QTest::newRow("answer box") << "编辑框答案" << QRect(366, 56, 88, 40);
        QTest::newRow("rounding") << "标签四舍五入" << QRect(288, 14, 108, 24);
        QTest::newRow("decimals") << "编辑框保留小数位" << QRect(396, 15, 26, 20);
        QTest::newRow("start area") << "分组框开始" << QRect(472, 40, 80, 110);
        QTest::newRow("verdict") << "标签答案" << QRect(16, 24, 48, 32);
        QTest::newRow("start button") << "按钮开始出题" << QRect(11, 72, 56, 24);
        QTest::newRow("settings area") << "分组框设置" << QRect(560, 40, 336, 110);
        QTest::newRow("minimum label") << "标签最小值" << QRect(7, 31, 35, 16);
        QTest::newRow("maximum label") << "标签最大值" << QRect(7, 74, 35, 16);
        QTest::newRow("minimum 1") << "编辑框最小值1" << QRect(45, 26, 60, 24);
        QTest::newRow("operators 1") << "选择列表框运算符1" << QRect(112, 30, 28, 60);
        QTest::newRow("minimum 2") << "编辑框最小值2" << QRect(148, 26, 60, 24);
        QTest::newRow("operators 2") << "选择列表框运算符2" << QRect(215, 30, 28, 60);
        QTest::newRow("minimum 3") << "编辑框最小值3" << QRect(252, 26, 60, 24);
        QTest::newRow("maximum 1") << "编辑框最大值1" << QRect(45, 71, 60, 24);
        QTest::newRow("maximum 2") << "编辑框最大值2" << QRect(148, 71, 60, 24);
        QTest::newRow("maximum 3") << "编辑框最大值3" << QRect(252, 71, 60, 24);
        // The template grid has a place of its own even though it is never shown.
        QTest::newRow("template grid") << "高级表格1" << QRect(440, 168, 400, 256);
    }

    // As made, before the layout has run for the first time.
    void controlsSitAtTheirDesignedPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        testing::RecordingPrompts prompts;
        testing::RecordingDesktop desktop;
        MainWindow created(testing::quietServices(prompts, desktop));
        auto* widget = created.findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->geometry(), place);
    }

    void fontsAndColoursAsDesigned() {
        QCOMPARE(control<QLabel>("标签出题")->font().pixelSize(), 29);
        QCOMPARE(control<QLineEdit>("编辑框答案")->font().pixelSize(), 29);
        QCOMPARE(control<QLabel>("标签答案")->font().pixelSize(), 21);
        QCOMPARE(control<QLabel>("标签等于符")->font().pixelSize(), 16);
        QVERIFY(control<QLabel>("标签等于符")->font().bold());
        QCOMPARE(control<QAbstractSpinBox>("编辑框保留小数位")->font().pixelSize(), 16);
        QCOMPARE(control<QLineEdit>("编辑框最小值2")->font().pixelSize(), 19);
        QCOMPARE(control<QTabWidget>("高级选择夹1")->font().pixelSize(), 12);
        QCOMPARE(control<QLabel>("标签出题")->font().family(), QStringLiteral("宋体"));

        const QColor navy(0, 0, 128);
        auto* answer = control<QLineEdit>("编辑框答案");
        // Text in navy on white in the answer box; the minimum boxes are pink, the maximum boxes
        // yellow.
        QCOMPARE(answer->palette().color(QPalette::Text), navy);
        QCOMPARE(answer->palette().color(QPalette::Base), QColor(255, 255, 255));
        auto* minimum = control<QLineEdit>("编辑框最小值3");
        QCOMPARE(minimum->palette().color(QPalette::Text), navy);
        QCOMPARE(minimum->palette().color(QPalette::Base), QColor(255, 215, 255));
        // Only the horizontal bits are compared, so the vertical alignment does not matter.
        QCOMPARE(minimum->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        auto* maximum = control<QLineEdit>("编辑框最大值1");
        QCOMPARE(maximum->palette().color(QPalette::Base), QColor(254, 247, 194));
    }

    void toolbarEntriesAsDesigned() {
        struct Entry {
            const char* hint;
            EntryKind kind;
        };
        // The designed sixteen entries in order; a separator carries an empty hint.
        const Entry design[] = {
            {"查找", EntryKind::Button},
            {"保存", EntryKind::Button},
            {"", EntryKind::Separator},
            {"答案为正数(非负数)", EntryKind::Check},
            {"答案为整数(非小数)", EntryKind::Check},
            {"答题错误时显示正确答案", EntryKind::Check},
            {"", EntryKind::Separator},
            {"开始混合运算", EntryKind::Check},
            {"填空", EntryKind::Check},
            {"", EntryKind::Separator},
            {"修改错误答案", EntryKind::Check},
            {"删除所选项", EntryKind::Button},
            {"清除表格内容", EntryKind::Button},
            {"清空存档", EntryKind::Button},
            {"", EntryKind::Separator},
            {"帮助", EntryKind::Button},
        };
        ToolbarEntries& entries = window_->toolbarEntries();
        // The designed sixteen first; what was added since follows a separator.
        QVERIFY(entries.count() > 16);
        // Index 16 is the separator after the designed entries, and the timed test is reached
        // through its own index.
        QVERIFY(entries.action(16)->isSeparator());
        QCOMPARE(entries.action(entry_index::timedTest)->text(), QStringLiteral("口算测验"));
        for (int i = 0; i < 16; ++i) {
            const QAction* action = entries.action(i);
            QCOMPARE(action->isSeparator(), design[i].kind == EntryKind::Separator);
            QCOMPARE(action->isCheckable(), design[i].kind == EntryKind::Check);
            // No designed entry starts checked or disabled.
            QCOMPARE(entries.state(i), 0);
            if (design[i].kind != EntryKind::Separator) {
                // The hint is the entry's name; its tooltip may add the entry's key.
                QCOMPARE(action->text(), QString::fromUtf8(design[i].hint));
                QVERIFY(action->toolTip().startsWith(QString::fromUtf8(design[i].hint)));
                QVERIFY2(!action->icon().isNull(), design[i].hint);
            }
        }
    }

    void toolbarIconsAreDrawnNotBlank() {
        ToolbarEntries& entries = window_->toolbarEntries();
        for (int i = 0; i < entries.count(); ++i) {
            if (entries.action(i)->isSeparator()) {
                continue;
            }
            // Each icon is drawn at 16×16; at least 16 of its 256 pixels must have some opacity,
            // so a blank or nearly blank icon fails, named by its tooltip.
            const QImage image = entries.action(i)->icon().pixmap(16, 16).toImage();
            QCOMPARE(image.size(), QSize(16, 16));
            int inked = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
                }
            }
            QVERIFY2(inked >= 16, qPrintable(entries.action(i)->toolTip()));
        }
    }

    // Checking mixed mode changes both the tooltip and the icon; unchecking brings back the first
    // tooltip and an icon identical in every pixel.
    void mixedModeEntrySwapsIconAndHint() {
        ToolbarEntries& entries = window_->toolbarEntries();
        QAction* mixed = entries.action(entry_index::mixedMode);
        const QImage offLook = mixed->icon().pixmap(16, 16).toImage();
        const testing::ModalWatch closesTheSelectionWindow;
        mixed->trigger();
        QCOMPARE(entries.state(entry_index::mixedMode), entry_state::checked);
        QCOMPARE(mixed->toolTip(), QStringLiteral("取消混合运算"));
        QVERIFY(mixed->icon().pixmap(16, 16).toImage() != offLook);
        mixed->trigger();
        QCOMPARE(mixed->toolTip(), QStringLiteral("开始混合运算"));
        QCOMPARE(mixed->icon().pixmap(16, 16).toImage(), offLook);
    }

    // The state is a set of flags; it compares equal to checked only while no other flag is set,
    // so checked and disabled together are not plain checked.
    void switchCountsAsOnOnlyWhenCheckedAndEnabled() {
        ToolbarEntries& entries = window_->toolbarEntries();
        const int entry = entry_index::integerOnly;
        QVERIFY(entries.state(entry) != entry_state::checked);
        entries.addState(entry, entry_state::checked);
        QVERIFY(entries.state(entry) == entry_state::checked);
        entries.addState(entry, entry_state::disabled);
        QCOMPARE(entries.state(entry), entry_state::checked | entry_state::disabled);
        QVERIFY(entries.state(entry) != entry_state::checked);
        entries.removeState(entry, entry_state::disabled);
        QVERIFY(entries.state(entry) == entry_state::checked);
    }

    // A mouse click on an entry's toolbar button sends its index through clicked, in click order;
    // clicking the checkable fill-in-blank entry also checks it.
    void toolbarClickDeliversEntryIndex() {
        ToolbarEntries& entries = window_->toolbarEntries();
        QList<int> clicked;
        connect(&entries, &ToolbarEntries::clicked, this,
                [&](int index) { clicked.append(index); });
        auto* toolbar = control<QToolBar>("工具条1");
        for (int index : {entry_index::help, entry_index::fillInBlank}) {
            QWidget* button = toolbar->widgetForAction(entries.action(index));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(clicked, (QList<int>{entry_index::help, entry_index::fillInBlank}));
        QVERIFY(entries.state(entry_index::fillInBlank) == entry_state::checked);
    }

    // Typed characters are filtered per box: the answer keeps digits, minus and point, so 1a2 b+
    // leaves 12; a range box drops x and e, so x3.e5 leaves 3.5; the decimals box takes a minus
    // but drops the point, so 1.5 leaves 15.
    void decimalBoxesRefuseOtherTypedCharacters_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("answer keeps number signs") << "编辑框答案"
                                                   << "-1.5"
                                                   << "-1.5";
        QTest::newRow("answer drops letters") << "编辑框答案"
                                              << "1a2 b+"
                                              << "12";
        QTest::newRow("range drops letters") << "编辑框最小值1"
                                             << "x3.e5"
                                             << "3.5";
        QTest::newRow("decimals takes minus") << "编辑框保留小数位"
                                              << "-1"
                                              << "-1";
        QTest::newRow("decimals drops point") << "编辑框保留小数位"
                                              << "1.5"
                                              << "15";
    }

    void decimalBoxesRefuseOtherTypedCharacters() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // The box is either a line edit or a spin box, so exactly one of the two casts is expected
        // to succeed.
        auto* box = window_->findChild<QWidget*>(name);
        QVERIFY(box);
        auto* edit = qobject_cast<QLineEdit*>(box);
        auto* spin = qobject_cast<QAbstractSpinBox*>(box);
        if (edit) {
            // Cleared first so that the text compared is just what was typed.
            edit->clear();
        } else {
            spin->clear();
        }
        box->setFocus();
        QTest::keyClicks(box, typed);
        QCOMPARE(edit ? edit->text() : spin->text(), kept);
    }

    // A full-width digit pasted with Ctrl+V is kept, although the typed-key filter would not let
    // it through.
    void pastedTextIsNotFiltered() {
        auto* answer = control<QLineEdit>("编辑框答案");
        answer->clear();
        answer->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("３"));
        QTest::keyClick(answer, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(answer->text(), QStringLiteral("３"));
    }

    // Steps stop at the range ends: 2 + 20 gives 9, 9 − 3 gives 6, 6 − 20 gives 0; a typed -1
    // stepped up once gives 0.
    void decimalsSpinnerStepsWithinZeroToNine() {
        auto* decimals = control<QAbstractSpinBox>("编辑框保留小数位");
        decimals->stepBy(20);
        QCOMPARE(decimals->text(), QStringLiteral("9"));
        decimals->stepBy(-3);
        QCOMPARE(decimals->text(), QStringLiteral("6"));
        decimals->stepBy(-20);
        QCOMPARE(decimals->text(), QStringLiteral("0"));
        decimals->clear();
        decimals->setFocus();
        QTest::keyClicks(decimals, QStringLiteral("-1"));
        QTest::keyClick(decimals, Qt::Key_Up);
        QCOMPARE(decimals->text(), QStringLiteral("0"));
    }

    void controlsAreNamedInWordsAPersonWouldSay() {
        const std::pair<const char*, const char*> named[] = {
            {"编辑框答案", "答案"},
            {"编辑框保留小数位", "保留的小数位数"},
            {"编辑框最小值1", "第一个数的最小值"},
            {"编辑框最大值3", "第三个数的最大值"},
            {"选择列表框运算符1", "运算符（第一个和第二个数之间）"},
            {"选择列表框运算符2", "运算符（第二个和第三个数之间）"},
            {"高级选择夹1", "习题和查找结果"},
            {"工具条1", "工具条"},
            {"标签出题", "题目"},
            {"标签答案", "批改结果"},
            {"按钮开始出题", "开始"},
            {"标签四舍五入", "小数点四舍五入保留"},
            {"分组框设置", "设置"},
        };
        // Each control's accessible name is the spoken phrase, and its description is the object
        // name.
        for (const auto& [design, spoken] : named) {
            auto* widget = control<QWidget>(design);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(face, design);
            QCOMPARE(face->text(QAccessible::Name), QString::fromUtf8(spoken));
            QCOMPARE(face->text(QAccessible::Description), QString::fromUtf8(design));
        }
        QCOMPARE(accessibleName(window_->resultPages().practiceGrid()), QStringLiteral("练习记录"));
        QCOMPARE(QAccessible::queryAccessibleInterface(window_)->role(), QAccessible::Window);
        // Entries are named by their hints, without the keys their tooltips add.
        auto* toolbar = control<QToolBar>("工具条1");
        ToolbarEntries& entries = window_->toolbarEntries();
        QCOMPARE(accessibleName(toolbar->widgetForAction(entries.action(entry_index::search))),
                 QStringLiteral("查找"));
    }

    // The question and the verdict are read as shown, and by their own words while empty.
    void questionAndVerdictAreReadAsShown() {
        // With the correct answer shown on a wrong reply, the verdict label reads the right
        // answer, 5, after 4 is given for 2＋3.
        fixture_->fixQuestionsToTwoPlusThree();
        fixture_->window->toolbarEntries().action(entry_index::showCorrectAnswer)->trigger();
        QTest::mouseClick(fixture_->startButton(), Qt::LeftButton);
        QCOMPARE(accessibleName(control<QLabel>("标签出题")), QStringLiteral("2＋3"));
        QCOMPARE(accessibleName(control<QLabel>("标签答案")), QStringLiteral("批改结果"));
        fixture_->answer(QStringLiteral("4"));
        QCOMPARE(accessibleName(control<QLabel>("标签答案")), QStringLiteral("5"));
        // Ending the run empties both labels, so they are read by their own names again.
        QTest::mouseClick(fixture_->startButton(), Qt::LeftButton);
        QCOMPARE(accessibleName(control<QLabel>("标签出题")), QStringLiteral("题目"));
        QCOMPARE(accessibleName(control<QLabel>("标签答案")), QStringLiteral("批改结果"));
    }

    // Every command without the mouse: its key, or Tab to its entry and Space.
    void everyCommandWorksFromTheKeyboard() {
        QVERIFY(QTest::qWaitForWindowActive(window_));
        fixture_->fixQuestionsToTwoPlusThree();
        // F5 starts the run and moves focus to the answer box; F5 again ends it.
        QTest::keyClick(window_, Qt::Key_F5);
        QCOMPARE(fixture_->startButton()->text(), QStringLiteral("结束"));
        QCOMPARE(QApplication::focusWidget(), fixture_->answerBox());
        fixture_->answer(QStringLiteral("5"));
        QTest::keyClick(window_, Qt::Key_F5);
        QCOMPARE(fixture_->startButton()->text(), QStringLiteral("开始"));

        QTest::keyClick(window_, Qt::Key_F1);
        // Help is looked for and reported missing in this test setup; Ctrl+S then adds a second
        // message.
        QCOMPARE(fixture_->prompts.shown, QStringList{QStringLiteral("帮助文件缺失")});
        QTest::keyClick(window_, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fixture_->prompts.shown.size(), 2);

        LogGridView* grid = window_->resultPages().practiceGrid();
        grid->setFocus();
        // Row 1 is the single answered question; Delete with the grid focused removes it.
        grid->setCurrentCell(1, Column::TypedAnswer);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(fixture_->rows(grid), 0);

        // The positive-answers switch, reached by Tab and pressed with Space.
        auto* toolbar = control<QToolBar>("工具条1");
        QWidget* positive =
            toolbar->widgetForAction(window_->toolbarEntries().action(entry_index::positiveOnly));
        // The button takes focus from Tab only, not from clicks, so Space is what presses it here.
        QCOMPARE(positive->focusPolicy(), Qt::TabFocus);
        positive->setFocus();
        QTest::keyClick(positive, Qt::Key_Space);
        QVERIFY(window_->settings().isOn(Switch::PositiveOnly));
    }

    void tabOrderFollowsTheSettingsThenTheAnswer() {
        QVERIFY(QTest::qWaitForWindowActive(window_));
        const QStringList expected = {"编辑框最小值1", "编辑框最大值1", "选择列表框运算符1",
                                      "编辑框最小值2", "编辑框最大值2", "选择列表框运算符2",
                                      "编辑框最小值3", "编辑框最大值3", "编辑框保留小数位",
                                      "按钮开始出题"};
        // The walk starts at the first minimum box; each Tab moves to the next control in the
        // expected list.
        control<QWidget>("编辑框最小值1")->setFocus();
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            // The decimals box's own editor stands for the box.
            visited.append(focused->objectName().isEmpty() ? focused->parentWidget()->objectName()
                                                           : focused->objectName());
        }
        QCOMPARE(visited, expected);
        // The answer box follows the start button once it can take input.
        fixture_->answerBox()->setEnabled(true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), fixture_->answerBox());
        // Then every toolbar entry in turn, and nothing that presses nothing.
        const ToolbarEntries& entries = window_->toolbarEntries();
        auto* toolbar = control<QToolBar>("工具条1");
        // Toolbar entries follow in index order; separators are skipped because they take no
        // focus.
        for (int index = 0; index < entries.count(); ++index) {
            if (entries.action(index)->isSeparator()) {
                continue;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), toolbar->widgetForAction(entries.action(index)));
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
