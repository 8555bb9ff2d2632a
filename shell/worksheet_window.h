// The small window "练习卷": a worksheet of questions made with the main
// window's settings or taken from the wrong-answer notebook, saved as a PDF
// file or printed, with or without its answer key. The questions are made
// once and kept, so that the file, the preview, the printed pages and their
// key all hold the same ones; only another count, another source or 换一批题
// makes them afresh.
#pragma once

#include <QDialog>

#include <cstddef>
#include <optional>
#include <vector>

#include "archive/notebook.h"
#include "engine/exercise_settings.h"
#include "engine/random_generator.h"
#include "shell/shell_services.h"
#include "shell/worksheet_document.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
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

private:
    // The count or the source changed: the next use makes another sheet.
    void forgetSheet();
    // The questions kept for every use, made from the chosen source and count
    // at the first use, so that stepping through counts makes nothing.
    const WorksheetMaking& keptSheet();
    // Questions from the chosen source and count.
    WorksheetMaking makeSheet() const;
    // False when the kept sheet has no questions, once the user has been told
    // why; tells once, too, that 不出重复的题 left the sheet short.
    bool tellAboutSheet();
    // The kept questions as the title, columns and answer page now lay them out.
    std::optional<WorksheetDocument> keptDocument();
    void saveAsPdf();
    void showPrintPreview();
    void makeNewQuestions();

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
    QPushButton* newQuestions_ = nullptr;
    std::optional<WorksheetMaking> made_;
    // The length of the short sheet the user was last told about.
    std::optional<std::size_t> toldUsedUpAt_;
};

}  // namespace xiaoxi
