// Small helpers that give a control its designed name, font and colours.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QRect;
class QWidget;

namespace xiaoxi {

// Sets the object name and the accessible description to the design name, so
// that tests and automation find the control by it. A control without visible
// text of its own is named by spokenName, the words a person would say; one
// with text is read by its text, so spokenName stays empty for it.
void nameControl(QWidget* control, const QString& designName, const QString& spokenName = {});

// A label with its design name, text and place.
QLabel* makeLabel(QWidget* parent, const QString& designName, const QString& text,
                  const QRect& place);

// The designed Song face at a character height in pixels.
QFont songFont(int pixelHeight, bool bold = false);

void setTextColours(QWidget* control, const QColor& text, const QColor& background);

}  // namespace xiaoxi
