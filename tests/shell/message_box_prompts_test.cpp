// The real message boxes: caption, text and button texts, and which answer counts as OK.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "shell/message_box_prompts.h"

using namespace xiaoxi;

class MessageBoxPromptsTest : public QObject {
    Q_OBJECT

private:
    // What the box showed when it was answered; the tests compare these fields only after the
    // prompt call has returned.
    struct SeenBox {
        QString title;
        QString text;
        QStringList buttons;
    };

    // Waits for the modal box from a timer, notes what it shows, then answers it.
    static void answerNextBox(SeenBox& seen, const std::function<void(QMessageBox&)>& answer) {
        // A zero timeout fires only once the event loop runs again, which is inside the box's own
        // modal loop, so the handler finds the box opened by the prompt call that follows it; seen
        // is captured by reference and stays alive in the test's frame, which is blocked in that
        // call.
        QTimer::singleShot(0, [&seen, answer] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            seen.title = box->windowTitle();
            seen.text = box->text();
            for (QAbstractButton* button : box->buttons()) {
                seen.buttons.append(button->text());
            }
            answer(*box);
        });
    }

    // Clicks the first button whose text equals caption; with no match nothing is clicked and the
    // box stays open.
    static void press(QMessageBox& box, const QString& caption) {
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == caption) {
                button->click();
                return;
            }
        }
    }

private slots:
    void informShowsDefaultCaptionAndOk() {
        MessageBoxPrompts prompts;
        SeenBox seen;
        // With no title given, inform is expected to show the caption 信息： and a single 确定 button.
        answerNextBox(seen, [](QMessageBox& box) { press(box, QStringLiteral("确定")); });
        prompts.inform(QStringLiteral("最大值不能小于最小值"));
        QCOMPARE(seen.title, QStringLiteral("信息："));
        QCOMPARE(seen.text, QStringLiteral("最大值不能小于最小值"));
        QCOMPARE(seen.buttons, QStringList{QStringLiteral("确定")});
    }

    void informWithTitleShowsThatTitle() {
        MessageBoxPrompts prompts;
        SeenBox seen;
        answerNextBox(seen, [](QMessageBox& box) { press(box, QStringLiteral("确定")); });
        prompts.inform(QStringLiteral("请先结束答题"), QStringLiteral("提示"));
        QCOMPARE(seen.title, QStringLiteral("提示"));
    }

    void confirmAnswersOkCancelAndClose_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("expected");
        QTest::newRow("ok") << "确定" << true;
        QTest::newRow("cancel") << "取消" << false;
        // An empty caption means the box is closed without pressing any button, which confirm must
        // report as false, the same as 取消.
        QTest::newRow("closed") << "" << false;
    }

    void confirmAnswersOkCancelAndClose() {
        QFETCH(QString, how);
        QFETCH(bool, expected);
        MessageBoxPrompts prompts;
        SeenBox seen;
        answerNextBox(seen, [how](QMessageBox& box) {
            if (how.isEmpty()) {
                box.close();
            } else {
                press(box, how);
            }
        });
        QCOMPARE(prompts.confirm(QStringLiteral("确定需要删除所有题目")), expected);
        QCOMPARE(seen.title, QStringLiteral("信息："));
        QCOMPARE(seen.text, QStringLiteral("确定需要删除所有题目"));
        // The order of the two buttons is not checked, only their count and their texts.
        QCOMPARE(seen.buttons.size(), 2);
        QVERIFY(seen.buttons.contains(QStringLiteral("确定")));
        QVERIFY(seen.buttons.contains(QStringLiteral("取消")));
    }
};

QTEST_MAIN(MessageBoxPromptsTest)
#include "message_box_prompts_test.moc"
