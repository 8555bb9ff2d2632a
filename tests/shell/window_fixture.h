// A shown main window after the creation steps, with scripted message boxes and
// a clock the test sets, plus readers for what the user sees.
#pragma once

#include <QAbstractItemModel>
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <chrono>
#include <memory>

#include <QTemporaryDir>

#include "shell/log_grid_view.h"
#include "shell/main_window.h"
#include "shell/result_pages.h"
#include "shell/settings_reader.h"
#include "shell/toolbar_entries.h"
#include "test_services.h"

namespace xiaoxi::testing {

struct WindowFixture {
    WindowFixture() { open(); }

    // A new window on the same folder, as at the next start of the program.
    void reopen() {
        window.reset();
        open();
    }

    void open() {
        ShellServices services = quietServices(prompts, desktop, folder.path());
        services.clock = [this] { return now; };
        services.steadyClock = [this] { return steadyNow; };
        services.chooseSaveFile = [this](QWidget*, const QString&, const QString&, const QString&) {
            return fileToSave;
        };
        services.printPicture = [this](QWidget*, const QImage& picture) {
            printed.append(picture);
            return PrintOutcome::Printed;
        };
        window = std::make_unique<MainWindow>(services);
        window->initMainWindow();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            qFatal("the main window was never shown");
        }
    }

    template <typename T>
    T* control(const char* name) const {
        T* found = window->findChild<T*>(QString::fromUtf8(name));
        if (!found) {
            qFatal("control %s not found", name);
        }
        return found;
    }

    QLineEdit* answerBox() const { return control<QLineEdit>("编辑框答案"); }
    QString question() const { return control<QLabel>("标签出题")->text(); }
    QString verdict() const { return control<QLabel>("标签答案")->text(); }
    QPushButton* startButton() const { return control<QPushButton>("按钮开始出题"); }
    LogGridView* practiceGrid() const { return window->resultPages().practiceGrid(); }

    // Every question becomes first, the operator (0 ＋, 1 －, 2 ×, 3 ÷), second.
    void fixQuestions(const QString& first, int operatorIndex, const QString& second) const {
        for (const char* name : {"编辑框最小值1", "编辑框最大值1"}) {
            control<QLineEdit>(name)->setText(first);
        }
        for (const char* name : {"编辑框最小值2", "编辑框最大值2"}) {
            control<QLineEdit>(name)->setText(second);
        }
        auto* operators = control<QListWidget>("选择列表框运算符1");
        for (int i = 0; i < 4; ++i) {
            operators->item(i)->setCheckState(i == operatorIndex ? Qt::Checked : Qt::Unchecked);
        }
    }

    // Every question becomes 2＋3, so every expected answer is known.
    void fixQuestionsToTwoPlusThree() const {
        fixQuestions(QStringLiteral("2"), 0, QStringLiteral("3"));
    }

    void answer(const QString& typed) const {
        answerBox()->setText(typed);
        QTest::keyClick(answerBox(), Qt::Key_Return);
    }

    // The text of a grid cell, with the row numbers in column 0, as the grid shows it.
    static QString cell(const LogGridView* grid, int row, int column) {
        const QAbstractItemModel* model = grid->QTableView::model();
        if (column == 0) {
            return model->headerData(row - 1, Qt::Vertical).toString();
        }
        return model->index(row - 1, column - 1).data().toString();
    }

    static QColor cellColour(const LogGridView* grid, int row, int column) {
        return grid->QTableView::model()
            ->index(row - 1, column - 1)
            .data(Qt::ForegroundRole)
            .value<QColor>();
    }

    static int rows(const LogGridView* grid) { return grid->QTableView::model()->rowCount(); }

    RecordingPrompts prompts;
    RecordingDesktop desktop;
    // The program's folder, where the archive and the help file lie.
    QTemporaryDir folder;
    LocalDateTime now{2026, 3, 7, 14, 30, 0};
    std::chrono::steady_clock::time_point steadyNow{};
    // What the save dialog answers (empty: cancelled), and the pictures printed.
    QString fileToSave;
    QList<QImage> printed;
    std::unique_ptr<MainWindow> window;
};

// A click on a page's header, as the user makes it.
inline void clickPage(const WindowFixture& f, int page) {
    QTabBar* bar = f.control<QTabWidget>("高级选择夹1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

inline QStringList pageTitles(const WindowFixture& f) {
    auto* pages = f.control<QTabWidget>("高级选择夹1");
    QStringList titles;
    for (int i = 0; i < pages->count(); ++i) {
        titles.append(pages->tabText(i));
    }
    return titles;
}

// A grid column's texts from the top row down.
inline QStringList columnTexts(const LogGridView* grid, int column) {
    QStringList texts;
    for (int row = 1; row <= WindowFixture::rows(grid); ++row) {
        texts.append(WindowFixture::cell(grid, row, column));
    }
    return texts;
}

// Entries 1 to 14 follow the page shown; 0 and 15 are always enabled.
inline bool pageEntriesEnabled(const WindowFixture& f, bool enabled) {
    ToolbarEntries& entries = f.window->toolbarEntries();
    for (int i = 1; i <= 14; ++i) {
        if (((entries.state(i) & entry_state::disabled) == 0) != enabled) {
            return false;
        }
    }
    return entries.action(entry_index::search)->isEnabled() &&
           entries.action(entry_index::help)->isEnabled();
}

}  // namespace xiaoxi::testing
