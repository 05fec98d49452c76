#include "solver/concentration_file.h"

#include "solver/fortran_write.h"

#include <cassert>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace velmor {

namespace {

[[noreturn]] void cannotWrite(const std::filesystem::path& path) {
    throw std::runtime_error("cannot write " + path.filename().string() + ": " +
                             std::strerror(errno));
}

} // namespace

void writeGridConcentrations(const std::filesystem::path& path, std::span<const double> C, int NX,
                             int NY) {
    assert(C.size() >= static_cast<std::size_t>(NX) * static_cast<std::size_t>(NY));
    std::string text;
    text.reserve(static_cast<std::size_t>(NX) * static_cast<std::size_t>(NY) * 13);
    for (int i = 0; i < NX; ++i) {
        for (int j = 0; j < NY; ++j) {
            text += formatScaledE(C[static_cast<std::size_t>(j) * static_cast<std::size_t>(NX) +
                                    static_cast<std::size_t>(i)],
                                  12, 3);
            text += '\n';
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        cannotWrite(path);
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
        cannotWrite(path);
    }
}

PointConcentrationFile::PointConcentrationFile(const std::filesystem::path& path)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
    if (!out_) {
        cannotWrite(path_);
    }
}

void PointConcentrationFile::writeBlock(double t, std::span<const ObservationPoint> points,
                                        std::span<const double> C) {
    assert(C.size() >= points.size());
    std::string text = formatE(t, 12, 3) + "\n";
    for (std::size_t p = 0; p < points.size(); ++p) {
        text += formatE(points[p].x, 12, 3) + formatE(points[p].y, 12, 3) +
                formatE(points[p].z, 12, 3) + formatE(C[p], 12, 3) + "\n";
    }
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void PointConcentrationFile::close() {
    out_.close();
    if (!out_) {
        cannotWrite(path_);
    }
}

} // namespace velmor
