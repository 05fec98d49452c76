#pragma once
// The window's command set as data: for every command its number, where it
// sits in the menus, its item text (with the accelerator text after a tab,
// as the menu shows it), its accelerator keys, its status-bar prompt and
// tool tip, and who carries it out. The main frame builds its menus,
// toolbar and shortcuts from these tables; the enabling rules read the
// handler column.

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace wysk {

// Who carries out a command.
enum class CommandHandler {
    None,        // no function: always disabled
    Document,    // CWyskDoc
    View,        // CWyskView
    Application, // CWyskApp
    Frame        // CMainFrame: the bars, Exit, context help
};

// A separator in a menu's rows or in the toolbar.
inline constexpr int kSeparator = 0;

struct CommandEntry {
    int id = kSeparator;
    // The menu the item sits in, a submenu as "parent/submenu" ("&File/Export
    // Graphics"); empty for a command on no menu (a toolbar button or an
    // accelerator only).
    std::string_view menu;
    std::string_view text;
    // Portable key sequences ("Ctrl+Z", "Alt+Backspace"), at most two.
    std::array<std::string_view, 2> keys{};
    // The status-bar prompt while the item is highlighted or the button is
    // under the mouse; empty where the command has none.
    std::string_view status;
    // The toolbar button's tool tip; empty for commands off the toolbar.
    std::string_view toolTip;
    CommandHandler handler = CommandHandler::None;
};

// The top-level menus, left to right.
std::span<const std::string_view> menuTitles();
// Every command and menu separator, in menu order: the rows of one menu
// appear in the order they are shown there, and a submenu sits in its
// parent menu where its first row appears. Separator rows carry only their
// menu.
std::span<const CommandEntry> commandTable();
// The toolbar buttons left to right, kSeparator between groups.
std::span<const int> toolbarLayout();
// The entry of a command number; nothing for an unknown number.
std::optional<CommandEntry> findCommand(int id);

} // namespace wysk
