// The wrong-answer notebook (错题本) as a result page: each question once, how
// often it was wrong, the day it was last wrong and, on request (显示答案),
// the expected answer; 练习错题 starts a run of exactly these questions.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

#include "archive/notebook.h"
#include "engine/question.h"
#include "shell/log_grid_view.h"

class QCheckBox;
class QPushButton;
class QTabWidget;
class QWidget;

namespace xiaoxi {

class Prompts;
class ResultPages;

class NotebookPage {
public:
    struct Hooks {
        // Shows a new result page with this title and gives its empty grid.
        std::function<LogGridView*(const QString& title)> addResultPage;
        // Starts a run of these questions, the longest wrong first.
        std::function<void(std::vector<Question>)> practise;
    };

    NotebookPage(QTabWidget* pages, ResultPages& resultPages, Prompts& prompts, QString archivePath,
                 Hooks hooks);

    // The toolbar entry: builds the notebook afresh and shows it.
    void open();

private:
    void showEntries();
    void onPageChanged();

    QTabWidget* pages_;
    ResultPages& resultPages_;
    Prompts& prompts_;
    QString archivePath_;
    Hooks hooks_;
    std::vector<NotebookEntry> entries_;
    // Gone when its page was closed.
    QPointer<LogGridView> grid_;
    // On the pages' tab row while the notebook page is shown.
    QWidget* controls_ = nullptr;
    QCheckBox* showAnswers_ = nullptr;
    QPushButton* practise_ = nullptr;
};

}  // namespace xiaoxi
