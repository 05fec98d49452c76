// The recent-file list of the profile: newest first, four at most, each file
// once, kept as File1 .. File4 of "Recent File List".

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "frontend/app/recent_file_list.h"

namespace wysk {
namespace {

// The paths in added are in the order of opening, those in listed run from the newest back. The
// name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct AddCase {
    const char* name;
    std::vector<const char*> added;
    std::vector<const char*> listed;
};

// Found by GoogleTest through argument-dependent lookup, so a failure prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const AddCase& c, std::ostream* out) {
    *out << c.name;
}

QStringList strings(const std::vector<const char*>& texts) {
    QStringList list;
    for (const char* text : texts) {
        list.append(QString::fromLatin1(text));
    }
    return list;
}

class RecentFileListAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(RecentFileListAdd, KeepsTheNewestFourOnce) {
    RecentFileList list;
    for (const QString& path : strings(GetParam().added)) {
        // Worked out before add changes the list: add is expected to return false only when the
        // path is already at the front. In TheNewestAgainChangesNothing the third add repeats
        // /p/b.wtf, so false is expected there and true for the two before it.
        const bool wasNewest = !list.files().isEmpty() && list.files().front() == path;
        EXPECT_EQ(list.add(path), !wasNewest) << path.toStdString();
    }
    EXPECT_EQ(list.files(), strings(GetParam().listed));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFileListAdd,
    ::testing::Values(AddCase{"NewestFirst", {"/p/a.wtf", "/p/b.wtf"}, {"/p/b.wtf", "/p/a.wtf"}},
                      AddCase{"AnOpenedFileMovesToTheFront",
                              {"/p/a.wtf", "/p/b.wtf", "/p/c.wtf", "/p/a.wtf"},
                              {"/p/a.wtf", "/p/c.wtf", "/p/b.wtf"}},
                      AddCase{"TheOldestFallsOffBeyondFour",
                              {"/p/a.wtf", "/p/b.wtf", "/p/c.wtf", "/p/d.wtf", "/p/e.wtf"},
                              {"/p/e.wtf", "/p/d.wtf", "/p/c.wtf", "/p/b.wtf"}},
                      AddCase{"TheNewestAgainChangesNothing",
                              {"/p/a.wtf", "/p/b.wtf", "/p/b.wtf"},
                              {"/p/b.wtf", "/p/a.wtf"}},
                      AddCase{"TheSameFileNamedTwoWaysIsOneEntry",
                              {"/p/q/../a.wtf", "/p/b.wtf", "/p/a.wtf"},
                              {"/p/a.wtf", "/p/b.wtf"}}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return info.param.name; });

TEST(RecentFileList, ARelativePathIsKeptAsAnAbsolutePath) {
    RecentFileList list;
    // The file need not exist, as the path is only completed with the current directory.
    list.add(QStringLiteral("site.wtf"));
    EXPECT_EQ(list.files(),
              QStringList{QDir::current().absoluteFilePath(QStringLiteral("site.wtf"))});
}

TEST(RecentFileList, SavesItsEntriesAndRemovesTheOnesItNoLongerHas) {
    QTemporaryDir scratch;
    QSettings settings(scratch.filePath(QStringLiteral("profile.ini")), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Recent File List"));
    // Fills all four places with old entries, so that saving a list of two has File3 and File4 to
    // remove.
    for (const char* entry : {"File1", "File2", "File3", "File4"}) {
        settings.setValue(QString::fromLatin1(entry),
                          QStringLiteral("/old/") + QString::fromLatin1(entry));
    }
    // The group must be closed before save gets the settings, or its keys would be looked up
    // beneath the group still open.
    settings.endGroup();

    RecentFileList list;
    list.add(QStringLiteral("/p/a.wtf"));
    list.add(QStringLiteral("/p/b.wtf"));
    list.save(settings);

    settings.beginGroup(QStringLiteral("Recent File List"));
    // Comparing the whole key list, not just two values, is what shows that the stale entries are
    // gone.
    EXPECT_EQ(settings.childKeys(),
              (QStringList{QStringLiteral("File1"), QStringLiteral("File2")}));
    EXPECT_EQ(settings.value(QStringLiteral("File1")).toString(), QStringLiteral("/p/b.wtf"));
    EXPECT_EQ(settings.value(QStringLiteral("File2")).toString(), QStringLiteral("/p/a.wtf"));
    settings.endGroup();

    // A second list reads the entries back, which also shows that loading keeps the order and does
    // not reverse it.
    RecentFileList loaded;
    loaded.load(settings);
    EXPECT_EQ(loaded.files(), list.files());
}

TEST(RecentFileList, LoadingSkipsEmptyEntries) {
    QTemporaryDir scratch;
    QSettings settings(scratch.filePath(QStringLiteral("profile.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/p/a.wtf"));
    // A gap between two filled entries: loading must go on past it, and File3 moves up to second
    // place.
    settings.setValue(QStringLiteral("Recent File List/File2"), QString());
    settings.setValue(QStringLiteral("Recent File List/File3"), QStringLiteral("/p/c.wtf"));
    RecentFileList list;
    list.load(settings);
    EXPECT_EQ(list.files(), (QStringList{QStringLiteral("/p/a.wtf"), QStringLiteral("/p/c.wtf")}));
}

} // namespace
} // namespace wysk
