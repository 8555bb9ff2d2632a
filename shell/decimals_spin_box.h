// The decimals box: any typed integer text (so that -1 can be entered, and an
// emptied box reads as 0), with an up-down spinner that steps within 0 to 9.
#pragma once

#include <QAbstractSpinBox>

namespace xiaoxi {

class DecimalsSpinBox : public QAbstractSpinBox {
public:
    explicit DecimalsSpinBox(QWidget* parent);

    QString text() const;
    void setText(const QString& text);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    int value() const;
};

}  // namespace xiaoxi
