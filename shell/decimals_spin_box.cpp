/*
 * A spin box whose value is the typed integer text, parsed and then truncated. The arrows only
 * step within 0 to 9 and are enabled only inside that range, while typed text outside the range
 * stays as typed.
 */
#include "shell/decimals_spin_box.h"

#include <QLineEdit>

#include <algorithm>

#include "engine/numbers.h"
#include "shell/typed_char_filter.h"

namespace xiaoxi {

namespace {

constexpr int spinnerMinimum = 0;
constexpr int spinnerMaximum = 9;

}  // namespace

DecimalsSpinBox::DecimalsSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    TypedCharFilter::forIntegers(this);
    TypedCharFilter::forIntegers(lineEdit());
}

QString DecimalsSpinBox::text() const {
    return lineEdit()->text();
}

void DecimalsSpinBox::setText(const QString& text) {
    lineEdit()->setText(text);
}

int DecimalsSpinBox::value() const {
    return truncateToInt(parseNumber(text().toStdString()));
}

void DecimalsSpinBox::stepBy(int steps) {
    // Widening to long long keeps value() + steps from overflowing. From -1 one step up gives 0,
    // and from 12 one step down gives 11, which clamps to 9.
    const long long stepped = std::clamp<long long>(static_cast<long long>(value()) + steps,
                                                    spinnerMinimum, spinnerMaximum);
    setText(QString::number(stepped));
    // With the stepped value selected, the next typed digit replaces it.
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled DecimalsSpinBox::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (value() < spinnerMaximum) {
        enabled |= StepUpEnabled;
    }
    if (value() > spinnerMinimum) {
        enabled |= StepDownEnabled;
    }
    return enabled;
}

QValidator::State DecimalsSpinBox::validate(QString&, int&) const {
    // The typed-key filter already decides what may be entered; pasted text stays as pasted.
    return QValidator::Acceptable;
}

}  // namespace xiaoxi
