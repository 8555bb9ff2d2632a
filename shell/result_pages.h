// The pages of the lower part of the window and their grids, kept in pairs:
// page k shows grid entry k + 1 of the grid list. Page 0, "习题", holds the
// practice grid and is never removed; result pages can be closed again.
#pragma once

#include <QObject>
#include <QString>
#include <QVector>

class QTabWidget;
class QWidget;

namespace xiaoxi {

class LogGridView;
class ToolbarEntries;

class ResultPages : public QObject {
    Q_OBJECT

public:
    ResultPages(QTabWidget* pages, QWidget* gridParent, ToolbarEntries& entries);

    int pageCount() const;
    int addPage(const QString& title);
    int currentPage() const;
    // Changes the current page without counting as a click.
    void setCurrentPage(int page);

    // A new hidden grid of the template design, above all earlier grids; returns its entry number.
    int appendGrid();
    int gridCount() const { return grids_.size(); }
    LogGridView* grid(int entry) const { return grids_.at(entry - 1); }
    LogGridView* practiceGrid() const { return grid(1); }

    void showGrid(int entry);
    void hideAllGrids();

    // A left-button press on a page's header, before the page control changes page.
    // Returns true when it closed a result page, so that the page must not change.
    bool onPageClicked(int page);
    void closeResultPage(int page);
    // What a click on the header of page does, from the keyboard.
    void clickPage(int page);

    // Toolbar entries 1 to 14 are disabled while a result page is shown.
    void setPageEntriesEnabled(bool enabled);

signals:
    void gridDoubleClicked(int entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTabWidget* pages_;
    QWidget* gridParent_;
    ToolbarEntries& entries_;
    QVector<LogGridView*> grids_;
};

}  // namespace xiaoxi
