#pragma once
// A stand-in for the solver process: it "runs" for a number of polls, then
// leaves the concentration file it was given (or none) in its working
// directory and ends with the given status and standard-error text.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "frontend/model/solver_process.h"

namespace wysk {

class FakeSolver final : public SolverProcess {
public:
    // What the solver leaves behind.
    std::optional<std::string> concentrationFile; // written on its end; none when empty
    bool exitsWithSuccess = true;
    std::string errorText;
    int pollsUntilEnd = 1;
    std::string startError; // when set, start fails with it

    // What it saw.
    std::string startedProgram;
    std::string startedDirectory;
    std::string deckAtStart;
    bool concentrationFileAtStart = false;
    int polls = 0;
    bool cancelled = false;

    Status start(const std::string& program, const std::string& directory) override {
        if (!startError.empty()) {
            return Status::failure(startError);
        }
        startedProgram = program;
        startedDirectory = directory;
        std::ifstream deck(directory + "/vm1.dat", std::ios::binary);
        deckAtStart.assign(std::istreambuf_iterator<char>(deck), {});
        concentrationFileAtStart = std::filesystem::exists(directory + "/vm1.con");
        return Status();
    }

    bool poll(std::chrono::milliseconds) override {
        ++polls;
        if (polls < pollsUntilEnd) {
            return false;
        }
        if (!ended_) {
            ended_ = true;
            if (concentrationFile) {
                std::ofstream(startedDirectory + "/vm1.con", std::ios::binary)
                    << *concentrationFile;
            }
        }
        return true;
    }

    void cancel() override {
        cancelled = true;
        ended_ = true;
    }
    bool succeeded() const override { return ended_ && !cancelled && exitsWithSuccess; }
    std::string exitDescription() const override {
        return exitsWithSuccess ? "exit status 0" : "exit status 1";
    }
    std::string standardError() const override { return errorText; }

private:
    bool ended_ = false;
};

// A fresh directory that is removed with its files at the end of a test.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wysk-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::filesystem::filesystem_error(
                "cannot create a scratch directory",
                std::error_code(errno, std::generic_category()));
        }
        path_ = pattern;
    }
    ~ScratchDirectory() { std::filesystem::remove_all(path_); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace wysk
