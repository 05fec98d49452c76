#pragma once
// The parameter dialogs as the tests go through them, and a project whose
// dialog fields all hold values that are easy to get wrong.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "frontend/app/dialogs/bitmap_size_dlg.h"
#include "frontend/app/dialogs/dialog_exchange.h"
#include "frontend/app/dialogs/domenico_robins_dlg.h"
#include "frontend/app/dialogs/geometry_dlg.h"
#include "frontend/app/dialogs/line_options_dlg.h"
#include "frontend/app/dialogs/mass_release_dlg.h"
#include "frontend/app/dialogs/metafile_size_dlg.h"
#include "frontend/app/dialogs/point_count_dlg.h"
#include "frontend/app/dialogs/properties_dlg.h"
#include "frontend/app/dialogs/report_files_dlg.h"
#include "frontend/app/dialogs/scale_dlg.h"
#include "frontend/app/dialogs/velmor_params_dlg.h"
#include "frontend/model/project_state.h"

namespace wysk::test_support {

// A dialog that edits the project, by its description and how it is made.
struct ProjectDialog {
    const char* name;
    const DialogDescription& (*describe)();
    std::unique_ptr<CParamDialog> (*make)(ProjectState& state, QWidget* parent);
};

template <typename Dialog>
std::unique_ptr<CParamDialog> makeDialog(ProjectState& state, QWidget* parent) {
    return std::make_unique<Dialog>(state, parent);
}

#define WYSK_PROJECT_DIALOG(name, Class)                                                           \
    { name, &Class::description, &makeDialog<Class> }

// Every dialog that edits the project (all but the point count).
inline const std::vector<ProjectDialog>& projectDialogs() {
    static const std::vector<ProjectDialog> dialogs = {
        WYSK_PROJECT_DIALOG("VelmorParams", CVelmorParamsDlg),
        WYSK_PROJECT_DIALOG("MassRelease", CMassReleaseDlg),
        WYSK_PROJECT_DIALOG("Properties", CPropertiesDlg),
        WYSK_PROJECT_DIALOG("Geometry", CGeometryDlg),
        WYSK_PROJECT_DIALOG("DomenicoRobins", CDomenicoRobinsDlg),
        WYSK_PROJECT_DIALOG("LineOptions", CLineOptionsDlg),
        WYSK_PROJECT_DIALOG("BitmapSize", CBitmapSizeDlg),
        WYSK_PROJECT_DIALOG("MetafileSize", CMetafileSizeDlg),
        WYSK_PROJECT_DIALOG("Scale", CScaleDlg),
        WYSK_PROJECT_DIALOG("ReportFiles", CReportFilesDlg),
    };
    return dialogs;
}

#undef WYSK_PROJECT_DIALOG

// A project whose every dialog field differs from the start-up project and
// holds a value that six digits cannot show: floats just above k/29 (rising
// along the rows, so that each grid window stays ordered, and all within
// (0, 1) so that every range takes them), ints from 10 up, the second
// option of each radio group, a text with blanks and letters beyond ASCII.
// The source stress type is 0, the only value its dialog stores, and the
// contour count 20, so that every level box is in use.
inline ProjectState awkwardProject() {
    ProjectState state;
    for (const ProjectDialog& dialog : projectDialogs()) {
        const DialogDescription& description = dialog.describe();
        for (std::size_t k = 0; k < description.rows.size(); ++k) {
            const DialogRow& row = description.rows[k];
            if (row.kind != RowKind::Edit && row.kind != RowKind::Radio) {
                continue; // notes and buttons show no field
            }
            const float real = std::nextafter(static_cast<float>(k + 1) / 29.0f, 1.0f);
            if (const auto* m = std::get_if<RealMember>(&row.member)) {
                state.*(*m) = real;
            } else if (const auto* list = std::get_if<RealListMember>(&row.member)) {
                (state.*(*list))[row.index] = real;
            } else if (const auto* i = std::get_if<IntMember>(&row.member)) {
                state.*(*i) = row.kind == RowKind::Radio ? 1 : 10 + static_cast<int>(k);
            } else if (const auto* text = std::get_if<TextMember>(&row.member)) {
                state.*(*text) = " \xc3\x96lfeld 7 ";
            }
        }
    }
    state.sourceVarying = 0;
    state.transportType = 2;
    state.contourCount = 20;
    return state;
}

// Every project dialog's values for state, as the dialogs would show them.
inline std::vector<DialogValues> everyDialogsValues(const ProjectState& state) {
    std::vector<DialogValues> values;
    for (const ProjectDialog& dialog : projectDialogs()) {
        values.push_back(valuesFrom(dialog.describe(), state));
    }
    return values;
}

// Whether two sets of dialog values are the same, floats bit for bit.
inline ::testing::AssertionResult sameValues(const std::vector<DialogValues>& expected,
                                             const std::vector<DialogValues>& actual) {
    const auto same = [](const DialogValue& a, const DialogValue& b) {
        if (std::holds_alternative<float>(a) && std::holds_alternative<float>(b)) {
            return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
                   std::bit_cast<std::uint32_t>(std::get<float>(b));
        }
        return a == b;
    };
    for (std::size_t d = 0; d < expected.size(); ++d) {
        for (std::size_t k = 0; k < expected[d].size(); ++k) {
            if (!same(expected[d][k], actual[d][k])) {
                return ::testing::AssertionFailure()
                       << projectDialogs()[d].name << " row " << k << " differs";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace wysk::test_support
