// The document's backdrop imports driven through scripted prompts: what
// Cancel leaves, the messages of a failed bitmap in their order, the
// placement dialogs, the modified flag, and what New and Open keep.

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fake_document_prompts.h"
#include "frontend/app/dialogs/param_dialog.h"
#include "frontend/app/wysk_doc.h"
#include "frontend/model/fake_solver.h"
#include "frontend/model/project_file.h"
#include "frontend/plot/metafile_bytes.h"

namespace wysk {
namespace {

// One document with its scripted prompts and scratch files. The order of the members matters: they
// are built from the top down, so the directory, window and prompts exist before the document that
// uses them, and they are destroyed from the bottom up, so the spy and the document go first.
struct ImportSession {
    // The plain pointer is kept before the unique_ptr hands the prompts to the document, so a test
    // can go on scripting and reading them.
    ImportSession()
        : prompts(new FakeDocumentPrompts), doc(&window, std::unique_ptr<DocumentPrompts>(prompts),
                                                directory.path(), directory.path()),
          layouts(&doc, &CWyskDoc::layoutRequested) {}

    ProjectState& state() { return doc.state(); }
    // Each call writes the same 4 by 2 picture to the same path, so a test may call it again just
    // to get the name for a comparison.
    std::string bitmapFile() const {
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const std::string path = directory.file("site.bmp");
        EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        return path;
    }
    std::string metafileFile() const {
        const std::vector<unsigned char> bytes =
            testing::metafileBytes(20, 10, {0, 0, 20, 5, 0x0000ff});
        const std::string path = directory.file("site.emf");
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    void importBitmap(const std::string& path) {
        prompts->importPath = path;
        doc.onImportBitmap();
    }

    ScratchDirectory directory;
    QWidget window;
    FakeDocumentPrompts* prompts; // owned by doc
    CWyskDoc doc;
    // Counts the document's layoutRequested signals from its construction on.
    QSignalSpy layouts;
};

// Opens a placement dialog (the metafile's takes its values then), types
// into its x controls and presses OK.
void placeAt(QDialog& dialog, const char* xMin, const char* xMax) {
    // Showing comes before typing, since a dialog that fills its controls when shown would
    // overwrite text set earlier.
    dialog.show();
    dialog.findChild<QLineEdit*>(QStringLiteral("ctl1004"))->setText(QString::fromLatin1(xMin));
    dialog.findChild<QLineEdit*>(QStringLiteral("ctl1015"))->setText(QString::fromLatin1(xMax));
    dialog.accept();
}

TEST(BackdropImport, CancelInTheFileDialogDoesNothing) {
    ImportSession s;
    // A copy, because state() returns a reference and would compare the state with itself after
    // the imports.
    const ProjectState before = s.state();
    s.doc.onImportBitmap();
    s.doc.onImportMetafile();
    s.doc.onImportDxf();
    EXPECT_EQ(s.prompts->importDialogs,
              (std::vector<BackdropKind>{BackdropKind::Bitmap, BackdropKind::Metafile,
                                         BackdropKind::Dxf}));
    EXPECT_TRUE(s.prompts->dialogsRun.empty());
    EXPECT_EQ(s.state().bitmapFileName, before.bitmapFileName);
    EXPECT_EQ(s.state().dxfFileName, before.dxfFileName);
    EXPECT_EQ(s.layouts.count(), 0);
}

// With no file to read, the import still goes through all its steps: a warning with the path, the
// refusal, the placement dialog and one layout request.
TEST(BackdropImport, AnUnopenableBitmapIsReportedThenRefusedAndStillPlaced) {
    ImportSession s;
    const std::string absent = s.directory.file("absent.bmp");
    s.importBitmap(absent);
    ASSERT_EQ(s.prompts->warnings.size(), 1U);
    // Searching backwards from position 0 can match only at the start, so the message has to begin
    // with this text; the path may stand anywhere in it.
    EXPECT_EQ(s.prompts->warnings[0].rfind("Not able to open file.\n", 0), 0U);
    EXPECT_NE(s.prompts->warnings[0].find(absent), std::string::npos);
    EXPECT_EQ(s.prompts->informations, (std::vector<std::string>{"Couldn't load DIB"}));
    EXPECT_EQ(s.prompts->dialogsRun, (std::vector<std::string>{"wysk::CBitmapSizeDlg"}));
    // The name is set even though the file could not be read.
    EXPECT_EQ(s.state().bitmapFileName, absent);
    EXPECT_FALSE(s.doc.backdrops().bitmap().has_value());
    EXPECT_EQ(s.layouts.count(), 1);
}

TEST(BackdropImport, TheBitmapIsPlacedByItsDialogAndTheModifiedFlagStays) {
    // Both values are tried, since an import that set the flag would pass with 1 alone and one
    // that cleared it would pass with 0 alone.
    for (const int modified : {0, 1}) {
        SCOPED_TRACE(modified);
        ImportSession s;
        s.state().modified = modified;
        // Set before the import, because the placement dialog runs inside that call.
        s.prompts->dialogAnswer = [](QDialog& dialog) {
            placeAt(dialog, "10", "20");
            return true;
        };
        s.importBitmap(s.bitmapFile());
        EXPECT_TRUE(s.prompts->warnings.empty());
        EXPECT_TRUE(s.prompts->informations.empty());
        ASSERT_TRUE(s.doc.backdrops().bitmap().has_value());
        EXPECT_EQ(s.doc.backdrops().bitmap()->bitmap.width, 4);
        // 10 and 20 have exact float values, so the typed text can be compared without a
        // tolerance.
        EXPECT_EQ(s.state().bitmapXMin, 10.0f);
        EXPECT_EQ(s.state().bitmapXMax, 20.0f);
        EXPECT_EQ(s.state().modified, modified);
    }
}

TEST(BackdropImport, AFailedImportReplacesThePictureWithNone) {
    ImportSession s;
    s.importBitmap(s.bitmapFile());
    // Without a picture from the first import, the missing one at the end would prove nothing.
    ASSERT_TRUE(s.doc.backdrops().bitmap().has_value());
    const std::string text = s.directory.file("notes.bmp");
    std::ofstream(text) << "not a bitmap";
    s.importBitmap(text);
    // A single entry also shows that the first, good import gave no such message.
    EXPECT_EQ(s.prompts->informations, (std::vector<std::string>{"Couldn't load DIB"}));
    EXPECT_FALSE(s.doc.backdrops().bitmap().has_value());
}

TEST(BackdropImport, AMetafileThatIsNoneGivesNoPictureAndNoMessage) {
    ImportSession s;
    s.prompts->dialogAnswer = [](QDialog& dialog) {
        placeAt(dialog, "-5", "5");
        return true;
    };
    s.prompts->importPath = s.metafileFile();
    s.doc.onImportMetafile();
    // The valid metafile comes first, so that the second import has a picture to remove.
    ASSERT_TRUE(s.doc.backdrops().metafileSvg().has_value());
    EXPECT_EQ(s.state().metafileXMin, -5.0f);
    EXPECT_EQ(s.state().metafileXMax, 5.0f);

    const std::string text = s.directory.file("notes.emf");
    std::ofstream(text) << std::string(100, 'x');
    s.prompts->importPath = text;
    s.doc.onImportMetafile();
    EXPECT_FALSE(s.doc.backdrops().metafileSvg().has_value());
    EXPECT_TRUE(s.prompts->warnings.empty());
    EXPECT_TRUE(s.prompts->informations.empty());
    // The dialog is listed twice: the placement is asked for even when the file gives no picture.
    EXPECT_EQ(s.prompts->dialogsRun,
              (std::vector<std::string>{"wysk::CMetafileSizeDlg", "wysk::CMetafileSizeDlg"}));
}

TEST(BackdropImport, TheDxfImportNamesTheProjectsDxfFile) {
    ImportSession s;
    // No such file is written; the import takes the name alone and still asks for one layout.
    s.prompts->importPath = s.directory.file("plan.dxf");
    s.doc.onImportDxf();
    EXPECT_EQ(s.state().dxfFileName, s.directory.file("plan.dxf"));
    EXPECT_EQ(s.layouts.count(), 1);
}

TEST(BackdropImport, PicturesStayAcrossNewAndOpenAndAreNotInTheProjectFile) {
    ImportSession s;
    s.importBitmap(s.bitmapFile());
    s.prompts->importPath = s.metafileFile();
    s.doc.onImportMetafile();
    const std::string project = s.directory.file("site.wtf");
    ASSERT_TRUE(saveProject(s.state(), project).ok());
    const std::string saved = projectFileBytes(s.state(), project);
    EXPECT_NE(saved.find(s.bitmapFile()), std::string::npos) << "bitmapFileName is saved";

    // New and Open run on the same document that imported the pictures, which is what lets them
    // stay; the project was saved beforehand so that Open has a file to read.
    s.doc.onFileNew();
    s.prompts->openPath = project;
    s.doc.onFileOpen();
    EXPECT_TRUE(s.prompts->warnings.empty());
    EXPECT_TRUE(s.doc.backdrops().bitmap().has_value());
    EXPECT_TRUE(s.doc.backdrops().metafileSvg().has_value());
}

TEST(BackdropImport, AnOpenedProjectNamesItsBitmapButDoesNotLoadIt) {
    // Both sessions last until the test ends, so the bitmap file is still there when the project
    // is opened, and the missing picture can't be put down to a missing file.
    ImportSession first;
    first.importBitmap(first.bitmapFile());
    const std::string project = first.directory.file("site.wtf");
    ASSERT_TRUE(saveProject(first.state(), project).ok());

    // A fresh document is needed, as the first would keep its own imported picture across the
    // open.
    ImportSession second;
    second.prompts->openPath = project;
    second.doc.onFileOpen();
    ASSERT_TRUE(second.prompts->warnings.empty());
    EXPECT_EQ(second.state().bitmapFileName, first.bitmapFile());
    EXPECT_FALSE(second.doc.backdrops().bitmap().has_value());
}

} // namespace
} // namespace wysk
