#pragma once
// "Export GIS": the file to write (a GeoTIFF of the grid, or contour layers,
// by the extension), the map origin X0, Y0 added to the model's coordinates
// and the coordinate reference system. The fields start from what was last
// exported, kept in the profile settings ("GIS Export" section). OK checks
// the fields; a mistake is shown in the dialog, which stays open.

#include <QDialog>

#include "frontend/gis/gis_export.h"

class QLabel;
class QLineEdit;
class QSettings;

namespace wysk {

class CExportGisDlg : public QDialog {
    Q_OBJECT
public:
    CExportGisDlg(QSettings& settings, QWidget* parent);

    // The export asked for; valid once the dialog closed with OK.
    const GisExportRequest& request() const { return request_; }

    // OK: checks the fields; when they ask for an export, stores them in the
    // settings and closes, otherwise shows why and stays open.
    void accept() override;

private:
    void browse();

    QSettings& settings_;
    QLineEdit* fileName_;
    QLineEdit* originX_;
    QLineEdit* originY_;
    QLineEdit* crs_;
    QLabel* problem_;
    GisExportRequest request_;
};

} // namespace wysk
