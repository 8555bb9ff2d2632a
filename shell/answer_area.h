// The controls where a question is read and answered, shared by the practice
// run and the correction of logged answers.
#pragma once

#include "shell/live_label.h"

class QLineEdit;

namespace xiaoxi {

struct AnswerArea {
    LiveLabel* question = nullptr;   // 标签出题
    QLineEdit* answerBox = nullptr;  // 编辑框答案
    LiveLabel* verdict = nullptr;    // 标签答案
};

}  // namespace xiaoxi
