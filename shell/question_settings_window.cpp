#include "shell/question_settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/control_design.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

namespace {

const QString kTitle = QStringLiteral("出题设置");

QComboBox* makeRuleBox(QWidget* parent, const QString& designName, const QString& spokenName,
                       const QString& required, const QString& forbidden, ColumnRule current) {
    auto* box = new QComboBox(parent);
    nameControl(box, designName, spokenName);
    box->addItem(QStringLiteral("不限"), static_cast<int>(ColumnRule::Any));
    box->addItem(required, static_cast<int>(ColumnRule::Required));
    box->addItem(forbidden, static_cast<int>(ColumnRule::Forbidden));
    box->setCurrentIndex(box->findData(static_cast<int>(current)));
    return box;
}

ColumnRule ruleOf(const QComboBox* box) {
    return static_cast<ColumnRule>(box->currentData().toInt());
}

QLineEdit* makeBoundBox(QWidget* parent, const QString& designName, const QString& spokenName,
                        const std::string& text) {
    auto* box = new QLineEdit(QString::fromStdString(text), parent);
    nameControl(box, designName, spokenName);
    box->setPlaceholderText(QStringLiteral("不限"));
    return box;
}

}  // namespace

QuestionSettingsWindow::QuestionSettingsWindow(QWidget* parent, const QuestionRules& rules)
    : QDialog(parent) {
    setWindowTitle(kTitle);
    setObjectName(QStringLiteral("出题设置窗口"));

    auto* ruleArea = new QGroupBox(QStringLiteral("出题规则"), this);
    answerMinimum_ = makeBoundBox(ruleArea, QStringLiteral("编辑框答案最小值"),
                                  QStringLiteral("答案的最小值"), rules.answerMinimumText);
    answerMaximum_ = makeBoundBox(ruleArea, QStringLiteral("编辑框答案最大值"),
                                  QStringLiteral("答案的最大值"), rules.answerMaximumText);
    auto* answerRange = new QHBoxLayout;
    answerRange->addWidget(answerMinimum_);
    answerRange->addWidget(new QLabel(QStringLiteral("～"), ruleArea));
    answerRange->addWidget(answerMaximum_);
    noRepeats_ = new QCheckBox(QStringLiteral("不出重复的题"), ruleArea);
    nameControl(noRepeats_, QStringLiteral("选择框不出重复的题"));
    noRepeats_->setChecked(rules.noRepeats);
    carry_ = makeRuleBox(ruleArea, QStringLiteral("组合框进位"), QStringLiteral("加法进位"),
                         QStringLiteral("必须进位"), QStringLiteral("不能进位"), rules.carry);
    borrow_ = makeRuleBox(ruleArea, QStringLiteral("组合框退位"), QStringLiteral("减法退位"),
                          QStringLiteral("必须退位"), QStringLiteral("不能退位"), rules.borrow);
    auto* ruleForm = new QFormLayout(ruleArea);
    ruleForm->addRow(QStringLiteral("答案范围（空着为不限）"), answerRange);
    ruleForm->addRow(QStringLiteral("加法（＋）"), carry_);
    ruleForm->addRow(QStringLiteral("减法（－）"), borrow_);
    ruleForm->addRow(noRepeats_);

    auto* presetArea = new QGroupBox(QStringLiteral("年级练习"), this);
    presets_ = new QComboBox(presetArea);
    nameControl(presets_, QStringLiteral("组合框年级练习"), QStringLiteral("年级练习"));
    for (const GradePreset& preset : gradePresets()) {
        presets_->addItem(QString::fromStdString(preset.name));
    }
    presetWords_ = new QPlainTextEdit(presetArea);
    nameControl(presetWords_, QStringLiteral("文本年级练习说明"), QStringLiteral("这个练习的设置"));
    presetWords_->setReadOnly(true);
    auto* usePreset = new QPushButton(QStringLiteral("使用此练习"), presetArea);
    nameControl(usePreset, QStringLiteral("按钮使用此练习"));
    auto* presetColumn = new QVBoxLayout(presetArea);
    presetColumn->addWidget(presets_);
    presetColumn->addWidget(presetWords_);
    presetColumn->addWidget(usePreset);
    connect(presets_, &QComboBox::currentIndexChanged, this, &QuestionSettingsWindow::showPreset);
    connect(usePreset, &QPushButton::clicked, this, [this] {
        chosenPreset_ = &gradePresets().at(static_cast<std::size_t>(presets_->currentIndex()));
        accept();
    });
    showPreset(presets_->currentIndex());

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(texts::okButton, QDialogButtonBox::AcceptRole);
    nameControl(ok, QStringLiteral("按钮出题设置确定"));
    buttons->addButton(texts::cancelButton, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(ruleArea);
    column->addWidget(presetArea);
    column->addWidget(buttons);
}

QuestionRules QuestionSettingsWindow::rules() const {
    QuestionRules rules;
    rules.answerMinimumText = answerMinimum_->text().trimmed().toStdString();
    rules.answerMaximumText = answerMaximum_->text().trimmed().toStdString();
    rules.noRepeats = noRepeats_->isChecked();
    rules.carry = ruleOf(carry_);
    rules.borrow = ruleOf(borrow_);
    return rules;
}

void QuestionSettingsWindow::showPreset(int index) {
    if (index < 0) {
        presetWords_->clear();
        return;
    }
    presetWords_->setPlainText(
        QString::fromStdString(describePreset(gradePresets().at(static_cast<std::size_t>(index)))));
}

std::optional<QuestionSettingsWindow::Choice> QuestionSettingsWindow::ask(
    QWidget* parent, const QuestionRules& rules) {
    QuestionSettingsWindow window(parent, rules);
    if (window.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return Choice{window.rules(), window.chosenPreset_};
}

}  // namespace xiaoxi
