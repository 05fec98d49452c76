#pragma once
// The solver's child process as the model sees it: start it, poll it until it
// ends, cancel it, and ask how it ended. The batch program uses the POSIX
// implementation; the window uses QProcess behind the same interface, and the
// tests use a fake.

#include <chrono>
#include <string>

#include "frontend/model/result.h"

namespace wysk {

class SolverProcess {
public:
    virtual ~SolverProcess() = default;

    // Starts program without arguments in workingDirectory, standard error
    // captured. A failure says why it could not be started.
    virtual Status start(const std::string& program, const std::string& workingDirectory) = 0;

    // Waits at most timeout for the process to end; true once it has ended.
    virtual bool poll(std::chrono::milliseconds timeout) = 0;

    // Terminates a running process and waits for it to be gone.
    virtual void cancel() = 0;

    // True when the ended process exited by itself with status 0.
    virtual bool succeeded() const = 0;

    // How the ended process ended, in words ("exit status 3", "killed by signal 9").
    virtual std::string exitDescription() const = 0;

    // Everything the process wrote on its standard error.
    virtual std::string standardError() const = 0;
};

} // namespace wysk
