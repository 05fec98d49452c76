/*
 * Asks for the target file, origin and coordinate system of a GIS export. The edits start with the
 * texts remembered in QSettings. On OK, accept passes them to gisExportRequest and either shows
 * its refusal or keeps the finished request, remembers the texts and closes. A refused or
 * cancelled dialog writes no settings.
 */
#include "frontend/app/dialogs/export_gis_dlg.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "frontend/app/qt_text.h"
#include "frontend/gis/gis_export_fields.h"

namespace wysk {

namespace {

// The constructor reads and accept writes under these same keys; renaming one drops the text users
// have stored under it.
const QString kFileName = QStringLiteral("GIS Export/FileName");
const QString kOriginX = QStringLiteral("GIS Export/OriginX");
const QString kOriginY = QStringLiteral("GIS Export/OriginY");
const QString kCrs = QStringLiteral("GIS Export/CRS");

// The parent owns the edit, and the object name lets it be found from outside with findChild.
QLineEdit* field(const QString& name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

CExportGisDlg::CExportGisDlg(QSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowTitle(QStringLiteral("Export GIS"));
    // Only the file name has a default for the first use; the other edits start empty.
    fileName_ = field(QStringLiteral("fileName"),
                      settings.value(kFileName, QStringLiteral("plume.tif")).toString(), this);
    originX_ = field(QStringLiteral("originX"), settings.value(kOriginX).toString(), this);
    originY_ = field(QStringLiteral("originY"), settings.value(kOriginY).toString(), this);
    crs_ = field(QStringLiteral("crs"), settings.value(kCrs).toString(), this);
    // A placeholder is only displayed. An edit left empty hands an empty text, not "0", to
    // gisExportRequest.
    originX_->setPlaceholderText(QStringLiteral("0"));
    originY_->setPlaceholderText(QStringLiteral("0"));
    crs_->setPlaceholderText(QStringLiteral("EPSG:32633"));
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #a00000"));

    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    connect(browse, &QPushButton::clicked, this, &CExportGisDlg::browse);
    auto* fileRow = new QHBoxLayout;
    // The stretch of 1 gives the spare width to the name and leaves the button at its own size.
    fileRow->addWidget(fileName_, 1);
    fileRow->addWidget(browse);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("File name"), fileRow);
    form->addRow(QString(), new QLabel(QStringLiteral("GeoTIFF grid: .tif  Contour lines and "
                                                      "bands: .geojson .gpkg .shp"),
                                       this));
    form->addRow(QStringLiteral("Origin X0"), originX_);
    form->addRow(QStringLiteral("Origin Y0"), originY_);
    form->addRow(QStringLiteral("CRS"), crs_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CExportGisDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CExportGisDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
}

void CExportGisDlg::accept() {
    // The file name is converted to the encoding the platform uses for file names, while
    // toStdString makes the other texts UTF-8.
    const GisExportFields fields{QFile::encodeName(fileName_->text()).toStdString(),
                                 originX_->text().toStdString(), originY_->text().toStdString(),
                                 crs_->text().toStdString()};
    Result<GisExportRequest> request = gisExportRequest(fields);
    if (!request) {
        // Returning without QDialog::accept keeps the dialog open with the entries as typed, so
        // the user can correct them.
        problem_->setText(qtText(request.message()));
        return;
    }
    // Reached only with a valid request, so settings never receive a refused entry. The request is
    // stored before the dialog closes, ready for whoever waits for the accepted result.
    request_ = std::move(request.value());
    settings_.setValue(kFileName, fileName_->text().trimmed());
    settings_.setValue(kOriginX, originX_->text().trimmed());
    settings_.setValue(kOriginY, originY_->text().trimmed());
    settings_.setValue(kCrs, crs_->text().trimmed());
    QDialog::accept();
}

void CExportGisDlg::browse() {
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export GIS"), fileName_->text(),
        QStringLiteral("GeoTIFF grid (*.tif *.tiff);;GeoJSON contours (*.geojson);;"
                       "GeoPackage contours (*.gpkg);;Shapefile contours (*.shp)"));
    // Cancelling the file dialog returns an empty string; the name already in the edit then stays.
    if (!chosen.isEmpty()) {
        fileName_->setText(chosen);
    }
}

} // namespace wysk
