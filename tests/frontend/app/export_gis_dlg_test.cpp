// File > Export GIS...: the dialog starts from the fields last exported,
// keeps them on OK, shows a mistake and stays open, and the command writes
// the file the dialog names from the document's grid.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "assembled_window.h"
#include "frontend/app/dialogs/export_gis_dlg.h"
#include "frontend/model/model_commands.h"

namespace wysk {
namespace {

// Looks a field up by its object name, so the dialog has to keep the names fileName, originX,
// originY and crs for these tests to reach its inputs.
QLineEdit& edit(QDialog& dialog, const char* name) {
    auto* found = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Replaces all four texts, so an empty argument clears whatever the dialog loaded from its
// settings instead of leaving it in place.
void fill(QDialog& dialog, const char* file, const char* x, const char* y, const char* crs) {
    edit(dialog, "fileName").setText(QString::fromLatin1(file));
    edit(dialog, "originX").setText(QString::fromLatin1(x));
    edit(dialog, "originY").setText(QString::fromLatin1(y));
    edit(dialog, "crs").setText(QString::fromLatin1(crs));
}

TEST(ExportGisDialog, StartsFromTheLastExportAndKeepsTheFieldsOnOk) {
    QTemporaryDir scratch;
    // The settings live in an INI file inside the scratch directory, apart from the user's own.
    // The directory is declared first and so destroyed last, after the settings have written
    // themselves out.
    QSettings settings(scratch.filePath(QStringLiteral("profile.ini")), QSettings::IniFormat);
    {
        // The inner scope destroys this dialog before the next one is built. The settings object
        // is the only thing the two share, so it must be what carries the fields across.
        CExportGisDlg fresh(settings, nullptr);
        EXPECT_EQ(edit(fresh, "fileName").text(), QStringLiteral("plume.tif"));
        EXPECT_TRUE(edit(fresh, "crs").text().isEmpty());
        // The blanks around the two numbers are deliberate: " 512000.5" must be read as 512000.5,
        // and the second dialog must show it again without the blank.
        fill(fresh, "site.gpkg", " 512000.5", "4100000 ", "EPSG:32632");
        fresh.accept();
        EXPECT_EQ(fresh.result(), QDialog::Accepted);
        // The file's extension selects the output: "site.gpkg" fills the contours path and leaves
        // the geotiff member unset.
        EXPECT_EQ(fresh.request().contours, std::optional<std::string>("site.gpkg"));
        EXPECT_FALSE(fresh.request().geotiff);
        EXPECT_EQ(fresh.request().placement.originX, 512000.5);
        EXPECT_EQ(fresh.request().placement.originY, 4100000.0);
        EXPECT_EQ(fresh.request().placement.crs, "EPSG:32632");
    }
    CExportGisDlg again(settings, nullptr);
    EXPECT_EQ(edit(again, "fileName").text(), QStringLiteral("site.gpkg"));
    EXPECT_EQ(edit(again, "originX").text(), QStringLiteral("512000.5"));
    EXPECT_EQ(edit(again, "originY").text(), QStringLiteral("4100000"));
    EXPECT_EQ(edit(again, "crs").text(), QStringLiteral("EPSG:32632"));
}

TEST(ExportGisDialog, AMistakeIsShownAndNothingIsKept) {
    QTemporaryDir scratch;
    QSettings settings(scratch.filePath(QStringLiteral("profile.ini")), QSettings::IniFormat);
    struct Case {
        const char* file;
        const char* x;
        const char* crs;
        const char* shown;
    };
    // Each row spoils one field and leaves the rest acceptable or blank. The last row gets as far
    // as the coordinate system with both origins empty, so a blank origin is not itself reported.
    const Case cases[] = {
        {"plume.png", "", "", "not \".png\""},
        {"plume.tif", "east", "", "Origin X0 must be a number"},
        {"plume.tif", "", "EPSG:99999", "EPSG:99999 is not a coordinate reference system"},
    };
    for (const Case& c : cases) {
        CExportGisDlg dialog(settings, nullptr);
        fill(dialog, c.file, c.x, "", c.crs);
        dialog.accept();
        // A dialog that was never closed has the result 0, which is Rejected, so this holds only
        // while accept() has refused to close it.
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.file;
        const auto* problem = dialog.findChild<QLabel*>(QStringLiteral("problem"));
        ASSERT_NE(problem, nullptr);
        EXPECT_TRUE(problem->text().contains(QString::fromLatin1(c.shown))) << c.shown;
        // The cases share one settings object, so a name stored by an earlier refused case would
        // show up here too.
        EXPECT_FALSE(settings.contains(QStringLiteral("GIS Export/FileName"))) << c.file;
    }
}

TEST(ExportGisCommand, WritesTheFileTheDialogNamesFromTheDocumentsGrid) {
    AssembledWindow window;
    // The model is run directly on the document's state first, so that there is a grid to export.
    runDomenicoRobinsModel(window.app().doc().state());
    const std::string path = window.directory() + "/plume.tif";
    // The timer has to be queued before the command, because the modal dialog blocks onExportGis()
    // until it closes. The callback then runs inside the dialog's own event loop, while path is
    // still alive.
    QTimer::singleShot(0, [&path] {
        auto* dialog = qobject_cast<CExportGisDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        fill(*dialog, path.c_str(), "500000", "4200000", "EPSG:32633");
        dialog->accept();
    });
    window.app().onExportGis();
    QFile written(QString::fromStdString(path));
    // Stops here if the file is absent, since the byte checks below need something to read.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A little-endian TIFF: "II", then 42 (or 43 for BigTIFF).
    const QByteArray head = written.read(4);
    EXPECT_EQ(head.left(2), QByteArray("II"));
    EXPECT_EQ(static_cast<unsigned char>(head.at(2)), 42u);
    EXPECT_TRUE(window.prompts().warnings.empty());
}

} // namespace
} // namespace wysk
