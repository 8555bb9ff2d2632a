#include "shell/run_program.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTranslator>

#include <memory>

#include "shell/desktop.h"
#include "shell/main_window.h"
#include "shell/message_box_prompts.h"
#include "shell/program_files.h"
#include "shell/single_instance.h"
#include "shell/toolbar_icons.h"
#include "shell/ui_texts.h"
#include "shell/window_front.h"

namespace xiaoxi {

namespace {

Q_LOGGING_CATEGORY(startLog, "xiaoxi.start", QtWarningMsg)

// The user's data folder is named after the program alone (~/.local/share/xiaoxi-math),
// like the share folder that holds its help file.
const QString applicationName = programShareName;
// The desktop entry's id, so that the desktop matches the window to its entry and icon.
const QString desktopEntryId = QStringLiteral("cn.xiaoxi_math.XiaoxiMath");

// The designed face is a Song face; map it to the CJK Song face Debian installs.
void substituteSongFace() {
    QFont::insertSubstitution(texts::songFace, QStringLiteral("Noto Serif CJK SC"));
}

void loadStandardDialogTexts(QApplication& app, QTranslator& translator) {
    if (translator.load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&translator);
    }
}

// The window offered to save its answers when it was closed; what is left goes now.
void shutDown(std::unique_ptr<MainWindow>& window) {
    window.reset();
}

}  // namespace

int runProgram(int argc, char** argv) {
    QCoreApplication::setApplicationName(applicationName);
    QGuiApplication::setDesktopFileName(desktopEntryId);
    QApplication app(argc, argv);
    app.setWindowIcon(toolbar_icons::programIcon());

    const ProgramFiles files =
        findProgramFiles(app.applicationDirPath(),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    SingleInstance instance(files.archivePath,
                            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    switch (instance.claim()) {
        case SingleInstance::Claim::First:
            break;
        case SingleInstance::Claim::AnotherRunning:
            return 0;
        case SingleInstance::Claim::Unreachable:
            qCWarning(startLog) << "The program already runs for" << files.archivePath
                                << "but could not be asked to come to the front";
            return 1;
        case SingleInstance::Claim::Unguarded:
            qCWarning(startLog) << "No lock for" << files.archivePath
                                << "; a second start will open a second window";
            break;
    }
    if (prepareArchive(files) == ArchivePreparation::Failed) {
        qCWarning(startLog) << "The empty archive could not be made:" << files.archivePath;
    }

    QTranslator translator;
    loadStandardDialogTexts(app, translator);
    substituteSongFace();

    MessageBoxPrompts prompts;
    SystemDesktop desktop;
    auto window = std::make_unique<MainWindow>(ShellServices{.prompts = prompts,
                                                             .desktop = desktop,
                                                             .archivePath = files.archivePath,
                                                             .helpPath = files.helpPath});
    QObject::connect(&instance, &SingleInstance::activationRequested, window.get(),
                     [&window] { bringWindowToFront(*window); });
    window->initMainWindow();
    window->layoutMainWindow();
    window->show();
    const int exitCode = app.exec();
    shutDown(window);
    return exitCode;
}

}  // namespace xiaoxi
