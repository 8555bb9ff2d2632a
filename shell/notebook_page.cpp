/*
 * Shows the wrong-answer notebook as a result page and keeps a show-answers checkbox and a
 * practise button in the tab row's top-right corner. open rebuilds the entries from the archive
 * and the practice log, adds a page through the addResultPage hook and fills its grid. showEntries
 * refills that grid from the stored entries whenever the checkbox toggles. onPageChanged shows the
 * corner controls only while the notebook's page is current. The practise button turns the entries
 * into questions for the practise hook.
 */
#include "shell/notebook_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include "shell/control_design.h"
#include "shell/log_categories.h"
#include "shell/log_grid_view.h"
#include "shell/practice_log_model.h"
#include "shell/prompts.h"
#include "shell/result_pages.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

NotebookPage::NotebookPage(QTabWidget* pages, ResultPages& resultPages, Prompts& prompts,
                           QString archivePath, Hooks hooks)
    : pages_(pages),
      resultPages_(resultPages),
      prompts_(prompts),
      archivePath_(std::move(archivePath)),
      hooks_(std::move(hooks)) {
    // The corner controls are children of the tab widget and start hidden; only onPageChanged
    // makes them visible.
    controls_ = new QWidget(pages_);
    auto* row = new QHBoxLayout(controls_);
    row->setContentsMargins(0, 0, 4, 0);
    showAnswers_ = new QCheckBox(texts::showAnswers, controls_);
    nameControl(showAnswers_, QStringLiteral("复选框显示答案"));
    practise_ = new QPushButton(texts::practiseNotebook, controls_);
    nameControl(practise_, QStringLiteral("按钮练习错题"));
    row->addWidget(showAnswers_);
    row->addWidget(practise_);
    pages_->setCornerWidget(controls_, Qt::TopRightCorner);
    controls_->hide();

    // Each connection uses controls_ as its context, so it ends when the corner widget is
    // destroyed.
    QObject::connect(showAnswers_, &QCheckBox::toggled, controls_, [this] { showEntries(); });
    QObject::connect(practise_, &QPushButton::clicked, controls_, [this] {
        // Each entry becomes one question with its stored display text, expected text and held
        // answer, in the entries' order.
        std::vector<Question> questions;
        for (const NotebookEntry& entry : entries_) {
            Question question;
            question.displayText = entry.question;
            question.expectedText = entry.expectedAnswer;
            question.heldAnswer = entry.heldAnswer;
            questions.push_back(std::move(question));
        }
        hooks_.practise(std::move(questions));
    });
    QObject::connect(pages_, &QTabWidget::currentChanged, controls_, [this] { onPageChanged(); });
}

void NotebookPage::open() {
    const NotebookOutcome built =
        buildNotebook(archivePath_.toStdString(), resultPages_.practiceGrid()->model().log());
    if (built.status != NotebookStatus::Built) {
        qCWarning(archiveLog) << "notebook not built:" << QString::fromStdString(built.cause);
        // Not an empty notebook: the archive that holds it could not be read.
        prompts_.inform(texts::notebookUnavailable);
        return;
    }
    // A readable archive with no wrong answers is told apart from a failure, and no page is added
    // for it.
    if (built.entries.empty()) {
        prompts_.inform(texts::notebookEmpty);
        return;
    }
    entries_ = built.entries;
    // Unchecked before the page is added, so a new notebook opens with its answers hidden.
    showAnswers_->setChecked(false);
    grid_ = hooks_.addResultPage(texts::notebookTitle);
    showEntries();
    onPageChanged();
}

// The practice log's columns: the question, how often wrong (备注), the day
// last wrong, and the expected answer in the answer column when asked for.
void NotebookPage::showEntries() {
    // The QPointer is null while no page was opened or after its page was closed, and then there
    // is nothing to fill.
    if (grid_.isNull()) {
        return;
    }
    std::vector<LogRow> rows;
    rows.reserve(entries_.size());
    // Numbers count down, so the first entry gets the highest: with 3 entries the rows read 3, 2,
    // 1.
    int number = static_cast<int>(entries_.size());
    for (const NotebookEntry& entry : entries_) {
        LogRow row;
        row[Column::SeqNo] = std::to_string(number--);
        row[Column::Question] = entry.question;
        row[Column::EqualsSign] = engine_texts::equalsSign;
        if (showAnswers_->isChecked()) {
            row[Column::TypedAnswer] = entry.expectedAnswer;
        }
        row[Column::Date] = entry.lastWrongDate;
        row[Column::Remark] = texts::wrongTimes.arg(entry.wrongCount).toStdString();
        row[Column::Record] = entry.heldAnswer;
        rows.push_back(std::move(row));
    }
    grid_->model().assign(std::move(rows));
}

void NotebookPage::onPageChanged() {
    // Grid numbers are the page index plus one, so page 2 is checked against grid 3. The gridCount
    // test keeps the lookup within range.
    const int entry = resultPages_.currentPage() + 1;
    const bool shown = !grid_.isNull() && entry <= resultPages_.gridCount() &&
                       resultPages_.grid(entry) == grid_.data();
    controls_->setVisible(shown);
}

}  // namespace xiaoxi
