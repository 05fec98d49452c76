/*
 * Runs the view's export and copy commands on a shown widget and reads back the bytes they
 * produce, as files, mime data or clipboard contents. The fixture draws a model picture and
 * replaces the view's prompts with a fake that answers from a queue and records what it was asked
 * and warned. A test that wants a file written must queue its path before issuing the command,
 * because an empty queue counts as Cancel. Expected sizes and frames are worked out from the
 * viewport of the same view. The last test leaves the fake aside and drives the real save dialog
 * from a timer.
 */
#include "frontend/app/picture_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "../plot/emf_reading.h"
#include "file_contents.h"
#include "frontend/app/picture_prompts.h"
#include "frontend/app/wysk_doc.h"
#include "frontend/app/wysk_view.h"
#include "frontend/model/model_commands.h"

namespace wysk {
namespace {

using velmor_testing::fileContents;

// Answers at once where the real prompts would open a modal dialog and block the test.
class FakePicturePrompts final : public PicturePrompts {
public:
    std::deque<std::optional<std::string>> paths; // answers in order; none is Cancel
    std::vector<PictureFileKind> asked;
    std::vector<std::string> warnings;

    std::optional<std::string> chooseExportPath(PictureFileKind kind) override {
        asked.push_back(kind);
        // Also keeps front() from being called on an empty deque, which is undefined.
        if (paths.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> path = paths.front();
        paths.pop_front();
        return path;
    }
    void warn(const std::string& message) override { warnings.push_back(message); }
};

// A view showing the color contour of a Domenico-Robins run, its client
// area smaller than the page so that the exports are cut.
class PictureCommands : public ::testing::Test {
protected:
    // The members are declared doc first, then view, so the document exists before the view built
    // on it and is destroyed after it.
    PictureCommands() : doc(nullptr), view(doc) {
        view.resize(700, 500);
        view.show();
        // EXPECT rather than ASSERT, since the return inside ASSERT does not compile in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.onInitialUpdate();
        runDomenicoRobinsModel(doc.state());
        view.onUpdate();
        auto fake = std::make_unique<FakePicturePrompts>();
        // The raw pointer has to be taken before the move, which leaves fake null. The view owns
        // the object from then on, so prompts must not be deleted here.
        prompts = fake.get();
        view.setPicturePrompts(std::move(fake));
    }

    std::string pathOf(const std::string& name) const {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }
    // Measured on the viewport, because the 700 by 500 given to resize covers the whole widget and
    // not just its drawing area.
    Size client() const { return {view.viewport()->width(), view.viewport()->height()}; }
    // Counts the direct entries only, and a subdirectory counts as one.
    int filesInDirectory() const {
        int count = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(dir.path().toStdString())) {
            ++count;
        }
        return count;
    }

    QTemporaryDir dir;
    CWyskDoc doc;
    CWyskView view;
    FakePicturePrompts* prompts = nullptr;
};

TEST_F(PictureCommands, ExportedBitmapIsTheClientAreaFromThePageOriginWhateverTheZoom) {
    // A ".dib" name still gets the bitmap.
    prompts->paths = {pathOf("plain.dib"), pathOf("zoomed.bmp")};
    view.commandExportBitmap();
    // The command and the click change the view between the two exports, so the byte comparison at
    // the end would show any influence of the zoom.
    view.commandZoomIn();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(300, 200));
    view.commandExportBitmap();
    EXPECT_EQ(prompts->asked,
              (std::vector<PictureFileKind>{PictureFileKind::Bitmap, PictureFileKind::Bitmap}));
    EXPECT_TRUE(prompts->warnings.empty());
    const std::string bmp = fileContents(pathOf("plain.dib"));
    // 1078 is 14 bytes of file header, 40 of info header and 256 palette entries of 4 bytes. The
    // check must come before the reads at fixed offsets below.
    ASSERT_GE(bmp.size(), 1078u);
    const Size c = client();
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(testing::emfWord(bmp, 10), 1078u) << "pixel rows";
    EXPECT_EQ(testing::emfInt(bmp, 18), c.width);
    EXPECT_EQ(testing::emfInt(bmp, 22), c.height);
    // The bit count is a 16-bit field, so the mask drops the upper half of the word, which belongs
    // to the compression field after it.
    EXPECT_EQ(testing::emfWord(bmp, 28) & 0xffff, 8u) << "bits per pixel";
    // Bitmap rows are padded to whole 4-byte units: a width of 701 gives (5608 + 31) / 32 = 176
    // units, thus 704 bytes.
    const auto rowBytes = static_cast<std::size_t>((c.width * 8 + 31) / 32 * 4);
    EXPECT_EQ(bmp.size(), 1078 + rowBytes * static_cast<std::size_t>(c.height));
    // No zoom, no scrolling: the zoomed view exports the same picture.
    EXPECT_TRUE(fileContents(pathOf("zoomed.bmp")) == bmp);
}

TEST_F(PictureCommands, ExportedMetafileIsDescribedSaveAndFramedByTheClientArea) {
    prompts->paths = {pathOf("map.emf")};
    view.commandExportMetafile();
    EXPECT_EQ(prompts->asked, std::vector<PictureFileKind>{PictureFileKind::Metafile});
    const std::string emf = fileContents(pathOf("map.emf"));
    ASSERT_FALSE(testing::emfRecords(emf).empty());
    // The length is passed because the text holds zero bytes, at which a plain literal would end:
    // 5 + 1 + 4 + 2 = 12.
    EXPECT_EQ(testing::emfDescriptionText(emf), std::string("KESTO\0save\0\0", 12));
    const Size c = client();
    EXPECT_EQ(testing::emfFrame(emf),
              hundredthsOfMillimetre({0, 0, c.width, c.height}, view.picture().reference));
    const Rect bounds = testing::emfBounds(emf);
    EXPECT_LT(bounds.bottom, c.height) << "cut at the client area";
    EXPECT_FALSE(testing::emfToSvg(emf).empty());
}

TEST_F(PictureCommands, CancelWritesNothing) {
    view.commandExportMetafile();
    view.commandExportBitmap();
    // Both prompts must have been asked, otherwise a command that did nothing at all would pass as
    // a cancelled one.
    EXPECT_EQ(prompts->asked.size(), 2u);
    EXPECT_TRUE(prompts->warnings.empty());
    EXPECT_EQ(filesInDirectory(), 0);
}

TEST_F(PictureCommands, FailedExportsSaySoAndLeaveWhatWasThere) {
    // Both obstacles hold for the superuser too, unlike missing permissions: a path cannot lead
    // through a regular file, and a file cannot be opened for writing where a directory stands.
    std::ofstream(pathOf("plain"), std::ios::binary) << "a file, not a directory";
    std::filesystem::create_directory(pathOf("folder.bmp"));
    prompts->paths = {pathOf("plain/map.emf"), pathOf("folder.bmp")};
    view.commandExportMetafile();
    view.commandExportBitmap();
    // Has to stop here on a wrong count, as the loop below would pass without checking anything if
    // there were no warnings.
    ASSERT_EQ(prompts->warnings.size(), 2u);
    for (const std::string& warning : prompts->warnings) {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(warning.rfind("Not able to create file.\n", 0), 0u) << warning;
    }
    EXPECT_TRUE(std::filesystem::is_directory(pathOf("folder.bmp")));
    // Just the two obstacles made above; a partly written file left behind would raise the count.
    EXPECT_EQ(filesInDirectory(), 2);
}

TEST_F(PictureCommands, MetafileOnTheClipboardIsDescribedCopyWithItsSvg) {
    const std::unique_ptr<QMimeData> data = metafileMimeData(view.picture());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), (QStringList{kEmfMimeType, kOfficeEmfMimeType, kSvgMimeType}));
    const QByteArray emfBytes = data->data(kEmfMimeType);
    EXPECT_EQ(data->data(kOfficeEmfMimeType), emfBytes);
    const std::string emf(emfBytes.constData(), static_cast<std::size_t>(emfBytes.size()));
    EXPECT_EQ(testing::emfDescriptionText(emf), std::string("KESTO\0Copy\0\0", 12));
    // Framed by what was drawn, not by the client area.
    const Rect bounds = testing::emfBounds(emf);
    // A left edge beyond 0 shows that the bounds follow the drawing, since the client area begins
    // at 0.
    EXPECT_GT(bounds.left, 0);
    EXPECT_EQ(testing::emfFrame(emf), hundredthsOfMillimetre(bounds, view.picture().reference));
    EXPECT_FALSE(testing::emfToSvg(emf).empty());
    EXPECT_TRUE(data->data(kSvgMimeType).contains("<svg"));
}

TEST_F(PictureCommands, BitmapOnTheClipboardOffersTheSamePixelsAsBmpAndPng) {
    const std::unique_ptr<QMimeData> data = bitmapMimeData(view.picture());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), (QStringList{kBmpMimeType, kPngMimeType}));
    const QImage bmp = QImage::fromData(data->data(kBmpMimeType), "BMP");
    const QImage png = QImage::fromData(data->data(kPngMimeType), "PNG");
    ASSERT_FALSE(bmp.isNull());
    const Size c = client();
    EXPECT_EQ(bmp.size(), QSize(c.width, c.height));
    // QImage equality also compares the pixel format, and the two decoders may choose different
    // ones, so both are brought to the same format first. A PNG that failed to decode stays null
    // and compares unequal.
    EXPECT_EQ(bmp.convertToFormat(QImage::Format_RGB32), png.convertToFormat(QImage::Format_RGB32));
}

TEST_F(PictureCommands, EachCopyReplacesTheClipboardContents) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // Text put there first would still show among the formats if a copy only added to the
    // clipboard.
    clipboard.setText(QStringLiteral("earlier"));
    view.commandCopyBitmap();
    const QMimeData* bitmap = clipboard.mimeData();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->formats(), (QStringList{kBmpMimeType, kPngMimeType}));
    view.commandCopyMetafile();
    // Fetched anew, because the clipboard owns its mime data and the earlier pointer may dangle
    // after the second copy.
    const QMimeData* metafile = clipboard.mimeData();
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(metafile->formats(), (QStringList{kEmfMimeType, kOfficeEmfMimeType, kSvgMimeType}));
}

// The window's save dialog: the kind's filters, and a name typed without an
// extension gets the export's own.
TEST(PicturePrompts, SaveDialogsProposeTheirOwnExtension) {
    QTemporaryDir dir;
    struct Case {
        PictureFileKind kind;
        QStringList filters;
        QString suffix;
    };
    const std::vector<Case> cases = {
        {PictureFileKind::Bitmap,
         {QStringLiteral("BMP Files (*.bmp)"), QStringLiteral("DIB Files (*.dib)"),
          QStringLiteral("All Files (*)")},
         QStringLiteral("bmp")},
        {PictureFileKind::Metafile,
         {QStringLiteral("emf Files (*.emf)"), QStringLiteral("All Files (*)")},
         QStringLiteral("emf")},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<PicturePrompts> prompts = makeWindowPicturePrompts(nullptr);
        QStringList shownFilters;
        // Queued before the call below, which blocks in the dialog's own event loop; the timer
        // fires inside that loop, when the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shownFilters = dialog->nameFilters();
            dialog->selectFile(dir.filePath(QStringLiteral("site")));
            // QFileDialog declares accept protected while QDialog has it public; the virtual call
            // still reaches the file dialog's version.
            static_cast<QDialog*>(dialog)->accept(); // its own accept, through QDialog
        });
        const std::optional<std::string> path = prompts->chooseExportPath(c.kind);
        EXPECT_EQ(shownFilters, c.filters);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(QString::fromStdString(*path), dir.filePath(QStringLiteral("site.") + c.suffix));
    }
}

} // namespace
} // namespace wysk
