/*
 * A dialog that turns the chosen count, columns, title, answer-page choice and question source
 * into a printable worksheet. keptSheet makes the questions only when first needed and caches them
 * in made_. forgetSheet drops them on a count change, a source switch or a request for new
 * questions. Each save or preview builds a WorksheetDocument from the cached questions plus the
 * current title, columns and answer choice, then hands it to the PDF writer or the print preview.
 */
#include "shell/worksheet_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "engine/worksheet.h"
#include "shell/control_design.h"
#include "shell/prompts.h"
#include "shell/ui_texts.h"
#include "shell/worksheet_texts.h"

namespace xiaoxi {

namespace {

constexpr int fewestQuestions = 20;
constexpr int mostQuestions = 200;
constexpr int usualQuestions = 50;
constexpr int fewestColumns = 2;
constexpr int mostColumns = 4;
constexpr int usualColumns = 3;
const QString pdfSuffix = QStringLiteral("pdf");

// The range is set first because setValue clamps to the current range, which starts as 0 to 99.
QSpinBox* makeSpinBox(QWidget* parent, int lowest, int highest, int value) {
    auto* box = new QSpinBox(parent);
    box->setRange(lowest, highest);
    box->setValue(value);
    return box;
}

}  // namespace

WorksheetWindow::WorksheetWindow(QWidget* parent, Sources sources, Prompts& prompts,
                                 SaveFileChooser choosePdfPath)
    : QDialog(parent),
      sources_(std::move(sources)),
      prompts_(prompts),
      choosePdfPath_(std::move(choosePdfPath)) {
    setWindowTitle(texts::worksheetWindowTitle);
    setObjectName(QStringLiteral("练习卷窗口"));

    questionCount_ = makeSpinBox(this, fewestQuestions, mostQuestions, usualQuestions);
    nameControl(questionCount_, QStringLiteral("编辑框题数"), texts::sheetQuestionCountName);
    // A count typed digit by digit is one change, not one per digit.
    questionCount_->setKeyboardTracking(false);
    columns_ = makeSpinBox(this, fewestColumns, mostColumns, usualColumns);
    nameControl(columns_, QStringLiteral("编辑框列数"), texts::sheetColumns);
    title_ = new QLineEdit(texts::sheetDefaultTitle, this);
    nameControl(title_, QStringLiteral("编辑框标题"), texts::sheetTitle);
    answerPages_ = new QCheckBox(texts::sheetAnswerPages, this);
    nameControl(answerPages_, QStringLiteral("选择框答案页"));
    answerPages_->setChecked(true);

    fromSettings_ = new QRadioButton(texts::sheetFromSettings, this);
    nameControl(fromSettings_, QStringLiteral("单选框按设置"));
    fromSettings_->setChecked(true);
    fromNotebook_ = new QRadioButton(texts::sheetFromNotebook, this);
    nameControl(fromNotebook_, QStringLiteral("单选框错题本"));
    // With an empty notebook its choice stays off, and the tooltip says why.
    if (sources_.notebook.empty()) {
        fromNotebook_->setEnabled(false);
        fromNotebook_->setToolTip(texts::notebookEmpty);
    }
    auto* source = new QVBoxLayout;
    source->addWidget(fromSettings_);
    source->addWidget(fromNotebook_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(texts::sheetSavePdf, QDialogButtonBox::ActionRole);
    nameControl(save, QStringLiteral("按钮保存PDF"));
    // Enter in any field saves.
    save->setDefault(true);
    QPushButton* preview =
        buttons->addButton(texts::sheetPrintPreview, QDialogButtonBox::ActionRole);
    nameControl(preview, QStringLiteral("按钮打印预览"));
    newQuestions_ = buttons->addButton(texts::sheetNewQuestions, QDialogButtonBox::ActionRole);
    nameControl(newQuestions_, QStringLiteral("按钮换一批题"));
    QPushButton* close = buttons->addButton(texts::sheetClose, QDialogButtonBox::RejectRole);
    nameControl(close, QStringLiteral("按钮关闭"));

    connect(save, &QPushButton::clicked, this, &WorksheetWindow::saveAsPdf);
    connect(preview, &QPushButton::clicked, this, &WorksheetWindow::showPrintPreview);
    connect(newQuestions_, &QPushButton::clicked, this, &WorksheetWindow::makeNewQuestions);
    // The close button has RejectRole, so its click arrives as rejected and closes the dialog
    // through reject().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Only the count invalidates the questions; columns, title and answer pages only shape the
    // document, so the same questions survive changes to them.
    connect(questionCount_, &QSpinBox::valueChanged, this, &WorksheetWindow::forgetSheet);
    // One of the two radio buttons turns off whenever the other turns on.
    connect(fromNotebook_, &QRadioButton::toggled, this, [this](bool fromNotebook) {
        // The notebook's questions come in its own order, the same each time.
        newQuestions_->setEnabled(!fromNotebook);
        // This runs on both turns of the notebook button, so switching the source either way drops
        // the cached questions.
        forgetSheet();
    });

    auto* form = new QFormLayout(this);
    form->addRow(texts::sheetQuestionCount, questionCount_);
    form->addRow(texts::sheetColumns, columns_);
    form->addRow(texts::sheetTitle, title_);
    form->addRow(QString(), answerPages_);
    form->addRow(texts::sheetSource, source);
    form->addRow(buttons);
}

void WorksheetWindow::forgetSheet() {
    made_.reset();
}

// The sheet is made only when made_ is empty; the returned reference stays valid until the next
// forgetSheet.
const WorksheetMaking& WorksheetWindow::keptSheet() {
    if (!made_) {
        // Tight settings may take a while to give every question.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        made_ = makeSheet();
        QGuiApplication::restoreOverrideCursor();
    }
    return *made_;
}

// From settings, makeWorksheet draws questions with the shared random source. From the notebook,
// each entry's question and expected answer are copied in notebook order for worksheetFrom.
WorksheetMaking WorksheetWindow::makeSheet() const {
    const int count = questionCount_->value();
    if (!fromNotebook_->isChecked()) {
        return makeWorksheet(sources_.settings, sources_.random, count);
    }
    std::vector<PastQuestion> past;
    past.reserve(sources_.notebook.size());
    for (const NotebookEntry& entry : sources_.notebook) {
        past.push_back({entry.question, entry.expectedAnswer});
    }
    return {worksheetFrom(past, count), false, std::nullopt};
}

// False, after showing the failure text, when no sheet could be made. toldUsedUpAt_ keeps the item
// count already reported: asking twice for a sheet cut to 37 questions informs once, and a new
// batch of another size informs again.
bool WorksheetWindow::tellAboutSheet() {
    const WorksheetMaking& sheet = keptSheet();
    if (sheet.failure) {
        prompts_.inform(QString::fromStdString(*sheet.failure));
        return false;
    }
    const std::size_t made = sheet.sheet.items.size();
    if (sheet.usedUp && toldUsedUpAt_ != made) {
        toldUsedUpAt_ = made;
        prompts_.inform(texts::sheetQuestionsUsedUp.arg(made));
    }
    return true;
}

// tellAboutSheet has gone through keptSheet, so made_ holds a sheet here. The document takes the
// options as they stand at this call.
std::optional<WorksheetDocument> WorksheetWindow::keptDocument() {
    if (!tellAboutSheet()) {
        return std::nullopt;
    }
    return WorksheetDocument(made_->sheet,
                             {title_->text(), columns_->value(), answerPages_->isChecked()});
}

// Makes the batch at once, so a failure or used-up message comes with the button press rather than
// at saving.
void WorksheetWindow::makeNewQuestions() {
    forgetSheet();
    tellAboutSheet();
}

void WorksheetWindow::saveAsPdf() {
    const std::optional<WorksheetDocument> document = keptDocument();
    if (!document) {
        return;
    }
    // An empty title falls back to the default title for the suggested file name.
    const QString suggested = title_->text().isEmpty() ? texts::sheetDefaultTitle : title_->text();
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString path = choosePdfPath_(
        this, texts::sheetPdfDialogTitle,
        documents.filePath(suggested + QLatin1Char('.') + pdfSuffix), texts::sheetPdfFilter);
    // An empty path means the user cancelled the choice.
    if (path.isEmpty()) {
        return;
    }
    // On failure, writeWorksheetPdf leaves any existing file as it was.
    if (!writeWorksheetPdf(*document, path)) {
        prompts_.inform(texts::sheetNotSaved.arg(path));
    }
}

void WorksheetWindow::showPrintPreview() {
    const std::optional<WorksheetDocument> document = keptDocument();
    if (!document) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document->title());
    useWorksheetPage(printer);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("打印预览窗口"));
    // The lambda holds document by reference; this works because exec() blocks until the preview
    // closes, before document goes out of scope.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&document](QPrinter* target) { document->paint(*target); });
    preview.exec();
}

}  // namespace xiaoxi
