// The project file reader on arbitrary bytes, into the start-up project as
// File Open reads into the open one. A file is either refused with a message
// that names the file and leaves the project as it was, or read; a project
// read is written with the program's own writer and must read back, and be
// written again to the same bytes: nothing the reader takes in is lost or
// changed by a save.

#include "frontend/model/field_table.h"
#include "frontend/model/input_limits.h"
#include "frontend/model/project_file.h"
#include "frontend/model/project_state.h"
#include "tests/fuzz/fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

const std::string kName = "site.wtf";

// Every real field and every entry of a real list, the grid included.
bool allRealsFinite(const wysk::ProjectState& state) {
    bool finite = true;
    for (const wysk::FieldInfo& field : wysk::allFields()) {
        if (const auto* real = std::get_if<wysk::RealMember>(&field.member)) {
            finite = finite && std::isfinite(state.**real);
        } else if (const auto* list = std::get_if<wysk::RealListMember>(&field.member)) {
            for (const float v : state.**list) {
                finite = finite && std::isfinite(v);
            }
        }
    }
    for (const std::vector<float>* grid : {&state.gridX, &state.gridY, &state.gridC}) {
        for (const float v : *grid) {
            finite = finite && std::isfinite(v);
        }
    }
    return finite;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const wysk::ProjectState startUp;
    const std::string untouched = wysk::projectFileBytes(startUp, kName);

    wysk::ProjectState state;
    std::string storedPath;
    const wysk::Status read = wysk::readProjectBytes(state, bytes, kName, &storedPath);
    if (!read) {
        fuzz::check(read.message().starts_with(kName + ": "), "a refusal names the file");
        fuzz::check(wysk::projectFileBytes(state, kName) == untouched,
                    "a refused file leaves the project as it was");
        return 0;
    }
    fuzz::check(state.nx <= wysk::kMaxGridNodes && state.ny <= wysk::kMaxGridNodes,
                "a project read holds at most the largest grid");
    fuzz::check(state.measuredCount <= wysk::kMaxMeasuredWells,
                "a project read holds at most the largest number of wells");
    fuzz::check(allRealsFinite(state), "every real read is a finite float");

    const std::string saved = wysk::projectFileBytes(state, storedPath);
    wysk::ProjectState reread;
    std::string rereadPath;
    const wysk::Status again = wysk::readProjectBytes(reread, saved, kName, &rereadPath);
    if (!again) {
        std::fprintf(stderr, "%s\n", again.message().c_str());
    }
    fuzz::check(again.ok(), "a saved project reads back");
    fuzz::check(rereadPath == storedPath, "the stored file path reads back");
    fuzz::check(wysk::projectFileBytes(reread, rereadPath) == saved,
                "a project read back saves to the same bytes");
    return 0;
}
