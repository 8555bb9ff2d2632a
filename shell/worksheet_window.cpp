#include "shell/worksheet_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "engine/worksheet.h"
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

// Tests and automation find a control by its object name; a screen reader
// says its visible text or, for a control without one, its spoken name.
void identify(QWidget* control, const QString& objectName, const QString& spokenName = {}) {
    control->setObjectName(objectName);
    if (!spokenName.isEmpty()) {
        control->setAccessibleName(spokenName);
    }
}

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
    setObjectName(QStringLiteral("worksheetWindow"));

    questionCount_ = makeSpinBox(this, fewestQuestions, mostQuestions, usualQuestions);
    identify(questionCount_, QStringLiteral("questionCountBox"), texts::sheetQuestionCountName);
    columns_ = makeSpinBox(this, fewestColumns, mostColumns, usualColumns);
    identify(columns_, QStringLiteral("columnCountBox"), texts::sheetColumns);
    title_ = new QLineEdit(texts::sheetDefaultTitle, this);
    identify(title_, QStringLiteral("titleBox"), texts::sheetTitle);
    answerPages_ = new QCheckBox(texts::sheetAnswerPages, this);
    identify(answerPages_, QStringLiteral("answerPagesCheck"));
    answerPages_->setChecked(true);

    fromSettings_ = new QRadioButton(texts::sheetFromSettings, this);
    identify(fromSettings_, QStringLiteral("fromSettingsRadio"));
    fromSettings_->setChecked(true);
    fromNotebook_ = new QRadioButton(texts::sheetFromNotebook, this);
    identify(fromNotebook_, QStringLiteral("fromNotebookRadio"));
    if (sources_.notebook.empty()) {
        fromNotebook_->setEnabled(false);
        fromNotebook_->setToolTip(texts::notebookEmpty);
    }
    auto* source = new QVBoxLayout;
    source->addWidget(fromSettings_);
    source->addWidget(fromNotebook_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(texts::sheetSavePdf, QDialogButtonBox::ActionRole);
    identify(save, QStringLiteral("savePdfButton"));
    save->setDefault(true);
    QPushButton* preview =
        buttons->addButton(texts::sheetPrintPreview, QDialogButtonBox::ActionRole);
    identify(preview, QStringLiteral("printPreviewButton"));
    QPushButton* close = buttons->addButton(texts::sheetClose, QDialogButtonBox::RejectRole);
    identify(close, QStringLiteral("closeButton"));
    connect(save, &QPushButton::clicked, this, &WorksheetWindow::saveAsPdf);
    connect(preview, &QPushButton::clicked, this, &WorksheetWindow::showPrintPreview);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(texts::sheetQuestionCount, questionCount_);
    form->addRow(texts::sheetColumns, columns_);
    form->addRow(texts::sheetTitle, title_);
    form->addRow(QString(), answerPages_);
    form->addRow(texts::sheetSource, source);
    form->addRow(buttons);
}

std::optional<WorksheetDocument> WorksheetWindow::makeDocument() {
    const int count = questionCount_->value();
    std::vector<WorksheetItem> items;
    if (fromNotebook_->isChecked()) {
        std::vector<PastQuestion> past;
        past.reserve(sources_.notebook.size());
        for (const NotebookEntry& entry : sources_.notebook) {
            past.push_back({entry.question, entry.expectedAnswer});
        }
        items = worksheetItemsFrom(past, count);
    } else {
        WorksheetMaking made = makeWorksheetItems(sources_.settings, sources_.random, count);
        if (made.failure) {
            prompts_.inform(QString::fromStdString(*made.failure));
            return std::nullopt;
        }
        items = std::move(made.items);
    }
    return WorksheetDocument(std::move(items),
                             {title_->text(), columns_->value(), answerPages_->isChecked()});
}

void WorksheetWindow::saveAsPdf() {
    const std::optional<WorksheetDocument> document = makeDocument();
    if (!document) {
        return;
    }
    const QString suggested = title_->text().isEmpty() ? texts::sheetDefaultTitle : title_->text();
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString path = choosePdfPath_(
        this, texts::sheetPdfDialogTitle,
        documents.filePath(suggested + QLatin1Char('.') + pdfSuffix), texts::sheetPdfFilter);
    if (path.isEmpty()) {
        return;
    }
    if (!writeWorksheetPdf(*document, path)) {
        prompts_.inform(texts::sheetNotSaved.arg(path));
    }
}

void WorksheetWindow::showPrintPreview() {
    const std::optional<WorksheetDocument> document = makeDocument();
    if (!document) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document->title());
    useWorksheetPage(printer);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("printPreview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&document](QPrinter* target) { document->paint(*target); });
    preview.exec();
}

}  // namespace xiaoxi
