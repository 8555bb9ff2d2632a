// Refuses typed printable characters outside an allowed set. Pasted text and
// editing keys pass unchanged: only what the user types is filtered, so this
// is a key filter rather than a validator.
#pragma once

#include <QObject>
#include <QString>

namespace xiaoxi {

class TypedCharFilter : public QObject {
public:
    TypedCharFilter(const QString& allowed, QObject* parent) : QObject(parent), allowed_(allowed) {}

    // Digits, "-" and "." for decimal-number boxes.
    static TypedCharFilter* forDecimalNumbers(QObject* watched);
    // Digits and "-" for integer boxes.
    static TypedCharFilter* forIntegers(QObject* watched);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString allowed_;
};

}  // namespace xiaoxi
