/*
 * Converts sheets of paper to page sizes: a name is parted from its orientation suffix, looked up
 * in a table of portrait sizes, and converted by the same arithmetic that serves sizes given in
 * millimetres.
 */
#include "frontend/app/paper_page.h"

#include <array>
#include <utility>

namespace wysk {

namespace {

struct Paper {
    std::string_view name;
    // The size in whole millimetres, as a print layout reports it (letter,
    // 215.9 x 279.4 mm, reads as 215 x 279).
    int widthMm;
    int heightMm;
};

constexpr std::array<Paper, 3> kPapers = {{
    {"letter", 215, 279},
    {"a4", 210, 297},
    {"a3", 297, 420},
}};

constexpr std::string_view kLandscape = ",landscape";

} // namespace

// Division drops the fraction: letter's 215 x 279 gives 846 x 1098.
Size pageOfMillimetres(int widthMm, int heightMm) {
    return {widthMm * 1000 / 254, heightMm * 1000 / 254};
}

std::optional<Size> pageOfPaperName(std::string_view name) {
    // The strict comparison leaves a bare ",landscape" unstripped, so it matches no sheet.
    const bool landscape = name.size() > kLandscape.size() &&
                           name.substr(name.size() - kLandscape.size()) == kLandscape;
    if (landscape) {
        name.remove_suffix(kLandscape.size());
    }
    for (const Paper& paper : kPapers) {
        if (paper.name == name) {
            const Size page = pageOfMillimetres(paper.widthMm, paper.heightMm);
            return landscape ? Size{page.height, page.width} : page;
        }
    }
    return std::nullopt;
}

} // namespace wysk
