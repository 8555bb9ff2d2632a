// The selection window's work: it opens on the date page (the toolbar's
// search) or the bracket page (mixed mode switched on), keeps the bracket
// percentage in the settings and runs the search by date, whose matches go
// onto a new result page.
#pragma once

#include <QString>

#include <functional>

#include "shell/selection_window.h"

namespace xiaoxi {

class LogGridView;
class Prompts;
class SettingsReader;

class SelectionCommands {
public:
    // addResultPage shows a new result page and gives its empty grid.
    SelectionCommands(QWidget* parent, SettingsReader& settings, Prompts& prompts,
                      QString archivePath, std::function<LogGridView*()> addResultPage);

    void open(SelectionPage page);

private:
    void searchByDate(SelectionWindow& selection);

    QWidget* parent_;
    SettingsReader& settings_;
    Prompts& prompts_;
    QString archivePath_;
    std::function<LogGridView*()> addResultPage_;
};

}  // namespace xiaoxi
