// The progress box of a solver run: the clock it shows, and how it ends with
// the solver: by itself once the solver has ended, or by Cancel, which ends
// a solver that still runs. The solvers are stand-in scripts.

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/app/dialogs/clock_text.h"
#include "frontend/app/dialogs/simulation_progress_dlg.h"
#include "frontend/app/qt_solver_process.h"
#include "frontend/model/fake_solver.h"
#include "stand_in_solver.h"

namespace wysk {
namespace {

using namespace std::chrono_literals;

// Runs with TZ set to zone and puts the previous zone back afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            previous_ = previous;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

TEST(ClockText, IsTheLocalTimeInTheFormOfAsctime) {
    struct Case {
        const char* zone;
        std::time_t time;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"UTC0", 116989432, "Sun Sep 16 01:03:52 1973"},
        {"UTC0", 0, "Thu Jan  1 00:00:00 1970"},          // day padded with a blank
        {"UTC0", 951868799, "Tue Feb 29 23:59:59 2000"},  // leap day, last second
        {"UTC0", 2147483648, "Tue Jan 19 03:14:08 2038"}, // past 32-bit seconds
        {"EST5", 116989432, "Sat Sep 15 20:03:52 1973"},  // local, not universal time
    };
    for (const Case& c : cases) {
        const TimeZone zone(c.zone);
        EXPECT_EQ(clockText(c.time), c.text) << c.zone << " " << c.time;
    }
}

QPushButton* cancelButton(CSimulationProgressDlg& box) {
    auto* buttons = box.findChild<QDialogButtonBox*>();
    return buttons == nullptr ? nullptr : buttons->button(QDialogButtonBox::Cancel);
}

// Runs the box modally; whileShown runs once the box is up.
int runBox(CSimulationProgressDlg& box, const std::function<void()>& whileShown) {
    QTimer::singleShot(0, &box, whileShown);
    return box.exec();
}

class ProgressBox : public ::testing::Test {
protected:
    void startSolver(const char* script) {
        writeStandInSolver(directory.path(), script);
        const Status started = solver.start(directory.file("velmorw"), directory.path());
        ASSERT_TRUE(started) << started.message();
    }

    ScratchDirectory directory;
    QtSolverProcess solver;
};

TEST_F(ProgressBox, ShowsTheClockUnderNoTitleWithOneCancelButton) {
    ASSERT_NO_FATAL_FAILURE(startSolver(kSlowSolver));
    CSimulationProgressDlg box(solver, nullptr);
    auto* text = box.findChild<QLabel*>(QStringLiteral("ctl1042"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("The simulation is progressing !!!"));

    QString shown;
    const std::time_t before = std::time(nullptr);
    std::time_t after = before;
    runBox(box, [&] {
        shown = text->text();
        after = std::time(nullptr);
        cancelButton(box)->click();
    });

    std::vector<QString> clocks;
    for (std::time_t t = before; t <= after; ++t) {
        clocks.push_back(QString::fromStdString(clockText(t)));
    }
    EXPECT_NE(std::find(clocks.begin(), clocks.end(), shown), clocks.end()) << shown.toStdString();
    // Blank, but not empty: for an empty title X11 shows the program's name.
    EXPECT_TRUE(box.windowTitle().trimmed().isEmpty());
    EXPECT_FALSE(box.windowTitle().isEmpty());
    EXPECT_TRUE(box.isModal());
    const auto buttons = box.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front()->text(), QStringLiteral("Cancel"));
}

TEST(ProgressBoxCancel, EveryWayOfClosingItEarlyEndsTheSolver) {
    const std::vector<std::pair<const char*, std::function<void(CSimulationProgressDlg&)>>> ways = {
        {"Cancel button", [](CSimulationProgressDlg& box) { cancelButton(box)->click(); }},
        {"Escape", [](CSimulationProgressDlg& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        {"close", [](CSimulationProgressDlg& box) { box.close(); }},
    };
    for (const auto& [name, closeBox] : ways) {
        SCOPED_TRACE(name);
        ScratchDirectory runDirectory;
        QtSolverProcess running;
        // A fresh solver and directory for each way.
        writeStandInSolver(runDirectory.path(), kSlowSolver);
        ASSERT_TRUE(running.start(runDirectory.file("velmorw"), runDirectory.path()));
        const long pid = waitForStandInStart(runDirectory.path());
        ASSERT_GT(pid, 0);

        CSimulationProgressDlg box(running, nullptr);
        EXPECT_EQ(runBox(box, [&box, &closeBox] { closeBox(box); }), QDialog::Rejected);

        EXPECT_TRUE(box.cancelled());
        EXPECT_TRUE(running.poll(0ms));
        EXPECT_FALSE(running.succeeded());
        errno = 0;
        EXPECT_EQ(kill(static_cast<pid_t>(pid), 0), -1);
        EXPECT_EQ(errno, ESRCH) << "the solver is still there";
    }
}

TEST_F(ProgressBox, ClosesByItselfWhenTheSolverEndsAndKeepsWhatItSaid) {
    ASSERT_NO_FATAL_FAILURE(startSolver(kFailingSolver));
    CSimulationProgressDlg box(solver, nullptr);

    EXPECT_EQ(box.exec(), QDialog::Accepted);

    EXPECT_FALSE(box.cancelled());
    EXPECT_FALSE(solver.succeeded());
    EXPECT_EQ(solver.exitDescription(), "exit status 1");
    EXPECT_EQ(solver.standardError(),
              "velmorw: vm1.dat line 3, columns 1-5: NX must be at least 1\n");
}

// A solver that ends at its third poll and remembers how long each poll
// was allowed to wait.
class RecordingSolver final : public SolverProcess {
public:
    std::vector<std::chrono::milliseconds> timeouts;

    Status start(const std::string&, const std::string&) override { return Status(); }
    bool poll(std::chrono::milliseconds timeout) override {
        timeouts.push_back(timeout);
        return timeouts.size() >= 3;
    }
    void cancel() override {}
    bool succeeded() const override { return true; }
    std::string exitDescription() const override { return "exit status 0"; }
    std::string standardError() const override { return {}; }
};

TEST(ProgressBoxPolling, NeverWaitsForTheSolverSoTheEventLoopRuns) {
    RecordingSolver recording;
    CSimulationProgressDlg box(recording, nullptr);

    EXPECT_EQ(box.exec(), QDialog::Accepted);

    EXPECT_EQ(recording.timeouts, std::vector<std::chrono::milliseconds>(3, 0ms));
}

} // namespace
} // namespace wysk
