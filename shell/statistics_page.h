// The statistics page (统计) as a result page: the toolbar entry gathers the
// figures of the archive and the unsaved practice log afresh and shows them
// over a new result page's grid.
#pragma once

#include <QString>

#include <functional>

#include "shell/shell_services.h"

namespace xiaoxi {

class LogGridView;
class Prompts;
class ResultPages;

class StatisticsPage {
public:
    struct Hooks {
        // Shows a new result page with this title and gives its empty grid.
        std::function<LogGridView*(const QString& title)> addResultPage;
    };

    StatisticsPage(ResultPages& resultPages, const ShellServices& services, Hooks hooks);

    // The toolbar entry.
    void open();

private:
    ResultPages& resultPages_;
    const ShellServices& services_;
    Hooks hooks_;
};

}  // namespace xiaoxi
