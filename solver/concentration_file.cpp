#include "solver/concentration_file.h"

#include "solver/fortran_write.h"

#include <cassert>
#include <cerrno>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace velmor {

namespace {

// Every number of the file takes 12 characters.
constexpr std::size_t fieldWidth = 12;

[[noreturn]] void cannotWrite(const std::filesystem::path& path) {
    throw std::runtime_error("cannot write " + path.filename().string() + ": " +
                             runFileOpenReason(errno));
}

} // namespace

// A record: one number and its line end.
constexpr std::size_t recordSize = fieldWidth + 1;

void sizeGridConcentrationText(int NX, int NY, std::string& text) {
    text.resize(static_cast<std::size_t>(NX) * static_cast<std::size_t>(NY) * recordSize);
}

void gridConcentrationColumns(LevelValues level, int first, int count, int NY, std::string& text) {
    const std::size_t ny = static_cast<std::size_t>(NY);
    const std::size_t begin = static_cast<std::size_t>(first);
    const std::size_t end = begin + static_cast<std::size_t>(count);
    assert(end * ny * recordSize <= text.size());
    char* at = text.data() + begin * ny * recordSize;
    for (std::size_t i = begin; i < end; ++i) {
        for (std::size_t j = 0; j < ny; ++j) {
            at = putScaledE(at, level.at(i, j), static_cast<int>(fieldWidth), 3);
            *at++ = '\n';
        }
    }
}

void rewriteConcentrationFile(const std::filesystem::path& path, const std::string& text) {
    // The file is written over in place and cut to the new length rather
    // than emptied first: a grid run rewrites it with the same records
    // several times per output time, and overwriting the cached pages costs
    // far less than giving them up and taking new ones.
    const int fd = openRunFile(path, O_WRONLY | O_CREAT);
    if (fd < 0) {
        cannotWrite(path);
    }
    if (!writeToDescriptor(fd, text)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        cannotWrite(path);
    }
    if (::ftruncate(fd, static_cast<off_t>(text.size())) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        cannotWrite(path);
    }
    if (::close(fd) != 0) {
        cannotWrite(path);
    }
}

PointConcentrationFile::PointConcentrationFile(const std::filesystem::path& path) : path_(path) {
    if (!file_.open(path)) {
        cannotWrite(path_);
    }
}

void PointConcentrationFile::writeBlock(double t, std::span<const ObservationPoint> points,
                                        std::span<const double> C) {
    assert(C.size() >= points.size());
    // The time, then x, y, z and the concentration of every point, E12.3
    // fields composed in one buffer.
    constexpr std::size_t field = 12;
    std::string text((1 + 4 * points.size()) * field + 1 + points.size(), ' ');
    char* at = putE(text.data(), t, field, 3);
    *at++ = '\n';
    for (std::size_t p = 0; p < points.size(); ++p) {
        for (const double v : {points[p].x, points[p].y, points[p].z, C[p]}) {
            at = putE(at, v, field, 3);
        }
        *at++ = '\n';
    }
    assert(at == text.data() + text.size());
    file_.write(text);
}

void PointConcentrationFile::close() {
    if (!file_.close()) {
        cannotWrite(path_);
    }
}

} // namespace velmor
