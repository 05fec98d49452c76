/*
 * Lets the user edit a request for concentrations over time as texts and turns them back into a
 * request on OK. The constructor takes the texts from textsOf and fills the widgets; accept hands
 * the current texts to readSeriesRequest, which decides whether they form a request. request_
 * starts as the caller's request and is replaced only when that reading succeeds, so Cancel leaves
 * it unchanged.
 */
#include "frontend/app/dialogs/series_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "frontend/app/qt_text.h"

namespace wysk {

namespace {

// The object name lets a widget be found with findChild.
QLineEdit* namedEdit(const char* name, const std::string& text, QWidget* parent) {
    auto* edit = new QLineEdit(qtText(text), parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

std::string textOf(const QLineEdit* edit) {
    return edit->text().toStdString();
}

} // namespace

CSeriesDlg::CSeriesDlg(const SeriesRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
    setWindowTitle(QStringLiteral("Concentration over time at wells"));
    const SeriesRequestTexts texts = textsOf(request);
    start_ = namedEdit("startTime", texts.start, this);
    end_ = namedEdit("endTime", texts.end, this);
    count_ = namedEdit("timeCount", texts.count, this);
    limit_ = namedEdit("limit", texts.limit, this);
    limit_->setPlaceholderText(QStringLiteral("none"));
    limit_->setToolTip(QStringLiteral(
        "A concentration (a drinking-water standard, say): the first time each well reaches "
        "it is shown in a table and written to the report"));
    wellsFile_ = namedEdit("wellsFile", texts.wellsFile, this);
    wellsFile_->setPlaceholderText(QStringLiteral("the measured points"));
    wellsFile_->setToolTip(QStringLiteral(
        "A CSV file of wells (x, y, z, concentration; optionally the well name and the sampling "
        "time); empty: the measured points of the project"));
    logAxis_ = new QCheckBox(QStringLiteral("Logarithmic concentration axis"), this);
    logAxis_->setObjectName(QStringLiteral("logAxis"));
    logAxis_->setChecked(texts.logAxis);

    // Wide enough for a path and the placeholder texts.
    for (QLineEdit* edit : {start_, end_, count_, limit_, wellsFile_}) {
        // Sized by the longer placeholder, with some room to spare, and applied to all five edits
        // so that they match.
        edit->setMinimumWidth(
            fontMetrics().horizontalAdvance(QStringLiteral("the measured points")) + 24);
    }
    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    connect(browse, &QPushButton::clicked, this, &CSeriesDlg::browseWells);
    auto* wellsRow = new QHBoxLayout;
    // The stretch of 1 gives spare width to the path, while the button keeps its size.
    wellsRow->addWidget(wellsFile_, 1);
    wellsRow->addWidget(browse);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Start time"), start_);
    form->addRow(QStringLiteral("End time"), end_);
    form->addRow(QStringLiteral("Number of times"), count_);
    form->addRow(QStringLiteral("Limit"), limit_);
    form->addRow(QStringLiteral("Wells file"), wellsRow);
    form->addRow(logAxis_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSeriesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSeriesDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CSeriesDlg::accept() {
    // The texts are passed by position in the order start, end, count, limit, wells file. As all
    // five are strings, swapping two would still compile.
    const Result<SeriesRequest> read =
        readSeriesRequest({textOf(start_), textOf(end_), textOf(count_), textOf(limit_),
                           textOf(wellsFile_), logAxis_->isChecked()});
    if (!read) {
        // The dialog stays open with the texts as typed, so the user can correct them.
        QMessageBox::warning(this, programName(), qtText(read.message()));
        return;
    }
    request_ = *read;
    QDialog::accept();
}

void CSeriesDlg::browseWells() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Wells file"), wellsFile_->text(),
                                     QStringLiteral("CSV Files (*.csv);;All Files (*)"));
    // The path is empty when the file dialog was cancelled. Copying it would erase the name in the
    // field, and an empty field means the measured points of the project.
    if (!path.isEmpty()) {
        wellsFile_->setText(path);
    }
}

} // namespace wysk
