/*
 * Opens the statistics page. It gathers figures afresh from the archive file and the live practice
 * log, then either tells the user why nothing can be shown or lays a StatisticsView over a newly
 * added result page's grid.
 */
#include "shell/statistics_page.h"

#include "archive/practice_statistics.h"
#include "shell/log_categories.h"
#include "shell/log_grid_view.h"
#include "shell/practice_log_model.h"
#include "shell/prompts.h"
#include "shell/result_pages.h"
#include "shell/statistics_view.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

StatisticsPage::StatisticsPage(ResultPages& resultPages, const ShellServices& services, Hooks hooks)
    : resultPages_(resultPages), services_(services), hooks_(std::move(hooks)) {}

void StatisticsPage::open() {
    // The practice grid's log is passed along, so answers not yet saved to the archive are counted
    // too.
    StatisticsOutcome gathered = gatherStatistics(services_.archivePath.toStdString(),
                                                  resultPages_.practiceGrid()->model().log());
    // Any status but Built is logged with its cause and reported to the user, and no page is
    // added.
    if (gathered.status != StatisticsStatus::Built) {
        qCWarning(archiveLog) << "statistics not gathered:"
                              << QString::fromStdString(gathered.cause);
        services_.prompts.inform(texts::statisticsUnavailable);
        return;
    }
    const PracticeStatistics& statistics = gathered.statistics;
    // A page is shown only when there is at least one answer or one timed test.
    if (statistics.total().answered == 0 && statistics.tests.empty()) {
        services_.prompts.inform(texts::statisticsEmpty);
        return;
    }
    LogGridView* grid = hooks_.addResultPage(texts::statisticsTitle);
    // The view is parented to the grid, so Qt deletes it with the page and no pointer is kept
    // here. Its save chooser is wrapped by refusingArchive, and today's day number comes from the
    // services' clock.
    new StatisticsView(
        grid, std::move(gathered.statistics), dayNumber(services_.clock()),
        StatisticsView::Actions{
            services_.prompts,
            refusingArchive(services_.chooseSaveFile, services_.archivePath, services_.prompts),
            services_.printPicture});
}

}  // namespace xiaoxi
