/*
 * Writes decks in the fixed columns the program reads, runs the program on them through the shell,
 * and takes its output apart for the tests. A deck is built from the field writers up through
 * dataSetText to deckText, and runSolverOn puts it in a new directory as vm1.dat. The output files
 * are read into the result before that directory is removed, so a test never touches the files
 * themselves.
 */
#include "solver_process.h"
#include "file_contents.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/wait.h>

namespace velmor::testing {

namespace {

using velmor_testing::fileContents;

std::string intField(int v) {
    std::string s = std::to_string(v);
    return std::string(s.size() < 5 ? 5 - s.size() : 0, ' ') + s;
}

// Eight values make a record, and the last one ends its line too: nine values give two lines,
// eight give one. An empty list writes nothing, not even a blank line.
std::string realList(const std::vector<double>& values) {
    std::string text;
    for (std::size_t k = 0; k < values.size(); ++k) {
        text += realField(values[k]);
        if ((k + 1) % 8 == 0 || k + 1 == values.size()) {
            text += '\n';
        }
    }
    return text;
}

} // namespace

std::string realField(double v) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    std::string s(buffer, r.ptr);
    // to_chars gives the shortest text that reads back as the same value, often without a point:
    // 1600 becomes "1600." and 1e-04 becomes "1.e-04", with the point before the exponent.
    if (s.find('.') == std::string::npos) {
        const std::size_t e = s.find('e');
        s.insert(e == std::string::npos ? s.size() : e, 1, '.');
    }
    EXPECT_LE(s.size(), 10u) << "value too wide for its field: " << s;
    return std::string(s.size() < 10 ? 10 - s.size() : 0, ' ') + s;
}

std::string dataSetText(const DataSetSpec& s, int mode) {
    std::string text = s.title + "\n";
    for (int v : {s.NX, s.NY, s.NZ, s.NMAX, s.KBEGIN, s.KEND, s.KINT, s.INSTANT, s.NRATE,
                  s.INTERMIT, s.CASE, s.IWIDTH, s.IDEPTH, s.ILIST, s.NGL}) {
        text += intField(v);
    }
    text += "\n";
    text += realList({s.H, s.W, s.x1, s.x2, s.y1, s.y2, s.z1, s.z2});
    text += realList({s.n, s.K, s.J, s.aL, s.aT, s.aV, s.Kd, s.he});
    text += realList({s.Dmn, s.lambda, s.rhob, s.rhow, s.tol, s.dt, s.td, s.Q});
    if (mode == 0) {
        text += realList(s.x) + realList(s.y) + realList(s.z);
    } else {
        text += intField(static_cast<int>(s.points.size())) + "\n";
        for (const auto& p : s.points) {
            char line[128];
            // Points are separated by blanks, not set in columns, so 17 significant digits fit and
            // each double reads back exactly.
            std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", p[0], p[1], p[2]);
            text += line;
        }
    }
    text += realList(s.rates);
    return text;
}

std::string deckText(int mode, const std::vector<DataSetSpec>& sets) {
    std::string text = intField(mode) + "\n";
    for (const DataSetSpec& s : sets) {
        text += dataSetText(s, mode);
    }
    return text;
}

SolverResult runSolverOn(const std::optional<std::string>& deck,
                         const std::map<std::string, std::string>& environment,
                         const std::map<std::string, std::string>& filesBefore) {
    // Seeded once per process, so repeated calls and test programs running side by side get
    // different directories.
    static std::mt19937_64 random(std::random_device{}());
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmorw_test_" + std::to_string(random()));
    std::filesystem::create_directories(dir);
    for (const auto& [name, contents] : filesBefore) {
        std::ofstream(dir / name, std::ios::binary) << contents;
    }
    if (deck) {
        std::ofstream(dir / "vm1.dat", std::ios::binary) << *deck;
    }
    // Built piece by piece: GCC 12 warns falsely about chained concatenation.
    std::string command = "cd '";
    command += dir.string();
    // Without assignments env simply runs the program. Variables of the test's own environment are
    // passed on, and a value must not contain a single quote.
    command += "' && env";
    for (const auto& [name, value] : environment) {
        command += ' ';
        command += name;
        command += "='";
        command += value;
        command += '\'';
    }
    command += " '" VELMORW_PATH "' 2> stderr.txt";
    const int raw = std::system(command.c_str());
    SolverResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.errors = fileContents(dir / "stderr.txt");
    result.listing = fileContents(dir / "vm1.out");
    // Keeps a file that was never written apart from an empty one.
    if (std::filesystem::exists(dir / "vm1.con")) {
        result.concentrations = fileContents(dir / "vm1.con");
    }
    std::filesystem::remove_all(dir);
    return result;
}

// A final newline adds no empty line, but blank lines inside the text are kept: "a\n\nb\n" gives
// "a", "" and "b".
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

int countLinesStarting(const std::vector<std::string>& lines, std::string_view prefix) {
    int count = 0;
    for (const std::string& line : lines) {
        if (line.starts_with(prefix)) {
            ++count;
        }
    }
    return count;
}

double fieldValue(std::string_view field) {
    std::string s(field);
    // "1.234-120": the exponent's sign follows the digits directly.
    if (s.find('E') == std::string::npos) {
        // Only a sign after the first digit belongs to an exponent: "1.234-120" becomes
        // "1.234E-120", while "  -5.0" is left alone.
        const std::size_t sign = s.find_last_of("+-");
        if (sign != std::string::npos && sign > s.find_first_not_of(" +-")) {
            s.insert(sign, 1, 'E');
        }
    }
    return std::strtod(s.c_str(), nullptr);
}

} // namespace velmor::testing
