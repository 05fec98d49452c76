#pragma once
// When a command of the window is enabled and when it carries a check mark.
// The toolkit has no idle-time update of commands, so the main frame asks
// these rules after every command, after every change of the project's
// flags or the view's tool, and before a menu drops down.

#include <unordered_set>

#include "frontend/model/project_state.h"

namespace wysk {

// What the rules read: the project's bookkeeping flags and display mode, the
// view's mouse tool, the bars, and which commands have a handler connected
// in this window (the others stay disabled).
struct CommandContext {
    const ProjectState& state;
    int activeTool = 0;
    bool toolbarShown = true;
    bool statusBarShown = true;
    const std::unordered_set<int>& wired;
};

struct CommandState {
    bool enabled = false;
    bool checkable = false; // a menu item or button with a check mark
    bool checked = false;
};

CommandState commandState(int id, const CommandContext& context);

} // namespace wysk
