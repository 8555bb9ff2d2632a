// The second window, "选择": a date range to search the archive by, and the
// percentage with which mixed questions get brackets. Made at each opening.
#pragma once

#include <QDialog>

class QCalendarWidget;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;

namespace xiaoxi {

class DateBox;

enum class SelectionPage { DateSearch = 0, Brackets = 1 };

class SelectionWindow : public QDialog {
    Q_OBJECT

public:
    SelectionWindow(QWidget* parent, SelectionPage page, int bracketPercent);

    QString startText() const;
    QString endText() const;

signals:
    void bracketPercentChanged(int percent);
    void searchRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildDatePage(QWidget* page);
    void buildBracketPage(QWidget* page);
    void showPercent(int percent);
    void pickDate();

    bool placed_ = false;
    QTabWidget* pages_ = nullptr;
    DateBox* startBox_ = nullptr;
    DateBox* endBox_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QSlider* slider_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* percentLabel_ = nullptr;
};

}  // namespace xiaoxi
