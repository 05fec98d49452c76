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

std::string gridConcentrationText(std::span<const double> level, int NX, int NY) {
    const std::size_t nx = static_cast<std::size_t>(NX);
    const std::size_t ny = static_cast<std::size_t>(NY);
    assert(level.size() >= nx * ny);
    std::string text;
    text.reserve(nx * ny * 13);
    for (std::size_t i = 0; i < nx; ++i) {
        for (std::size_t j = 0; j < ny; ++j) {
            text += formatScaledE(level[j * nx + i], 12, 3);
            text += '\n';
        }
    }
    return text;
}

void rewriteConcentrationFile(const std::filesystem::path& path, const std::string& text) {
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
