// The toolbar's icons and the program's own icon. They are SVG files compiled
// into the program, so they stay sharp at any display scale and need no icon
// theme at run time.
#pragma once

#include <QIcon>

namespace xiaoxi::toolbar_icons {

QIcon search();
QIcon save();
QIcon positiveOnly();
QIcon integerOnly();
QIcon showCorrectAnswer();
QIcon mixedOff();
QIcon mixedOn();
QIcon fillInBlank();
QIcon correctWrongAnswers();
QIcon deleteRow();
QIcon clearTable();
QIcon clearArchive();
QIcon help();
QIcon notebook();
QIcon timedTest();
QIcon statistics();
QIcon questionSettings();
QIcon worksheet();
QIcon exportGrid();
QIcon exportArchive();

// The window's icon; the same file is installed into the desktop's icon theme.
QIcon programIcon();

}  // namespace xiaoxi::toolbar_icons
