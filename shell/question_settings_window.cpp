/*
 * Builds the 出题设置 dialog from a QuestionRules value and reads the edited rules back. The
 * constructor fills the answer bounds, the no-repeat box and the carry and borrow boxes from the
 * given rules. It also lists the grade presets and shows the selected preset's description
 * whenever the selection moves. ask runs the dialog modally: OK gives the edited rules with no
 * preset, 使用此练习 records the selected preset and accepts, and cancelling or closing gives nothing.
 */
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

#include "engine/engine_texts.h"
#include "shell/control_design.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

namespace {

// Each item carries its ColumnRule as int data, so the current rule is found and read back by
// value rather than by item position.
QComboBox* makeRuleBox(QWidget* parent, const QString& designName, const QString& spokenName,
                       const QString& required, const QString& forbidden, ColumnRule current) {
    auto* box = new QComboBox(parent);
    nameControl(box, designName, spokenName);
    box->addItem(texts::noLimit, static_cast<int>(ColumnRule::Any));
    box->addItem(required, static_cast<int>(ColumnRule::Required));
    box->addItem(forbidden, static_cast<int>(ColumnRule::Forbidden));
    box->setCurrentIndex(box->findData(static_cast<int>(current)));
    return box;
}

// This reverses makeRuleBox: the int stored with the current item is cast back to the ColumnRule
// it came from.
ColumnRule ruleOf(const QComboBox* box) {
    return static_cast<ColumnRule>(box->currentData().toInt());
}

// The stored text is shown as given, untrimmed. An empty box shows the no-limit placeholder
// instead, which is how an unset bound appears.
QLineEdit* makeBoundBox(QWidget* parent, const QString& designName, const QString& spokenName,
                        const std::string& text) {
    auto* box = new QLineEdit(QString::fromStdString(text), parent);
    nameControl(box, designName, spokenName);
    box->setPlaceholderText(texts::noLimit);
    return box;
}

}  // namespace

QuestionSettingsWindow::QuestionSettingsWindow(QWidget* parent, const QuestionRules& rules)
    : QDialog(parent) {
    setWindowTitle(texts::questionSettingsTitle);
    setObjectName(QStringLiteral("出题设置窗口"));

    auto* ruleArea = new QGroupBox(texts::questionRulesArea, this);
    answerMinimum_ = makeBoundBox(ruleArea, QStringLiteral("编辑框答案最小值"),
                                  texts::answerMinimumName, rules.answerMinimumText);
    answerMaximum_ = makeBoundBox(ruleArea, QStringLiteral("编辑框答案最大值"),
                                  texts::answerMaximumName, rules.answerMaximumText);
    auto* answerRange = new QHBoxLayout;
    answerRange->addWidget(answerMinimum_);
    answerRange->addWidget(new QLabel(texts::rangeMark, ruleArea));
    answerRange->addWidget(answerMaximum_);
    noRepeats_ = new QCheckBox(texts::noRepeats, ruleArea);
    nameControl(noRepeats_, QStringLiteral("选择框不出重复的题"));
    noRepeats_->setChecked(rules.noRepeats);
    carry_ = makeRuleBox(ruleArea, QStringLiteral("组合框进位"), texts::carryName,
                         QString::fromUtf8(engine_texts::preset::carryRequired),
                         QString::fromUtf8(engine_texts::preset::carryForbidden), rules.carry);
    borrow_ = makeRuleBox(ruleArea, QStringLiteral("组合框退位"), texts::borrowName,
                          QString::fromUtf8(engine_texts::preset::borrowRequired),
                          QString::fromUtf8(engine_texts::preset::borrowForbidden), rules.borrow);
    auto* ruleForm = new QFormLayout(ruleArea);
    ruleForm->addRow(texts::answerRangeLabel, answerRange);
    ruleForm->addRow(texts::additionLabel, carry_);
    ruleForm->addRow(texts::subtractionLabel, borrow_);
    ruleForm->addRow(noRepeats_);

    auto* presetArea = new QGroupBox(texts::gradePresets, this);
    presets_ = new QComboBox(presetArea);
    nameControl(presets_, QStringLiteral("组合框年级练习"), texts::gradePresets);
    // Items are added in gradePresets() order and carry no data, so a combo index is also an index
    // into gradePresets(); showPreset and the 使用此练习 handler both rely on that.
    for (const GradePreset& preset : gradePresets()) {
        presets_->addItem(QString::fromStdString(preset.name));
    }
    presetWords_ = new QPlainTextEdit(presetArea);
    nameControl(presetWords_, QStringLiteral("文本年级练习说明"), texts::presetWordsName);
    presetWords_->setReadOnly(true);
    auto* usePreset = new QPushButton(texts::usePreset, presetArea);
    nameControl(usePreset, QStringLiteral("按钮使用此练习"));
    auto* presetColumn = new QVBoxLayout(presetArea);
    presetColumn->addWidget(presets_);
    presetColumn->addWidget(presetWords_);
    presetColumn->addWidget(usePreset);
    connect(presets_, &QComboBox::currentIndexChanged, this, &QuestionSettingsWindow::showPreset);
    connect(usePreset, &QPushButton::clicked, this, [this] {
        // The preset is recorded before accept() so that ask() finds it once exec() returns; the
        // OK button never sets it.
        chosenPreset_ = &gradePresets().at(static_cast<std::size_t>(presets_->currentIndex()));
        accept();
    });
    // The first addItem made index 0 current before the connection above existed, so that change
    // was never signalled and the first description has to be shown here.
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
    // Bounds stay as text and are not parsed here. Trimming turns a box holding only spaces into
    // an empty string.
    rules.answerMinimumText = answerMinimum_->text().trimmed().toStdString();
    rules.answerMaximumText = answerMaximum_->text().trimmed().toStdString();
    rules.noRepeats = noRepeats_->isChecked();
    rules.carry = ruleOf(carry_);
    rules.borrow = ruleOf(borrow_);
    return rules;
}

// index is -1 when the combo has no current item, and then the description is cleared instead of
// looked up.
void QuestionSettingsWindow::showPreset(int index) {
    if (index < 0) {
        presetWords_->clear();
        return;
    }
    presetWords_->setPlainText(
        QString::fromStdString(describePreset(gradePresets().at(static_cast<std::size_t>(index)))));
}

// The window lives on the stack, so rules() reads its widgets after exec() returns and before they
// are destroyed. A pressed preset comes back together with the rules as they stood.
std::optional<QuestionSettingsWindow::Choice> QuestionSettingsWindow::ask(
    QWidget* parent, const QuestionRules& rules) {
    QuestionSettingsWindow window(parent, rules);
    if (window.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return Choice{window.rules(), window.chosenPreset_};
}

}  // namespace xiaoxi
