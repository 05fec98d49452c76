#pragma once
// A directory in GDAL's memory file system into which a driver writes a
// dataset; once the dataset is closed, every file written there is put in
// place beside the target, each file replaced atomically (written under a
// temporary name in the target's directory, then renamed), so that a failed
// export never leaves a half-written file in the user's place. A shapefile
// consists of several such files; each is whole, the set is replaced one
// file after the other.

#include <string>

#include "frontend/model/result.h"

namespace wysk {

class MemoryOutput {
public:
    MemoryOutput();
    MemoryOutput(const MemoryOutput&) = delete;
    MemoryOutput& operator=(const MemoryOutput&) = delete;
    // Removes the memory directory and everything in it.
    ~MemoryOutput();

    // The memory path of a file named name (no directory part).
    std::string path(const std::string& name) const;

    // Writes every file of the memory directory into targetDirectory (empty:
    // the current one) under its own name. A failure names the file.
    Status publish(const std::string& targetDirectory) const;

private:
    std::string directory_;
};

} // namespace wysk
