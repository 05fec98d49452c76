// The window program's command line: when the window can open, and what
// "wysk" says when it cannot or is asked for help.

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "frontend/app/window_usage.h"

namespace wysk {
namespace {

// Tests the rule for opening the window at two levels: as a plain function over a table of
// environment values, and by starting the built program as a child process with the display
// variables taken out. In the table a null pointer stands for a variable that is not set, and the
// trace prints it as "unset". The child's exit status and its two output streams come back in one
// value, which the last two tests compare with the expected texts.
struct DisplayCase {
    const char* display;
    const char* wayland;
    const char* platform;
    bool available;
};

TEST(WindowUsage, TheWindowNeedsADisplayOrAChosenPlatform) {
    const DisplayCase cases[] = {
        {nullptr, nullptr, nullptr, false},    {"", "", "", false},
        {":0", nullptr, nullptr, true},        {nullptr, "wayland-0", nullptr, true},
        {nullptr, nullptr, "offscreen", true}, {"", "", "offscreen", true},
    };
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(displayAvailable(c.display, c.wayland, c.platform), c.available)
            << (c.display ? c.display : "unset") << " " << (c.wayland ? c.wayland : "unset") << " "
            << (c.platform ? c.platform : "unset");
    }
}

// Runs the real program with args in an environment without any display.
struct ProgramRun {
    int status;
    QString out;
    QString err;
};

ProgramRun runWithoutDisplay(const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM has to go too: the test program sets it to offscreen for itself, and a child
    // inheriting it would count as having a chosen platform.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    QProcess wysk;
    wysk.setProcessEnvironment(env);
    wysk.start(QStringLiteral(WYSK_PATH), args);
    // A child that outlasts 30 seconds is recorded as a failure here, but the function still
    // returns a value, since ASSERT macros work only in void functions.
    EXPECT_TRUE(wysk.waitForFinished(30000));
    return {wysk.exitCode(), QString::fromLocal8Bit(wysk.readAllStandardOutput()),
            QString::fromLocal8Bit(wysk.readAllStandardError())};
}

TEST(WindowUsage, WithoutADisplayTheProgramSaysHowToOpenTheWindowOrWorkWithoutIt) {
    const ProgramRun run = runWithoutDisplay({QStringLiteral("site.wtf")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("no display"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("xvfb-run wysk")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("wysk --batch")));
}

TEST(WindowUsage, HelpShowsTheWindowUsageBeforeTheBatchOptions) {
    const ProgramRun run = runWithoutDisplay({QStringLiteral("--help")});
    EXPECT_EQ(run.status, 0);
    // The start of the output fixes the order of the two usages; the newline searched for below
    // shows that the batch usage begins a line of its own further down.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: wysk [PROJECT.wtf]\n")))
        << run.out.toStdString();
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("\nusage: wysk --batch [OPTIONS] [PROJECT.wtf]\n")));
}

} // namespace
} // namespace wysk
