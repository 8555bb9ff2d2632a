// One question: its operators, operands, brackets and texts, and the answer
// expected of the learner (held only enciphered).
#pragma once

#include <string>

namespace xiaoxi {

struct Question {
    std::string operator1;  // ＋ － × ÷ between operand 1 and operand 2
    std::string operator2;  // between operand 2 and operand 3, mixed mode only
    std::string operand1;
    std::string operand2;  // a negative operand stands in brackets: (-3)
    std::string operand3;
    std::string open1, close1;   // around operand 1, operator 1 and operand 2
    std::string open2, close2;   // around operand 2, operator 2 and operand 3
    std::string displayText;     // with full-width signs, as the learner reads it
    std::string evaluationText;  // with ASCII signs, as the evaluator reads it
    int blank = 0;               // the hidden operand, 1 to 3, or 0
    std::string expectedText;    // the answer exactly as the learner must type it
    std::string heldAnswer;      // expectedText enciphered; any bytes
};

}  // namespace xiaoxi
