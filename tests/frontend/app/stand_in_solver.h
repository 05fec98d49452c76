#pragma once
// Stand-ins for velmorw: small shell scripts written under the solver's name
// into a scratch directory, which is also the directory they run in.

#include <filesystem>
#include <fstream>
#include <string>

#include <QFile>
#include <QString>
#include <QTest>

namespace wysk {

// Writes script (without the "#!/bin/sh" line) as directory/velmorw.
inline void writeStandInSolver(const std::string& directory, const std::string& script) {
    const std::string path = directory + "/velmorw";
    std::ofstream(path) << "#!/bin/sh\n" << script;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// Leaves its process id in "started", runs for half a minute in short
// sleeps (so that nothing of it outlives a cancel for long), then copies
// "results" to vm1.con.
inline const char* const kSlowSolver = "echo $$ > started\n"
                                       "i=0\n"
                                       "while [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n"
                                       "cp results vm1.con\n";

// Says what is wrong with the deck on standard error and fails.
inline const char* const kFailingSolver =
    "echo 'velmorw: vm1.dat line 3, columns 1-5: NX must be at least 1' >&2\n"
    "exit 1\n";

// Copies "results" to vm1.con and ends at once.
inline const char* const kQuickSolver = "cp results vm1.con\n";

// Waits (bounded, so a broken stand-in fails the test instead of hanging
// it) until the slow solver has reported its process id; returns it, or 0.
inline long waitForStandInStart(const std::string& directory) {
    const QString started = QString::fromStdString(directory + "/started");
    const bool appeared = QTest::qWaitFor(
        [&started] { return QFile::exists(started) && QFile(started).size() > 0; }, 10000);
    if (!appeared) {
        return 0;
    }
    std::ifstream in(directory + "/started");
    long pid = 0;
    in >> pid;
    return pid;
}

} // namespace wysk
