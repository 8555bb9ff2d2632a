// The small window "出题设置": the finer rules on top of the designed controls
// (答案范围, 不出重复的题, 进位, 退位) and the 年级练习 presets, each shown in
// words before it is used.
#pragma once

#include <QDialog>

#include <optional>

#include "engine/grade_presets.h"
#include "engine/question_rules.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace xiaoxi {

class QuestionSettingsWindow : public QDialog {
    Q_OBJECT

public:
    QuestionSettingsWindow(QWidget* parent, const QuestionRules& rules);

    // What the window holds: the rules as set, or the preset once
    // 使用此练习 was pressed.
    struct Choice {
        QuestionRules rules;
        const GradePreset* preset = nullptr;
    };

    // Shows the window; nothing when it was cancelled.
    static std::optional<Choice> ask(QWidget* parent, const QuestionRules& rules);

private:
    QuestionRules rules() const;
    void showPreset(int index);

    QLineEdit* answerMinimum_ = nullptr;
    QLineEdit* answerMaximum_ = nullptr;
    QCheckBox* noRepeats_ = nullptr;
    QComboBox* carry_ = nullptr;
    QComboBox* borrow_ = nullptr;
    QComboBox* presets_ = nullptr;
    QPlainTextEdit* presetWords_ = nullptr;
    const GradePreset* chosenPreset_ = nullptr;
};

}  // namespace xiaoxi
