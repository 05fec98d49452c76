/*
 * Imports bitmaps and metafiles from files on disk into a backdrop store and checks what the store
 * reports and which pictures it then holds. A bitmap import answers with the messages to show,
 * none meaning success, while a metafile import answers with true or false. Each test writes its
 * files into a temporary directory and hands their paths to its own store. The results are read
 * back one kind at a time and through the set of pointers that the drawing takes.
 */
#include "frontend/plot/backdrop_store.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "metafile_bytes.h"

namespace wysk {
namespace {

using Icon = ImportMessage::Icon;

// GoogleTest builds a new fixture for every test, so each starts with an empty directory and an
// empty store.
class BackdropStoreTest : public ::testing::Test {
protected:
    std::string path(const char* name) const {
        return dir_.filePath(QString::fromLatin1(name)).toStdString();
    }
    std::string write(const char* name, const std::string& bytes) const {
        const std::string p = path(name);
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is returned. Binary mode keeps them unchanged.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // A 3 x 2 bitmap written by Qt.
    std::string goodBitmap() const {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::green);
        const std::string p = path("good.bmp");
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a path.
        EXPECT_TRUE(image.save(QString::fromStdString(p), "BMP"));
        return p;
    }
    QTemporaryDir dir_;
    BackdropStore store_;
};

TEST_F(BackdropStoreTest, BitmapImportMessagesInTheirSequence) {
    std::string tooLarge = "BM" + std::string(12, '\0');
    // The explicit lengths keep the zero bytes; built from the bare literal, the string would end
    // at the first one.
    tooLarge +=
        std::string("\x28\0\0\0", 4) + std::string("\xff\xff\xff\xff", 4) + std::string(32, '\0');
    const struct {
        const char* name;
        std::string path;
        std::vector<ImportMessage> messages;
    } cases[] = {
        {"cannot be opened",
         path("absent.bmp"),
         {{Icon::Warning, "Not able to open file.\ncannot open " + path("absent.bmp")},
          {Icon::Information, "Couldn't load DIB"}}},
        {"not a bitmap", write("text.bmp", "hello"), {{Icon::Information, "Couldn't load DIB"}}},
        {"too large",
         write("large.bmp", tooLarge),
         {{Icon::Information, "DIB is too large"}, {Icon::Information, "Couldn't load DIB"}}},
        {"a bitmap", goodBitmap(), {}},
    };
    // All cases share one store. The good bitmap comes last, so the failing ones before it meet a
    // store without a bitmap.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store_.importBitmap(c.path), c.messages);
        EXPECT_EQ(store_.bitmap().has_value(), c.messages.empty());
    }
}

TEST_F(BackdropStoreTest, AFailedImportLeavesNoPictureOfItsKind) {
    const std::string bitmap = goodBitmap();
    ASSERT_TRUE(store_.importBitmap(bitmap).empty());
    const std::vector<unsigned char> emf = testing::metafileBytes(10, 10, {0, 0, 10, 10, 0x00ff00});
    const std::string metafile = write("site.emf", std::string(emf.begin(), emf.end()));
    ASSERT_TRUE(store_.importMetafile(metafile));
    ASSERT_TRUE(store_.metafileSvg().has_value());

    // The metafile imported above was good, so this failure has to remove it and not merely refuse
    // the new file.
    EXPECT_FALSE(store_.importMetafile(write("text.emf", std::string(200, 'x'))));
    EXPECT_FALSE(store_.metafileSvg().has_value());
    // The other kind is left as it was.
    EXPECT_TRUE(store_.bitmap().has_value());

    EXPECT_FALSE(store_.importBitmap(path("absent.bmp")).empty());
    EXPECT_FALSE(store_.bitmap().has_value());
    // The pointers have to be null here, not left on the pictures held earlier.
    const BackdropPictures shown = store_.pictures({});
    EXPECT_EQ(shown.bitmap, nullptr);
    EXPECT_EQ(shown.metafileSvg, nullptr);
}

TEST_F(BackdropStoreTest, AnImportReplacesThePreviousPicture) {
    ASSERT_TRUE(store_.importBitmap(goodBitmap()).empty());
    QImage wide(5, 1, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(QString::fromStdString(path("wide.bmp")), "BMP"));
    ASSERT_TRUE(store_.importBitmap(path("wide.bmp")).empty());
    EXPECT_EQ(store_.bitmap()->bitmap.width, 5);
    // The pointer leads to the bitmap inside the store, not to a copy, so it must not be used
    // after the store is gone.
    EXPECT_EQ(store_.pictures({}).bitmap, &store_.bitmap()->bitmap);
}

} // namespace
} // namespace wysk
