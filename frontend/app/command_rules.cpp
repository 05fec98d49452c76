#include "frontend/app/command_rules.h"

#include "frontend/app/command_ids.h"
#include "frontend/app/command_table.h"

namespace wysk {

namespace {

bool enabled(int id, const CommandContext& context) {
    const auto entry = findCommand(id);
    if (!entry || entry->handler == CommandHandler::None || !context.wired.contains(id)) {
        return false;
    }
    const ProjectState& s = context.state;
    switch (id) {
    case kCmdSave:
        // An untitled project has no file to save into; Save As names one.
        return s.modified == 1 && s.untitled == 0;
    case kCmdSaveAs:
        return s.hasSolution == 1;
    case kCmdExportGis:
        // The map files are made from a grid result.
        return s.hasResults != 0;
    default:
        return true;
    }
}

} // namespace

CommandState commandState(int id, const CommandContext& context) {
    CommandState result;
    result.enabled = enabled(id, context);
    result.checkable = true;
    const int mode = context.state.displayMode;
    switch (id) {
    case kCmdColorContour:
        result.checked = mode == kDisplayColorContour;
        break;
    case kCmdContour:
        result.checked = mode == kDisplayContourLines;
        break;
    case kCmdColormap:
        result.checked = mode == kDisplayColorMap;
        break;
    case kCmdComparison:
        result.checked = mode == kDisplayComparison;
        break;
    case kCmdSeries:
        result.checked = mode == kDisplaySeries;
        break;
    // Zoom Grid is a one-shot tool and carries no check mark.
    case kCmdZoomIn:
    case kCmdZoomOut:
    case kCmdPointer:
        result.checked = context.activeTool == id;
        break;
    case kCmdViewToolbar:
        result.checked = context.toolbarShown;
        break;
    case kCmdViewStatusBar:
        result.checked = context.statusBarShown;
        break;
    default:
        result.checkable = false;
        break;
    }
    return result;
}

} // namespace wysk
