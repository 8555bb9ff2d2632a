// The small window "练习卷": a worksheet of questions made with the main
// window's settings or taken from the wrong-answer notebook, saved as a PDF
// file or printed, with or without its answer key.
#pragma once

#include <QDialog>

#include <optional>
#include <vector>

#include "archive/notebook.h"
#include "engine/exercise_settings.h"
#include "engine/random_generator.h"
#include "shell/shell_services.h"
#include "shell/worksheet_document.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace xiaoxi {

class Prompts;

class WorksheetWindow : public QDialog {
    Q_OBJECT

public:
    struct Sources {
        const ExerciseSettings& settings;
        RandomGenerator& random;
        // The notebook's entries, the longest wrong first; empty when the
        // notebook is empty or could not be read.
        std::vector<NotebookEntry> notebook;
    };

    // Without a chooser the user picks the file in a save dialog.
    WorksheetWindow(QWidget* parent, Sources sources, Prompts& prompts,
                    SaveFileChooser choosePdfPath);

    // A worksheet as now chosen, with questions made afresh; nothing when the
    // settings make none, and the user has been told why.
    std::optional<WorksheetDocument> makeDocument();

private:
    void saveAsPdf();
    void showPrintPreview();

    Sources sources_;
    Prompts& prompts_;
    // Asks where the PDF goes, offering the title as its name.
    SaveFileChooser choosePdfPath_;
    QSpinBox* questionCount_ = nullptr;
    QSpinBox* columns_ = nullptr;
    QLineEdit* title_ = nullptr;
    QCheckBox* answerPages_ = nullptr;
    QRadioButton* fromSettings_ = nullptr;
    QRadioButton* fromNotebook_ = nullptr;
};

}  // namespace xiaoxi
