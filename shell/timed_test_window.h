// The small window "口算测验": how many questions, and how long the test may
// take. Its 开始 starts the test with the main window's settings.
#pragma once

#include <QDialog>

#include <optional>

#include "shell/timed_test.h"

class QComboBox;

namespace xiaoxi {

class TimedTestWindow : public QDialog {
    Q_OBJECT

public:
    explicit TimedTestWindow(QWidget* parent);

    // The plan as chosen; nothing when the count is not a number from 1 to 500.
    std::optional<TestPlan> plan() const;

    // Shows the window and gives the plan once 开始 was pressed.
    static std::optional<TestPlan> ask(QWidget* parent);

private:
    QComboBox* questions_ = nullptr;
    QComboBox* limit_ = nullptr;
};

}  // namespace xiaoxi
