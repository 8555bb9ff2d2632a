#include "shell/run_program.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

#include "shell/desktop.h"
#include "shell/main_window.h"
#include "shell/message_box_prompts.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

namespace {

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

// Nothing is saved or asked: the window, its grids and the current question go.
void shutDown(std::unique_ptr<MainWindow>& window) {
    window.reset();
}

}  // namespace

int runProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QTranslator translator;
    loadStandardDialogTexts(app, translator);
    substituteSongFace();

    MessageBoxPrompts prompts;
    SystemDesktop desktop;
    auto window = std::make_unique<MainWindow>(ShellServices{
        .prompts = prompts, .desktop = desktop, .programFolder = app.applicationDirPath()});
    window->initMainWindow();
    window->layoutMainWindow();
    window->show();
    const int exitCode = app.exec();
    shutDown(window);
    return exitCode;
}

}  // namespace xiaoxi
