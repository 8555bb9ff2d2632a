// The toolbar's 16 x 16 icons, drawn by the program so that it needs no icon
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

}  // namespace xiaoxi::toolbar_icons
