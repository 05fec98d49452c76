#pragma once
// The solver's child process on POSIX systems: fork and exec without a
// shell, the child set to end when wysk dies, standard input and output on
// /dev/null, standard error through a pipe that is drained while the
// process is polled, so a talkative solver never blocks.

#include <sys/types.h>

#include "frontend/model/solver_process.h"

namespace wysk {

class PosixSolverProcess final : public SolverProcess {
public:
    PosixSolverProcess() = default;
    PosixSolverProcess(const PosixSolverProcess&) = delete;
    PosixSolverProcess& operator=(const PosixSolverProcess&) = delete;
    ~PosixSolverProcess() override;

    Status start(const std::string& program, const std::string& workingDirectory) override;
    bool poll(std::chrono::milliseconds timeout) override;
    void cancel() override;
    bool succeeded() const override;
    std::string exitDescription() const override;
    std::string standardError() const override { return errorText_; }

private:
    void drainErrorPipe();
    bool reap(int options);
    void closeDescriptors();

    pid_t pid_ = -1;
    int errorPipe_ = -1;
    int pidDescriptor_ = -1;
    bool ended_ = false;
    int waitStatus_ = 0;
    std::string errorText_;
};

} // namespace wysk
