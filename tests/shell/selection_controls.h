// The controls of an open selection window, found by their design names, and
// the ways a user works them.
#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace xiaoxi::testing {

// Types text key by key; QTest::keyClicks would drop every character outside Latin-1.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    }
}

struct SelectionControls {
    explicit SelectionControls(QWidget* window) : window(window) {}

    template <typename T>
    T* control(const char* name) const {
        T* found = window->findChild<T*>(QString::fromUtf8(name));
        if (!found) {
            qFatal("selection window control %s not found", name);
        }
        return found;
    }

    QTabWidget* pages() const { return control<QTabWidget>("选择夹1"); }
    QLineEdit* startBox() const { return control<QLineEdit>("编辑框开始日期"); }
    QLineEdit* endBox() const { return control<QLineEdit>("编辑框结束日期"); }
    QCalendarWidget* calendar() const { return control<QCalendarWidget>("月历1"); }
    QPushButton* okButton() const { return control<QPushButton>("按钮日期确定"); }
    QSlider* slider() const { return control<QSlider>("滑块条括号"); }
    QProgressBar* bar() const { return control<QProgressBar>("进度条括号"); }
    QLabel* percentLabel() const { return control<QLabel>("透明标签进度"); }

    QString currentPageTitle() const { return pages()->tabText(pages()->currentIndex()); }

    void showPage(int page) const {
        QTabBar* bar = pages()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    }

    // Clicks into the box, which empties it, and types the text.
    static void enterDate(QLineEdit* box, const QString& typed) {
        QTest::mouseClick(box, Qt::LeftButton);
        typeText(box, typed);
    }

    // Turns the calendar to the day's month and clicks the day there.
    void pickDay(QDate day) const {
        QCalendarWidget* months = calendar();
        months->setCurrentPage(day.year(), day.month());
        auto* days = months->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        if (!days) {
            qFatal("the calendar has no day table");
        }
        // The table starts with the last days of the month before; the month's
        // own days begin at the first cell reading 1.
        const QAbstractItemModel* model = days->model();
        bool inMonth = false;
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                const QString text = cell.data().toString();
                inMonth = inMonth || text == QStringLiteral("1");
                if (inMonth && text == QString::number(day.day())) {
                    QTest::mouseClick(days->viewport(), Qt::LeftButton, {},
                                      days->visualRect(cell).center());
                    return;
                }
            }
        }
        qFatal("day %d not shown", day.day());
    }

    QWidget* window;
};

}  // namespace xiaoxi::testing
