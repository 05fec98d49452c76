/*
 * Keeps the window's commands, menu titles and toolbar order as constant arrays and hands them out
 * as read-only spans. A command's texts, keys and handler are written once, in its table row; the
 * toolbar array holds ids alone, and findCommand turns an id back into its row. Menu rows are tied
 * to their menus by equal strings, and their order in the array is the order shown. Nothing here
 * changes at run time, so the functions can be called in any order and the spans stay valid for
 * the whole run.
 */
#include "frontend/app/command_table.h"

#include <algorithm>

#include "frontend/app/command_ids.h"

namespace wysk {

namespace {

using H = CommandHandler;

// The menu column of the table repeats these strings letter for letter, ampersand included, so a
// title changed here must be changed in its rows too. The size is fixed at 6: a seventh title does
// not compile, while a removed one leaves an empty title at the end unless the number is lowered
// as well.
constexpr std::array<std::string_view, 6> kMenuTitles = {"&File", "&Edit",   "Model",
                                                         "&View", "Options", "&Help"};

// The part before the slash has to equal a top-level title, here "&File"; the part after it is the
// submenu's own caption.
constexpr std::string_view kImport = "&File/Import Backdrop Map";
constexpr std::string_view kExport = "&File/Export Graphics";
// The tab and "Ctrl+C" belong to the submenu's caption. The two rows beneath it list no keys; the
// shortcut itself is held by the kCmdCopy row, which sits on no menu.
constexpr std::string_view kCopyAs = "&Edit/&Copy As\tCtrl+C";

// Every separator row gets the same id, kSeparator, so the id cannot tell one from another; only
// its place in the array and its menu string matter. The "&File" rows, for instance, hold three of
// them. The string must match that of the neighbouring rows for the line to land in their menu.
constexpr CommandEntry separator(std::string_view menu) {
    // The seven values are matched to the fields of CommandEntry by position, as in the table rows
    // below. Several neighbouring fields share the type string_view, so swapping two of them in
    // the struct would still compile and put texts in the wrong column.
    return {kSeparator, menu, {}, {}, {}, {}, H::None};
}

// The prompts of the standard commands are the framework's usual texts; the
// program's own commands carry the texts of its string table, and those the
// table has no text for stay without a prompt.
// clang-format off
constexpr CommandEntry kCommands[] = {
    // id, menu, item text, accelerators,
    //     status prompt, tool tip, handler
    {kCmdOpen, "&File", "&Open...\tCtrl+O", {"Ctrl+O"},
        "Open an existing document", "Open", H::Document},
    {kCmdSave, "&File", "&Save\tCtrl+S", {"Ctrl+S"},
        "Save the active document", "Save", H::Document},
    {kCmdSaveAs, "&File", "Save &As...", {},
        "Save the active document with a new name", {}, H::Document},
    separator("&File"),
    {kCmdImportBitmap, kImport, "BMP, or DIB File", {},
        "Import a BMP or DIB File", {}, H::Document},
    {kCmdImportMetafile, kImport, "Enhanced Metafile", {},
        {}, {}, H::Document},
    {kCmdImportDxf, kImport, "DXF File", {},
        "Import the lines and points of a DXF File", {}, H::Document},
    {kCmdExportBitmap, kExport, "BMP, or DIB File", {},
        "Export Graphics as a BMP or DIB File", {}, H::View},
    {kCmdExportMetafile, kExport, "Enhanced Metafile", {},
        "Save the picture on screen as metafile on a disk", {}, H::View},
    {kCmdExportGis, "&File", "Export &GIS...", {},
        "Export the concentration grid and its contours for a GIS", {}, H::Application},
    separator("&File"),
    {kCmdPrint, "&File", "&Print...\tCtrl+P", {"Ctrl+P"},
        "Print the active document", "Print", H::View},
    {kCmdPrintPreview, "&File", "Print Pre&view", {},
        "Display full pages", {}, H::View},
    {kCmdPrintSetup, "&File", "P&rint Setup...", {},
        "Change the printer and printing options", {}, H::Application},
    separator("&File"),
    {kCmdExit, "&File", "E&xit", {},
        "Quit the application; prompts to save documents", {}, H::Frame},

    {kCmdUndo, "&Edit", "&Undo\tCtrl+Z", {"Ctrl+Z", "Alt+Backspace"},
        "Undo the last action", {}, H::None},
    separator("&Edit"),
    {kCmdCut, "&Edit", "Cu&t\tCtrl+X", {"Ctrl+X", "Shift+Del"},
        "Cut the selection and put it on the Clipboard", "Cut", H::None},
    {kCmdCopyMetafile, kCopyAs, "Enhanced Metafile", {},
        {}, {}, H::View},
    {kCmdCopyBitmap, kCopyAs, "BMP format", {},
        {}, {}, H::View},
    {kCmdPaste, "&Edit", "&Paste\tCtrl+V", {"Ctrl+V", "Shift+Ins"},
        "Insert Clipboard contents", "Paste", H::None},
    {kCmdPasteLink, "&Edit", "Paste &Link", {},
        "Insert Clipboard contents and a link to its source", {}, H::None},
    separator("&Edit"),
    {kCmdInsertObject, "&Edit", "Insert &New Object...", {},
        "Insert new embedded object", {}, H::None},
    {kCmdLinks, "&Edit", "Lin&ks...", {},
        "Edit linked objects", {}, H::None},
    separator("&Edit"),
    {kCmdOleVerbs, "&Edit", "<<OLE VERBS GO HERE>>", {},
        "Activates an embedded or linked object", {}, H::None},

    {kCmdDomenicoRobins, "Model", "Domenico-Robins", {},
        {}, {}, H::Document},
    {kCmdVelmor, "Model", "VELMOR", {},
        {}, {}, H::Document},
    {kCmdMeasured, "Model", "Measured concentration", {},
        {}, {}, H::Document},

    {kCmdViewToolbar, "&View", "&Toolbar", {},
        "Show or hide the toolbar", {}, H::Frame},
    {kCmdViewStatusBar, "&View", "&Status Bar", {},
        "Show or hide the status bar", {}, H::Frame},
    separator("&View"),
    {kCmdZoomIn, "&View", "zoom in", {},
        "Zoom in on a point or a dragged box", "Zoom In", H::View},
    {kCmdZoomOut, "&View", "Zoom out", {},
        "Zoom out from a point", "Zoom Out", H::View},
    {kCmdZoomGrid, "&View", "Zoom Grid", {},
        "Show the whole map in the window", "Zoom Grid", H::View},
    separator("&View"),
    {kCmdColorContour, "&View", "ColorContour", {},
        {}, {}, H::Document},
    {kCmdContour, "&View", "Contour", {},
        "Plot concentration as contour lines", {}, H::Document},
    {kCmdColormap, "&View", "Colormap", {},
        "Plot concentration as a color map", {}, H::Document},
    {kCmdComparison, "&View", "Measured and Calculated concentration", {},
        {}, {}, H::View},
    {kCmdSeries, "&View", "Concentration over time at wells", {},
        "Plot the concentration over time at the wells and when they reach a limit", {},
        H::Document},
    separator("&View"),
    {kCmdViewReport, "&View", "View Report", {},
        "View simulation report", {}, H::Document},
    {kCmdSaveReport, "&View", "Save report", {},
        "Save simulation report in a file", {}, H::Document},

    {kCmdContourFont, "Options", "Contour Font", {},
        "Change contour font", {}, H::View},
    {kCmdLegendFont, "Options", "Legend Font", {},
        "Change legend font", {}, H::View},
    {kCmdLabelFont, "Options", "Label Font", {},
        "Change Font of  x and y axises for contour maps", {}, H::View},
    {kCmdContourLines, "Options", "Contour-Lines", {},
        "Change Contour Lines Characteristics", {}, H::View},
    {kCmdConcLabelFont, "Options", "Concentration Label Font", {},
        "Change the label font for the calculated and measured concentration plot", {}, H::View},
    {kCmdConcLegendFont, "Options", "Concentration Legend Font", {},
        "Change the legend font for the calculated and measured concentration plot", {}, H::View},
    {kCmdScale, "Options", "Scale", {},
        "Set scale for maps", {}, H::View},

    {kCmdHelpIndex, "&Help", "&Index", {},
        "List Help topics", {}, H::Application},
    {kCmdUsingHelp, "&Help", "&Using Help", {},
        "Display instructions about how to use help", {}, H::Application},
    separator("&Help"),
    {kCmdAbout, "&Help", "&About WYSKz...", {},
        "Display program information, version number and copyright", "About", H::Application},

    // On no menu: toolbar buttons and accelerators.
    {kCmdNew, {}, {}, {"Ctrl+N"},
        "Create a new document", "New", H::Document},
    {kCmdCopy, {}, {}, {"Ctrl+C", "Ctrl+Ins"},
        "Copy the selection and put it on the Clipboard", "Copy", H::None},
    {kCmdContextHelp, {}, {}, {"Shift+F1"},
        "Display help for clicked on buttons, menus and windows", "Help", H::Frame},
    {kCmdHelp, {}, {}, {"F1"},
        "Display help for current task or command", {}, H::Application},
    {kCmdNextPane, {}, {}, {"F6"},
        "Switch to the next window pane", {}, H::None},
    {kCmdPrevPane, {}, {}, {"Shift+F6"},
        "Switch back to the previous window pane", {}, H::None},
    {kCmdPointer, {}, {}, {},
        "Use the mouse without zooming", "Pointer", H::View},
    // Plotting with wires is a display of the document that is never enabled.
    {kCmdWires, {}, {}, {},
        "Plot concentration using wires", {}, H::None},
};

// Each id here has a row with a tool tip in kCommands; a new button needs one too, since this
// array carries no texts. The two separators split the buttons into groups of three, three and
// seven. Cut, Copy and Paste have no handler in their rows, so the enabling rules keep those
// buttons disabled.
constexpr int kToolbar[] = {
    kCmdNew, kCmdOpen, kCmdSave,
    kSeparator,
    kCmdCut, kCmdCopy, kCmdPaste,
    kSeparator,
    kCmdPrint, kCmdAbout, kCmdContextHelp, kCmdZoomIn, kCmdZoomOut, kCmdZoomGrid, kCmdPointer,
};
// clang-format on

} // namespace

std::span<const std::string_view> menuTitles() {
    return kMenuTitles;
}

// The span includes separator rows and, at its end, commands whose menu is empty, so a caller
// building menus has to tell these apart from ordinary items.
std::span<const CommandEntry> commandTable() {
    return kCommands;
}

std::span<const int> toolbarLayout() {
    return kToolbar;
}

// Searches the rows from the top, so if two rows shared an id the first would win. The enabling
// rules treat an empty result as a disabled command.
std::optional<CommandEntry> findCommand(int id) {
    const auto* const found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                           [id](const CommandEntry& e) { return e.id == id; });
    // The kSeparator test is needed because the search succeeds for it: findCommand(0) stops at
    // the fourth row, the separator after Save As, which is no command. The end test must come
    // before found is dereferenced.
    if (id == kSeparator || found == std::end(kCommands)) {
        return std::nullopt;
    }
    // The caller gets a copy of the row, but its string views still point at the string literals,
    // so the texts outlive the copy.
    return *found;
}

} // namespace wysk
