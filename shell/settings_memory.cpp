/*
 * Turns the window's settings into a map of named texts and back, so they can be kept from one
 * start to the next. capture reads the range boxes, operator lists, decimals box and the six
 * toolbar switches, and takes the bracket share and finer rules from the reader, since no control
 * holds those. restore reads the same names back and skips any value that is missing or
 * unreadable. applyPreset has valuesOf build that same kind of map from a GradePreset and sends it
 * through restore, so a preset passes the same checks as an archive. Controls are keyed by their
 * objectName and the other values by the constants below.
 */
#include "shell/settings_memory.h"

#include <QLineEdit>
#include <QListWidget>

#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "shell/decimals_spin_box.h"
#include "shell/toolbar_entries.h"

namespace xiaoxi {

namespace {

// The names under which values are stored. The controls keep their design
// names, which also name their values; the rest are named here.
constexpr char kDecimals[] = "小数位数";
constexpr char kBracketPercent[] = "括号比例";
constexpr char kAnswerMinimum[] = "答案最小值";
constexpr char kAnswerMaximum[] = "答案最大值";
constexpr char kNoRepeats[] = "不出重复的题";
constexpr char kCarry[] = "进位";
constexpr char kBorrow[] = "退位";
// Every on/off value is stored as one of these one-character texts. On restore, a switch whose
// text is neither of them keeps its state, while noRepeats reads anything but kOn as off.
constexpr char kOn[] = "1";
constexpr char kOff[] = "0";

// Pairs a ToolbarEntries index with the name its checked state is stored under.
struct SwitchName {
    int entry;
    const char* name;
};

// The four switches a preset sets get their own names so valuesOf can address them. The other two
// exist only inside kSwitches, which is why a preset never touches them.
constexpr SwitchName kPositiveOnly{entry_index::positiveOnly, "答案为正数"};
constexpr SwitchName kIntegerOnly{entry_index::integerOnly, "答案为整数"};
constexpr SwitchName kMixedMode{entry_index::mixedMode, "混合运算"};
constexpr SwitchName kFillInBlank{entry_index::fillInBlank, "填空"};

// capture and restore both walk all six switches from this one list, so a switch added here is
// kept both ways.
constexpr std::array<SwitchName, 6> kSwitches = {{
    kPositiveOnly,
    kIntegerOnly,
    {entry_index::showCorrectAnswer, "显示正确答案"},
    kMixedMode,
    kFillInBlank,
    {entry_index::correctWrongAnswers, "批改错题"},
}};

// A column rule as stored: its number in ColumnRule's order.
std::string ruleText(ColumnRule rule) {
    // The number depends on ColumnRule's order, so reordering its enumerators would change what
    // numbers already stored mean.
    return std::to_string(static_cast<int>(rule));
}

// Tries each of the three rules' texts in turn. A text matching none of them gives nullopt, and
// restoredRules then keeps the rule it had.
std::optional<ColumnRule> ruleOf(const std::string& text) {
    for (const ColumnRule rule : {ColumnRule::Any, ColumnRule::Required, ColumnRule::Forbidden}) {
        if (text == ruleText(rule)) {
            return rule;
        }
    }
    return std::nullopt;
}

std::string onOff(bool on) {
    return on ? kOn : kOff;
}

// Renaming a control in the design orphans its stored value; restore then finds nothing under the
// new name and leaves the control as shown.
std::string nameOf(const QWidget* control) {
    return control->objectName().toStdString();
}

// Gives a pointer into the map, or nullptr when the name is absent. Callers read nullptr as "keep
// what is shown".
const std::string* find(const SettingValues& values, const std::string& name) {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
}

// from_chars must consume the whole text: "42" gives 42, while "42%" or "3.5" give nullopt. "-5"
// parses to -5, and the caller's range check rejects it.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// One mark per operator, ＋ － × ÷ in order: "1" checked, "0" not.
std::string operatorMarks(const QListWidget* list) {
    // Writes one mark per list item, in list order. For four items with the first and third
    // checked, this gives "1010".
    std::string marks;
    for (int i = 0; i < list->count(); ++i) {
        marks += onOff(list->item(i)->checkState() == Qt::Checked);
    }
    return marks;
}

// Builds the same marks from a preset's array, so preset marks and stored marks go through one
// restore path.
std::string operatorMarks(const std::array<bool, operatorCount>& checked) {
    std::string marks;
    for (const bool on : checked) {
        marks += onOff(on);
    }
    return marks;
}

// Shared by capture and valuesOf, so the archive and presets store the finer rules under the same
// five names.
void captureRules(const QuestionRules& rules, SettingValues& values) {
    values[kAnswerMinimum] = rules.answerMinimumText;
    values[kAnswerMaximum] = rules.answerMaximumText;
    values[kNoRepeats] = onOff(rules.noRepeats);
    values[kCarry] = ruleText(rules.carry);
    values[kBorrow] = ruleText(rules.borrow);
}

// Starts from the rules passed in and overwrites only the fields whose stored text is present and
// readable. Every other field keeps its current value.
QuestionRules restoredRules(const SettingValues& values, QuestionRules rules) {
    if (const std::string* minimum = find(values, kAnswerMinimum)) {
        rules.answerMinimumText = *minimum;
    }
    if (const std::string* maximum = find(values, kAnswerMaximum)) {
        rules.answerMaximumText = *maximum;
    }
    if (const std::string* noRepeats = find(values, kNoRepeats)) {
        rules.noRepeats = *noRepeats == kOn;
    }
    if (const std::string* carry = find(values, kCarry); carry && ruleOf(*carry)) {
        rules.carry = *ruleOf(*carry);
    }
    if (const std::string* borrow = find(values, kBorrow); borrow && ruleOf(*borrow)) {
        rules.borrow = *ruleOf(*borrow);
    }
    return rules;
}

// The marks must have exactly one character per item, and only 0 or 1. Otherwise the whole list
// keeps its state, so a list whose item count changed ignores old marks rather than applying them
// partly.
void restoreOperators(QListWidget* list, const std::string& marks) {
    if (marks.size() != static_cast<std::size_t>(list->count()) ||
        marks.find_first_not_of("01") != std::string::npos) {
        return;
    }
    for (int i = 0; i < list->count(); ++i) {
        list->item(i)->setCheckState(marks[i] == kOn[0] ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace

// Box texts are stored exactly as typed, unchecked; restore decides what it can use.
SettingValues SettingsMemory::capture() const {
    SettingValues values;
    for (int range = 0; range < rangeCount; ++range) {
        for (const QLineEdit* box :
             {controls_.minimumBoxes[range], controls_.maximumBoxes[range]}) {
            values[nameOf(box)] = box->text().toStdString();
        }
    }
    for (const QListWidget* list : controls_.operatorLists) {
        values[nameOf(list)] = operatorMarks(list);
    }
    values[kDecimals] = controls_.decimalsBox->text().toStdString();
    for (const SwitchName& entry : kSwitches) {
        // Reads the checked state whether or not the entry can be clicked.
        values[entry.name] = controls_.entries->isChecked(entry.entry) ? kOn : kOff;
    }
    values[kBracketPercent] = std::to_string(reader_.bracketPercent());
    captureRules(reader_.questionRules(), values);
    return values;
}

void SettingsMemory::restore(const SettingValues& values) {
    for (int range = 0; range < rangeCount; ++range) {
        for (QLineEdit* box : {controls_.minimumBoxes[range], controls_.maximumBoxes[range]}) {
            if (const std::string* text = find(values, nameOf(box))) {
                box->setText(QString::fromStdString(*text));
            }
        }
    }
    for (QListWidget* list : controls_.operatorLists) {
        if (const std::string* marks = find(values, nameOf(list))) {
            restoreOperators(list, *marks);
        }
    }
    // The decimals text is handed to the box as stored, without a check here.
    if (const std::string* decimals = find(values, kDecimals)) {
        controls_.decimalsBox->setText(QString::fromStdString(*decimals));
    }
    for (const SwitchName& entry : kSwitches) {
        const std::string* state = find(values, entry.name);
        // Only an exact kOn or kOff changes the entry; a missing or other text leaves its checked
        // state as it is.
        if (state != nullptr && *state == kOn) {
            controls_.entries->addState(entry.entry, entry_state::checked);
        } else if (state != nullptr && *state == kOff) {
            controls_.entries->removeState(entry.entry, entry_state::checked);
        }
    }
    if (const std::string* percent = find(values, kBracketPercent)) {
        // Accepted only as a whole number from 0 to 100: "35" sets 35, while "120" or "3.5" leave
        // the current share.
        const std::optional<int> read = wholeNumber(*percent);
        if (read && *read >= 0 && *read <= 100) {
            reader_.setBracketPercent(*read);
        }
    }
    // Rules are merged onto the reader's current ones, so an archive from before they were stored
    // changes nothing.
    reader_.setQuestionRules(restoredRules(values, reader_.questionRules()));
}

// Routing through restore applies the same checks. Because valuesOf names only four switches,
// 显示正确答案 and 批改错题 keep their state.
void SettingsMemory::applyPreset(const GradePreset& preset) {
    restore(valuesOf(preset));
}

// Keys come from the live controls' names, so each preset value lands on the control restore will
// look up. preset.ranges and preset.operators are indexed from 0, like the control arrays.
SettingValues SettingsMemory::valuesOf(const GradePreset& preset) const {
    SettingValues values;
    for (int range = 0; range < rangeCount; ++range) {
        values[nameOf(controls_.minimumBoxes[range])] = preset.ranges[range].minimum;
        values[nameOf(controls_.maximumBoxes[range])] = preset.ranges[range].maximum;
    }
    for (int set = 0; set < operatorSetCount; ++set) {
        values[nameOf(controls_.operatorLists[set])] = operatorMarks(preset.operators[set]);
    }
    values[kDecimals] = preset.decimalPlaces;
    values[kPositiveOnly.name] = onOff(preset.positiveOnly);
    values[kIntegerOnly.name] = onOff(preset.integerOnly);
    values[kMixedMode.name] = onOff(preset.mixedMode);
    values[kFillInBlank.name] = onOff(preset.fillInBlank);
    values[kBracketPercent] = std::to_string(preset.bracketPercent);
    captureRules(preset.rules, values);
    return values;
}

}  // namespace xiaoxi
