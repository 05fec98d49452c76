#include "frontend/gis/memory_output.h"

#include <atomic>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <filesystem>
#include <string_view>
#include <unistd.h>

#include "frontend/model/atomic_file.h"

namespace wysk {

namespace {

// Unique per export in this process, and apart from other processes' names
// (the memory file system is per process, but a name says where it came from).
std::string freshDirectory() {
    static std::atomic<unsigned> next{0};
    return "/vsimem/wysk-gis-" + std::to_string(::getpid()) + "-" + std::to_string(next++);
}

} // namespace

MemoryOutput::MemoryOutput() : directory_(freshDirectory()) {
    VSIMkdir(directory_.c_str(), 0755);
}

MemoryOutput::~MemoryOutput() {
    VSIRmdirRecursive(directory_.c_str());
}

std::string MemoryOutput::path(const std::string& name) const {
    return directory_ + "/" + name;
}

Status MemoryOutput::publish(const std::string& targetDirectory) const {
    const CPLStringList names(VSIReadDir(directory_.c_str()));
    const std::filesystem::path directory =
        targetDirectory.empty() ? std::filesystem::path() : std::filesystem::path(targetDirectory);
    for (int k = 0; k < names.size(); ++k) {
        const std::string name = names[k];
        vsi_l_offset length = 0;
        const GByte* bytes = VSIGetMemFileBuffer(path(name).c_str(), &length, FALSE);
        if (bytes == nullptr) {
            continue; // a subdirectory; the drivers used here write none
        }
        const std::string target = (directory / name).string();
        const Status written =
            writeFileAtomically(target, std::string_view(reinterpret_cast<const char*>(bytes),
                                                         static_cast<std::size_t>(length)));
        if (!written) {
            return written;
        }
    }
    return Status();
}

} // namespace wysk
