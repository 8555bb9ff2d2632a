// What the statistics page (统计) shows: the range of days (组合框统计范围)
// and the buttons 保存图片 and 打印 above; below, the daily chart, the figures
// in words and the timed tests' speeds, which are also the picture saved and
// printed. It lies over its result page's grid and follows the grid's place,
// size and life, so that the result pages' rules hold for it unchanged.
#pragma once

#include <QWidget>

#include "archive/practice_statistics.h"
#include "shell/shell_services.h"

class QChartView;
class QComboBox;
class QImage;
class QLabel;
class QLayout;

namespace xiaoxi {

class Prompts;

class StatisticsView : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        Prompts& prompts;
        SaveFileChooser chooseSaveFile;
        PicturePrinter printPicture;
    };

    // today: the day number the ranges end on.
    StatisticsView(QWidget* grid, PracticeStatistics statistics, int today, Actions actions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* makeControlRow();
    QWidget* makeContent();
    void showRange();
    void showWords();
    QImage picture() const;
    void savePicture();
    void printPicture();

    PracticeStatistics statistics_;
    int today_;
    Actions actions_;
    QComboBox* range_ = nullptr;
    QWidget* content_ = nullptr;
    QChartView* dailyView_ = nullptr;
    QChartView* testView_ = nullptr;
    QLabel* totals_ = nullptr;
    QLabel* week_ = nullptr;
    QLabel* bestDay_ = nullptr;
    QLabel* kinds_ = nullptr;
    QLabel* weakest_ = nullptr;
    QLabel* tests_ = nullptr;
};

}  // namespace xiaoxi
