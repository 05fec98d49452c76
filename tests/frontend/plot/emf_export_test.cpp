// The exported metafile read back as other programs read it, and the
// exports' failures.
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "emf_reading.h"
#include "file_contents.h"
#include "frontend/model/project_state.h"
#include "frontend/model/status_assertions.h"
#include "frontend/plot/emf_reader.h"
#include "frontend/plot/picture_export.h"
#include "frontend/plot/view_draw.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"
#include "metafile_bytes.h"
#include "plot_fixtures.h"

namespace wysk {
namespace {

using velmor_testing::fileContents;

constexpr Size kPage{850, 1100};

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class EmfExport : public ::testing::Test {
protected:
    std::string pathOf(const std::string& name) const {
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }
    // The same picture exported as PNG and as EMF.
    void exportBoth(ProjectState& state, const std::string& name) {
        ASSERT_TRUE(succeeded(exportPicture(state, kPage, pathOf(name + ".png"), kPage)));
        ASSERT_TRUE(succeeded(exportPicture(state, kPage, pathOf(name + ".emf"), kPage)));
    }
    QTemporaryDir dir_;
};

TEST_F(EmfExport, MetafileLooksLikeThePngOfTheSamePicture) {
    struct Case {
        const char* name;
        int displayMode;
        // libemf2svg sets turned text about a character height too low, so
        // the contour labels of the line display land beside their gaps,
        // and the comparison plot's turned axis title beside its place;
        // that plot is mostly text and thin lines.
        double allowed;
    };
    for (const Case c :
         {Case{"colorcontour", kDisplayColorContour, 0.06},
          Case{"colormap", kDisplayColorMap, 0.06}, Case{"contour", kDisplayContourLines, 0.15},
          Case{"comparison", kDisplayComparison, 0.10}}) {
        ProjectState state = testing::startUpWithPlume();
        state.displayMode = c.displayMode;
        // The start-up wells, computed a tenth low.
        state.hasComparison = 1;
        for (int i = 0; i < state.measuredCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            state.calculatedC[k] = 0.9F * state.measuredC[k];
        }
        exportBoth(state, c.name);
        const QImage png(QString::fromStdString(pathOf(std::string(c.name) + ".png")));
        const QImage emf =
            testing::emfPicture(fileContents(pathOf(std::string(c.name) + ".emf")), kPage);
        ASSERT_FALSE(emf.isNull()) << c.name;
        const double share = testing::differingBlocks(png, emf, 48);
        EXPECT_LT(share, c.allowed) << c.name << ": " << share * 100 << " % of the blocks differ";
        // The same picture moved by four pixels is told apart.
        const QImage moved = emf.copy(4, 0, emf.width(), emf.height());
        EXPECT_GT(testing::differingBlocks(png, moved, 48), 2 * c.allowed) << c.name;
    }
}

TEST_F(EmfExport, BitmapBackdropShowsThroughWhereTheMetafileOverItPaintsNothing) {
    ProjectState state = testing::startUpWithPlume();
    // Only the frame over the pictures.
    state.hasResults = 0;
    // A green bitmap over the left half of the grid window, under a
    // metafile over all of it that paints one blue rectangle (outlined in
    // black) from a tenth to four tenths across and from one to six tenths
    // down the picture: upside down on the map, from four to nine tenths
    // down the frame.
    const Bitmap green{1, 1, {rgb(0, 200, 0)}};
    state.bitmapXMin = state.metafileXMin = state.xMin;
    state.bitmapXMax = (state.xMin + state.xMax) / 2;
    state.metafileXMax = state.xMax;
    state.bitmapYMin = state.metafileYMin = state.yMin;
    state.bitmapYMax = state.metafileYMax = state.yMax;
    const Result<std::string> svg =
        readEmf(testing::metafileBytes(200, 100, {20, 10, 80, 60, 0xff0000}));
    ASSERT_TRUE(succeeded(svg));
    const BackdropPictures backdrops{&green, &*svg, nullptr};
    for (const char* ext : {".png", ".emf"}) {
        ASSERT_TRUE(succeeded(exportPicture(state, kPage, pathOf(std::string("both") + ext), kPage,
                                            nullptr, 1.0, backdrops)));
    }
    const std::string file = fileContents(pathOf("both.emf"));
    const QImage emf = testing::emfPicture(file, kPage);
    const QImage png(QString::fromStdString(pathOf("both.png")));
    ASSERT_FALSE(emf.isNull());

    ViewLayout layout;
    ViewFonts fonts;
    initializeView(state, kPage, layout, fonts);
    layOutDrawing(layout, state);
    const Rect f = layout.plotFrame;
    struct Sample {
        const char* name;
        double across;
        double down;
        Color color;
    };
    for (const Sample& s : {Sample{"bitmap left of the rectangle", 0.05, 0.6, rgb(0, 200, 0)},
                            Sample{"bitmap right of the rectangle", 0.45, 0.6, rgb(0, 200, 0)},
                            Sample{"bitmap above the rectangle", 0.25, 0.25, rgb(0, 200, 0)},
                            Sample{"bitmap below the rectangle", 0.25, 0.95, rgb(0, 200, 0)},
                            Sample{"rectangle over the bitmap", 0.25, 0.75, rgb(0, 0, 255)},
                            Sample{"page beyond both", 0.75, 0.6, kWhite}}) {
        const QPoint at(f.left + static_cast<int>(s.across * (f.right - f.left)),
                        f.top + static_cast<int>(s.down * (f.bottom - f.top)));
        EXPECT_EQ(png.pixel(at) & 0xffffffu, s.color) << s.name << " in the PNG";
        EXPECT_EQ(emf.pixel(at) & 0xffffffu, s.color) << s.name << " in the metafile";
    }
    // The whole frame alike, the rectangle's outline in its place.
    const QRect frame(f.left, f.top, f.right - f.left, f.bottom - f.top);
    const double share = testing::differingBlocks(png.copy(frame), emf.copy(frame), 48);
    EXPECT_LT(share, 0.01) << share * 100 << " % of the blocks differ";
    // Only the painted part of the metafile is a bitmap: less than one
    // byte for each pixel of the frame.
    EXPECT_LT(file.size(), static_cast<std::size_t>(frame.width() * frame.height()));
}

TEST_F(EmfExport, SavedFileIsDescribedSaveAndFramedByThePage) {
    ProjectState state = testing::startUpWithPlume();
    const std::string path = pathOf("map.emf");
    ASSERT_TRUE(succeeded(exportPicture(state, kPage, path, {600, 400})));
    const std::string file = fileContents(path);
    EXPECT_EQ(testing::emfDescriptionText(file), std::string("KESTO\0save\0\0", 12));
    // 100 pixels to the inch without a screen: 600 x 400 pixels are
    // 152.4 x 101.6 mm, in whole hundredths 600 * 215 * 100 / 850 and
    // 400 * 279 * 100 / 1100.
    EXPECT_EQ(testing::emfFrame(file), (Rect{0, 0, 15176, 10145}));
    const Rect bounds = testing::emfBounds(file);
    EXPECT_LE(bounds.right, 599) << "clipped to the client area";
    EXPECT_LE(bounds.bottom, 399);
}

// Converts the file with a program that may be installed; the PNG it makes,
// or a null image.
QImage convertedBy(const QStringList& command, const QString& png) {
    QProcess process;
    process.start(command.front(), command.mid(1));
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        return {};
    }
    return QImage(png);
}

TEST_F(EmfExport, LibreOfficeConvertsTheMetafile) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    ProjectState state = testing::startUpWithPlume();
    exportBoth(state, "office");
    const QString out = dir_.filePath(QStringLiteral("converted"));
    const QImage png =
        convertedBy({soffice, QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                     QStringLiteral("png"), QStringLiteral("--outdir"), out,
                     QString::fromStdString(pathOf("office.emf"))},
                    out + QStringLiteral("/office.png"));
    ASSERT_FALSE(png.isNull());
    // The picture has the blue source of the plume and the frame's black.
    EXPECT_TRUE(png.allGray() == false);
}

TEST_F(EmfExport, InkscapeConvertsTheMetafile) {
    const QString inkscape = QStandardPaths::findExecutable(QStringLiteral("inkscape"));
    if (inkscape.isEmpty()) {
        GTEST_SKIP() << "Inkscape is not installed";
    }
    ProjectState state = testing::startUpWithPlume();
    exportBoth(state, "inkscape");
    const QString png = dir_.filePath(QStringLiteral("inkscape-converted.png"));
    const QImage converted = convertedBy({inkscape, QString::fromStdString(pathOf("inkscape.emf")),
                                          QStringLiteral("--export-type=png"),
                                          QStringLiteral("--export-filename=") + png},
                                         png);
    ASSERT_FALSE(converted.isNull());
    EXPECT_FALSE(converted.allGray());
}

TEST_F(EmfExport, FailedExportsSaySoAndLeaveTheOlderFile) {
    ProjectState state = testing::startUpWithPlume();
    // A directory in the way of the name: never replaced.
    const std::string directory = pathOf("taken.png");
    std::filesystem::create_directory(directory);
    // A parent that is a regular file: no file can be made under it, not
    // even by root.
    const std::string parentFile = pathOf("plain");
    writeFile(parentFile, "not a directory");
    // An older picture, and an export that cannot be drawn (no memory for
    // a bitmap that large).
    const std::string older = pathOf("older.bmp");
    writeFile(older, "older picture");
    struct Case {
        std::string path;
        Size client;
    };
    for (const std::string ext : {".png", ".bmp", ".svg", ".pdf", ".emf"}) {
        for (const Case& c : {Case{directory, kPage}, Case{parentFile + "/map" + ext, kPage},
                              Case{older, {600000000, 2}}}) {
            const Status status = exportPicture(state, kPage, c.path, c.client);
            ASSERT_FALSE(status.ok()) << c.path;
            EXPECT_EQ(status.message().rfind("Not able to create file.\n", 0), 0u)
                << status.message();
            EXPECT_NE(status.message().find(c.path), std::string::npos) << status.message();
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    EXPECT_EQ(fileContents(older), "older picture");
    // Nothing but the three prepared names is left in the directory.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(dir_.path().toStdString())) {
        ++entries;
    }
    EXPECT_EQ(entries, 3);
}

TEST_F(EmfExport, ExportIntoAReadOnlyDirectoryFailsAndKeepsTheOlderFile) {
    const std::string locked = pathOf("locked");
    std::filesystem::create_directory(locked);
    const std::string older = locked + "/map.emf";
    writeFile(older, "older picture");
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    if (::access(locked.c_str(), W_OK) == 0) {
        ::chmod(locked.c_str(), 0755);
        GTEST_SKIP() << "the directory stays writable for this user (root)";
    }
    ProjectState state = testing::startUpWithPlume();
    for (const std::string name : {"map.emf", "map.png", "map.svg"}) {
        const Status status = exportPicture(state, kPage, locked + "/" + name, kPage);
        EXPECT_EQ(status.message().rfind("Not able to create file.\n", 0), 0u) << status.message();
    }
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(fileContents(older), "older picture");
}

TEST_F(EmfExport, ScaledRasterPicturesKeepTheLayout) {
    ProjectState state = testing::startUpWithPlume();
    const std::string single = pathOf("single.png");
    const std::string twice = pathOf("twice.png");
    ASSERT_TRUE(succeeded(exportPicture(state, kPage, single, kPage)));
    ASSERT_TRUE(succeeded(exportPicture(state, kPage, twice, kPage, nullptr, 2.0)));
    const QImage one(QString::fromStdString(single));
    const QImage two(QString::fromStdString(twice));
    ASSERT_EQ(two.size(), QSize(1700, 2200));
    // The frame's edges (141..709 by 361..739 on the page) and the bands of
    // the map lie at twice their place; a one-pixel line falls on one of
    // the two pixels it covers now.
    const auto darkNear = [&](int x, int y) {
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                if (qGray(two.pixel(2 * x + dx, 2 * y + dy)) < 64) {
                    return true;
                }
            }
        }
        return false;
    };
    for (const QPoint edge :
         {QPoint(141, 550), QPoint(709, 550), QPoint(400, 361), QPoint(400, 739)}) {
        EXPECT_LT(qGray(one.pixel(edge)), 64) << edge.x() << "," << edge.y();
        EXPECT_TRUE(darkNear(edge.x(), edge.y())) << edge.x() << "," << edge.y();
    }
    for (const QPoint inside : {QPoint(160, 550), QPoint(300, 520), QPoint(600, 700)}) {
        EXPECT_EQ(two.pixel(2 * inside.x() + 1, 2 * inside.y() + 1), one.pixel(inside))
            << inside.x() << "," << inside.y();
    }
}

} // namespace
} // namespace wysk
