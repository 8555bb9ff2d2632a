/*
 * Builds the 口算测验 dialog, with an editable box for the question count and a list of limits, and
 * reads both back as a TestPlan. The 开始 button accepts the dialog only when plan() gives a plan,
 * so a bad count leaves the window open. ask() runs the dialog modally and reads the plan once
 * more after it is accepted.
 */
#include "shell/timed_test_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

#include "shell/control_design.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

namespace {

constexpr int fewestQuestions = 1;
constexpr int mostQuestions = 500;
constexpr int longestLimitMinutes = 30;
const int usualCounts[] = {20, 50, 60, 100};

}  // namespace

TimedTestWindow::TimedTestWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(texts::timedTestTitle);
    setObjectName(QStringLiteral("口算测验窗口"));

    questions_ = new QComboBox(this);
    nameControl(questions_, QStringLiteral("组合框题数"), QStringLiteral("题数"));
    questions_->setEditable(true);
    for (const int count : usualCounts) {
        questions_->addItem(QString::number(count));
    }
    // The validator only limits what can be typed. An empty box or a count still being typed can
    // remain, so plan() checks the range again.
    questions_->lineEdit()->setValidator(
        new QIntValidator(fewestQuestions, mostQuestions, questions_));

    limit_ = new QComboBox(this);
    nameControl(limit_, QStringLiteral("组合框限时"), QStringLiteral("限时"));
    // Item data 0 marks the untimed choice. plan() sets no limit for any value that is not above
    // zero.
    limit_->addItem(texts::untimed, 0);
    for (int minutes = 1; minutes <= longestLimitMinutes; ++minutes) {
        limit_->addItem(QStringLiteral("%1 分钟").arg(minutes), minutes);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* start = buttons->addButton(texts::startCaption, QDialogButtonBox::AcceptRole);
    nameControl(start, QStringLiteral("按钮测验开始"));
    buttons->addButton(texts::cancelButton, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // accept() is called only for a valid plan. Otherwise the click does nothing and the user
        // can correct the count.
        if (plan()) {
            accept();
        }
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("题数（1～500）"), questions_);
    form->addRow(QStringLiteral("时间"), limit_);
    form->addRow(buttons);
}

std::optional<TestPlan> TimedTestWindow::plan() const {
    bool number = false;
    const int count = questions_->currentText().toInt(&number);
    // toInt fails on empty or non-numeric text. Example: "abc" or "0" gives nothing, and "500"
    // gives a plan.
    if (!number || count < fewestQuestions || count > mostQuestions) {
        return std::nullopt;
    }
    TestPlan chosen{count, std::nullopt};
    if (const int minutes = limit_->currentData().toInt(); minutes > 0) {
        chosen.limit = std::chrono::minutes(minutes);
    }
    return chosen;
}

std::optional<TestPlan> TimedTestWindow::ask(QWidget* parent) {
    TimedTestWindow window(parent);
    if (window.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The dialog was accepted only while plan() held a value, so this read gives a plan.
    return window.plan();
}

}  // namespace xiaoxi
