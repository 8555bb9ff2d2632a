// What the main window needs from outside itself, gathered so that tests can
// replace each part: message boxes, the desktop, the clocks, the start-up
// version check, the files the program keeps, and the file and print dialogs.
#pragma once

#include <QString>

#include <chrono>
#include <functional>

#include "archive/date_text.h"
#include "shell/picture_printing.h"
#include "update/version_check.h"

class QImage;
class QWidget;

namespace xiaoxi {

class Desktop;
class Prompts;

// The local date and time, read once per logged answer.
using Clock = std::function<LocalDateTime()>;

// A clock that only moves forward, for the time a timed test takes.
using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

// The start-up version check with the program's own addresses.
using VersionCheck = std::function<VersionCheckOutcome(VersionCheckActions&)>;

// Asks where to save a file: the chosen path, or empty when the user cancelled.
// suggestedName is where the dialog starts; filter as QFileDialog takes it,
// and a name typed without a suffix gets the filter's first.
using SaveFileChooser = std::function<QString(QWidget* parent, const QString& caption,
                                              const QString& suggestedName, const QString& filter)>;

// Prints a picture on one page, once the user has agreed in the print
// dialog; whether it was printed, cancelled or failed.
using PicturePrinter = std::function<PrintOutcome(QWidget* parent, const QImage& picture)>;

// chooser, except that the archive itself counts as no choice, after a
// message: a picture or a PDF saved over it would replace every record.
SaveFileChooser refusingArchive(SaveFileChooser chooser, QString archivePath, Prompts& prompts);

LocalDateTime readLocalClock();
VersionCheckOutcome checkBuiltInVersionPage(VersionCheckActions& actions);
QString chooseSaveFileByDialog(QWidget* parent, const QString& caption,
                               const QString& suggestedName, const QString& filter);

struct ShellServices {
    Prompts& prompts;
    Desktop& desktop;
    Clock clock = readLocalClock;
    SteadyClock steadyClock = [] { return std::chrono::steady_clock::now(); };
    VersionCheck versionCheck = checkBuiltInVersionPage;
    // The archive file and the help file.
    QString archivePath;
    QString helpPath;
    SaveFileChooser chooseSaveFile = chooseSaveFileByDialog;
    PicturePrinter printPicture = printPictureByDialog;
};

}  // namespace xiaoxi
