// Small helpers that give a control its designed name, font and colours.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QRect;
class QWidget;

namespace xiaoxi {

// Whether assistive technology should also read the design name as the
// control's name: only for controls without visible text of their own.
enum class NameSource { VisibleText, DesignName };

// Sets the object name and accessible description (and, for controls without
// text, the accessible name) to the design name.
void nameControl(QWidget* control, const QString& designName, NameSource source);

// A label with its design name, text and place.
QLabel* makeLabel(QWidget* parent, const QString& designName, const QString& text,
                  const QRect& place);

// The designed Song face at a character height in pixels.
QFont songFont(int pixelHeight, bool bold = false);

void setTextColours(QWidget* control, const QColor& text, const QColor& background);

}  // namespace xiaoxi
