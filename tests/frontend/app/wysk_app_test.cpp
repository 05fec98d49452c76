// The application: the profile settings it reads and keeps, a project named
// on the command line, the About box and the user guide.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

#include <gtest/gtest.h>

#include "assembled_window.h"
#include "frontend/model/project_file.h"
#include "frontend/model/project_state.h"

namespace wysk {
namespace {

// Runs the assembled application against a settings file that a test may fill beforehand, then
// looks at what the application took from it and what it wrote back. Projects are opened through
// the same call that serves the command line, so the recent file list, the returned success and
// the scripted warnings can be checked together. The remaining tests look at the About box text
// and at the rendered guide.
QString savedProject(const std::string& path) {
    ProjectState state;
    EXPECT_TRUE(saveProject(state, path).ok());
    return QString::fromStdString(path);
}

TEST(WyskApp, OpenedProjectsGoToTheFrontOfTheRecentFileListInTheProfile) {
    AssembledWindow window([](QSettings& profile) {
        profile.setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/old/x.wtf"));
    });
    // The entry written by the callback is already in the list, so the profile was filled before
    // the application loaded it.
    EXPECT_EQ(window.app().recentFiles().files(), QStringList{QStringLiteral("/old/x.wtf")});
    const QString first = savedProject(window.directory() + "/first.wtf");
    const QString second = savedProject(window.directory() + "/second.wtf");
    ASSERT_TRUE(window.app().openCommandLineProject(first));
    ASSERT_TRUE(window.app().openCommandLineProject(second));
    // The newest comes first: opening first.wtf and then second.wtf pushes /old/x.wtf to the third
    // place.
    const QStringList expected = {second, first, QStringLiteral("/old/x.wtf")};
    EXPECT_EQ(window.app().recentFiles().files(), expected);

    window.close();
    // A separate QSettings reads the file after the window has closed, which shows that the list
    // was written out and not merely held in memory.
    QSettings profile(window.settingsPath(), QSettings::IniFormat);
    RecentFileList kept;
    kept.load(profile);
    EXPECT_EQ(kept.files(), expected);
}

TEST(WyskApp, ReadsThePreviewPageCountOfTheProfile) {
    AssembledWindow window(
        [](QSettings& profile) { profile.setValue(QStringLiteral("Settings/PreviewPages"), 2); });
    EXPECT_EQ(window.app().previewPages(), 2);
}

TEST(WyskApp, ACommandLineProjectThatCannotBeOpenedFailsAfterTheMessage) {
    AssembledWindow window;
    EXPECT_FALSE(window.app().openCommandLineProject(
        QString::fromStdString(window.directory() + "/missing.wtf")));
    EXPECT_EQ(window.prompts().warnings.size(), 1U);
    // A failed open must not leave its path in the recent list.
    EXPECT_TRUE(window.app().recentFiles().files().isEmpty());
}

TEST(WyskApp, AboutBoxNamesTheProgramItsVersionAndTheCopyright) {
    AssembledWindow window;
    const auto box = window.app().makeAboutBox();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("About WYSKz"));
    const QStringList lines = box->text().split(QLatin1Char('\n'));
    // This has to stop the test on a wrong count, since the two lines are indexed below.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("WYSKz Version ") + QStringLiteral(WYSK_VERSION));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Copyright (C) ")));
}

TEST(WyskApp, TheUserGuideShipsBesideTheProgram) {
#ifndef WYSK_GUIDE_RENDERED
    // GTEST_SKIP returns from the test, so the check of the guide below is reached only in a build
    // that rendered it.
    GTEST_SKIP() << "the build found no pandoc to render the guide";
#endif
    // The tests sit in the same bin/ folder as wysk.
    const QString guide = CWyskApp::userGuidePath(QCoreApplication::applicationDirPath());
    QFile file(guide);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << guide.toStdString();
    EXPECT_TRUE(file.readAll().contains("<title>WYSKz user guide</title>"));
}

} // namespace
} // namespace wysk
