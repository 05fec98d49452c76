/*
 * Builds the main window from the command table and keeps its actions in step with the document
 * and the view. The constructor makes one QAction per command, which the menus and the toolbar
 * then share; attach later binds the document and the view to them through wire. After each
 * handler, on signals from both objects and whenever a menu drops down, refreshCommandStates
 * recomputes what is enabled and checked. Until attach has run, all commands stay disabled. The
 * frame also asks about unsaved work before closing or opening a dropped file, and fills the
 * status bar.
 */
#include "frontend/app/main_frame.h"
#include "frontend/app/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QWhatsThis>

#include <cassert>
#include <optional>

#include "frontend/app/command_ids.h"
#include "frontend/app/command_rules.h"
#include "frontend/app/command_table.h"
#include "frontend/app/lock_keys.h"
#include "frontend/app/toolbar_icons.h"
#include "frontend/app/wysk_doc.h"
#include "frontend/app/wysk_view.h"

namespace wysk {

namespace {

const QString kIdleMessage = QStringLiteral("For Help, press F1");

// The first local file of a drag, if it carries one.
std::optional<QString> droppedFile(const QMimeData* data) {
    // Only the first URL counts: a web link followed by a local file yields nothing.
    if (data == nullptr || !data->hasUrls() || data->urls().isEmpty() ||
        !data->urls().front().isLocalFile()) {
        return std::nullopt;
    }
    return data->urls().front().toLocalFile();
}

// The minimum width is measured from the widest text plus 8 pixels, so the pane keeps its place in
// the bar while its text is empty.
QLabel* indicatorPane(const QString& name, const QString& widest, QWidget* parent) {
    auto* const pane = new QLabel(parent);
    pane->setObjectName(name);
    pane->setAlignment(Qt::AlignCenter);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(widest) + 8);
    return pane;
}

// The cast is unchecked, so event must be a key event; eventFilter calls this for key presses and
// releases only.
bool isLockKey(const QEvent* event) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(programName());
    setAcceptDrops(true);
    // The order matters: menus and toolbar look up the actions made here, and the wiring below
    // needs those actions as well as the toolbar and status bar.
    buildActions();
    buildMenus();
    buildToolBar();
    buildStatusBar();

    // isHidden reports whether the bar itself was hidden, not whether it can be seen, so the
    // toggle also works while the window is not on screen.
    wire(kCmdViewToolbar, [this] { toolBar_->setHidden(!toolBar_->isHidden()); });
    wire(kCmdViewStatusBar, [this] { statusBar()->setHidden(!statusBar()->isHidden()); });
    wire(kCmdExit, [this] { close(); });
    wire(kCmdContextHelp, [] { QWhatsThis::enterWhatsThisMode(); });

    showLockKeys();
    // Where the platform reports the lock keys, the panes follow the lock
    // keys' presses and what changed while another program had the keyboard.
    if (readLockKeys()) {
        // Installed on the application rather than the frame, so that key presses reaching other
        // windows, such as dialogs, are noticed too.
        qApp->installEventFilter(this);
    }
    refreshCommandStates();
}

// Call once: wire asserts that no command gets a second handler. Both pointers are set before the
// first wire call, because wire refreshes the states, and that reads view_ as soon as doc_ is set.
// The frame takes ownership of the view as its central widget, but the document is only referenced
// and must outlive the use of the commands.
void CMainFrame::attach(CWyskDoc& doc, CWyskView& view) {
    doc_ = &doc;
    view_ = &view;
    setCentralWidget(&view);

    wire(kCmdNew, [&doc] { doc.onFileNew(); });
    wire(kCmdOpen, [&doc] { doc.onFileOpen(); });
    wire(kCmdSave, [&doc] { doc.onFileSave(); });
    wire(kCmdSaveAs, [&doc] { doc.onFileSaveAs(); });
    wire(kCmdDomenicoRobins, [&doc] { doc.onDomenicoRobins(); });
    wire(kCmdVelmor, [&doc] { doc.onVelmor(); });
    wire(kCmdMeasured, [&doc] { doc.onMeasured(); });
    wire(kCmdSeries, [&doc] { doc.onSeries(); });
    wire(kCmdColorContour, [&doc] { doc.onDisplayMode(kDisplayColorContour); });
    wire(kCmdContour, [&doc] { doc.onDisplayMode(kDisplayContourLines); });
    wire(kCmdColormap, [&doc] { doc.onDisplayMode(kDisplayColorMap); });
    wire(kCmdViewReport, [&doc] { doc.onViewReport(); });
    wire(kCmdSaveReport, [&doc] { doc.onSaveReport(); });
    wire(kCmdImportBitmap, [&doc] { doc.onImportBitmap(); });
    wire(kCmdImportMetafile, [&doc] { doc.onImportMetafile(); });
    wire(kCmdImportDxf, [&doc] { doc.onImportDxf(); });

    wire(kCmdPrint, [&view] { view.commandPrint(); });
    wire(kCmdPrintPreview, [&view] { view.commandPrintPreview(); });
    wire(kCmdExportMetafile, [&view] { view.commandExportMetafile(); });
    wire(kCmdExportBitmap, [&view] { view.commandExportBitmap(); });
    wire(kCmdCopyMetafile, [&view] { view.commandCopyMetafile(); });
    wire(kCmdCopyBitmap, [&view] { view.commandCopyBitmap(); });
    wire(kCmdZoomIn, [&view] { view.commandZoomIn(); });
    wire(kCmdZoomOut, [&view] { view.commandZoomOut(); });
    wire(kCmdZoomGrid, [&view] { view.commandZoomGrid(); });
    wire(kCmdPointer, [&view] { view.commandPointer(); });
    wire(kCmdComparison, [&view] { view.commandComparisonDisplay(); });
    wire(kCmdScale, [&view] { view.commandScale(); });
    wire(kCmdContourLines, [&view] { view.commandContourLines(); });
    // The five font commands share one view method, and each handler keeps its own copy of the
    // command id to tell them apart.
    for (const int font :
         {kCmdContourFont, kCmdLegendFont, kCmdLabelFont, kCmdConcLabelFont, kCmdConcLegendFont}) {
        wire(font, [&view, font] { view.commandFont(font); });
    }

    connect(&doc, &CWyskDoc::commandStatesChanged, this, &CMainFrame::refreshCommandStates);
    connect(&view, &CWyskView::commandStatesChanged, this, &CMainFrame::refreshCommandStates);
    connect(&doc, &CWyskDoc::titleChanged, this, &CMainFrame::showTitle);
    connect(&view, &CWyskView::statusMessage, this, &CMainFrame::showMessage);
    connect(&view, &CWyskView::readoutChanged, readoutPane_, &QLabel::setText);
    // The signals report later changes only, so the present title and states are fetched once by
    // hand.
    showTitle(doc.title());
    refreshCommandStates();
}

// Records the id in wired_, which is passed to the command rules as part of the context, and
// connects the handler. The refresh after the handler also corrects the check mark: clicking a
// checkable action flips it at once, even if the command then changes nothing.
void CMainFrame::wire(int id, std::function<void()> handler) {
    QAction* const action = commandAction(id);
    assert(action != nullptr && !wired_.contains(id));
    wired_.insert(id);
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
        handler();
        refreshCommandStates();
    });
    refreshCommandStates();
}

void CMainFrame::refreshCommandStates() {
    // The signals connected in attach lead back here, so a call arriving during a refresh returns
    // at once instead of recursing. The guard resets the flag on every way out.
    if (refreshing_) {
        return;
    }
    const QScopedValueRollback guard(refreshing_, true);
    if (doc_ == nullptr) {
        for (const auto& [id, action] : actions_) {
            action->setEnabled(false);
        }
        return;
    }
    // Done before the context is built, so that activeTool() gives the tool in force after the
    // reversal.
    view_->revertOneShotTool();
    const CommandContext context{doc_->state(), view_->activeTool(), !toolBar_->isHidden(),
                                 !statusBar()->isHidden(), wired_};
    for (const auto& [id, action] : actions_) {
        const CommandState state = commandState(id, context);
        action->setEnabled(state.enabled);
        action->setCheckable(state.checkable);
        // setChecked does not emit triggered, so updating a check mark never runs the command's
        // handler.
        action->setChecked(state.checked);
    }
}

// Gives null for an id without an action, separators included.
QAction* CMainFrame::commandAction(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

QString CMainFrame::messageText() const {
    return messagePane_->text();
}

// Without a document there is nothing to ask, and the window closes directly.
void CMainFrame::closeEvent(QCloseEvent* event) {
    // Unsaved work is never dropped without asking; Cancel keeps the window.
    if (doc_ != nullptr && !doc_->saveModifiedIfNeeded()) {
        event->ignore();
        return;
    }
    event->accept();
}

// A drag left unaccepted here is refused by Qt, and no drop event follows.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const auto path = droppedFile(event->mimeData());
    if (!path || doc_ == nullptr) {
        return;
    }
    event->acceptProposedAction();
    // Brings the window forward before the question about unsaved work can appear. Cancel there
    // keeps the current document, although the drop has been accepted.
    activateWindow();
    if (doc_->saveModifiedIfNeeded()) {
        doc_->openDocumentFile(*path);
    }
    refreshCommandStates();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (isLockKey(event)) {
            showLockKeys();
        }
        break;
    case QEvent::ApplicationStateChange:
        showLockKeys();
        break;
    default:
        break;
    }
    // Lock keys are only observed: the event goes on to its receiver. Seeing one press several
    // times does no harm, as showLockKeys just rewrites the texts.
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::buildActions() {
    for (const CommandEntry& entry : commandTable()) {
        if (entry.id == kSeparator) {
            continue;
        }
        auto* const action = new QAction(qtText(entry.text), this);
        QList<QKeySequence> keys;
        // Unused key slots in an entry are empty texts and are skipped; the remaining keys all
        // become shortcuts of the one action.
        for (const std::string_view key : entry.keys) {
            if (!key.empty()) {
                keys.append(QKeySequence(qtText(key), QKeySequence::PortableText));
            }
        }
        action->setShortcuts(keys);
        action->setStatusTip(qtText(entry.status));
        action->setWhatsThis(qtText(entry.status));
        // Without a text of its own the action keeps the tool tip Qt derives from its menu text.
        if (!entry.toolTip.empty()) {
            action->setToolTip(qtText(entry.toolTip));
        }
        // The pictures are for the toolbar; menu items show their check
        // marks instead.
        action->setIcon(toolbarIcon(entry.id, *style()));
        action->setIconVisibleInMenu(false);
        // The accelerators work whether or not the command is on a menu.
        addAction(action);
        actions_.emplace(entry.id, action);
    }
}

void CMainFrame::buildMenus() {
    // Creating the listed menus first fixes their order; otherwise it would follow the first
    // command of each menu in the table.
    for (const std::string_view title : menuTitles()) {
        menuFor(title);
    }
    for (const CommandEntry& entry : commandTable()) {
        if (entry.menu.empty()) {
            continue;
        }
        QMenu* const menu = menuFor(entry.menu);
        if (entry.id == kSeparator) {
            menu->addSeparator();
        } else {
            menu->addAction(commandAction(entry.id));
        }
    }
}

// Finds or creates the menu for a path, parents first. For "A/B" the last slash splits off "A",
// the recursive call supplies that menu, and "B" is added to it as a submenu. Each menu is stored
// under its full path, so a second request returns the same one.
QMenu* CMainFrame::menuFor(std::string_view path) {
    if (const auto found = menus_.find(path); found != menus_.end()) {
        return found->second;
    }
    const auto slash = path.rfind('/');
    QMenu* const menu =
        slash == std::string_view::npos
            ? menuBar()->addMenu(qtText(path))
            : menuFor(path.substr(0, slash))->addMenu(qtText(path.substr(slash + 1)));
    // No idle time tells the toolkit to update the items: do it as the menu
    // drops down.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::refreshCommandStates);
    menus_.emplace(path, menu);
    return menu;
}

void CMainFrame::buildToolBar() {
    toolBar_ = new QToolBar(QStringLiteral("Toolbar"), this);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    toolBar_->setMovable(true);
    toolBar_->setFloatable(true);
    toolBar_->setIconSize(QSize(16, 16));
    // Buttons reuse the menu's actions, so one refresh updates both. Each id in the layout other
    // than a separator must be in the command table.
    for (const int id : toolbarLayout()) {
        if (id == kSeparator) {
            toolBar_->addSeparator();
        } else {
            toolBar_->addAction(commandAction(id));
        }
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
    // Closing a floating toolbar clears the check of View > Toolbar.
    connect(toolBar_, &QToolBar::visibilityChanged, this, &CMainFrame::refreshCommandStates);
}

void CMainFrame::buildStatusBar() {
    QStatusBar* const bar = statusBar();
    messagePane_ = new QLabel(kIdleMessage, bar);
    messagePane_->setObjectName(QStringLiteral("messagePane"));
    // Stretch 1 gives this pane the spare width. As a normal widget it is covered by temporary
    // messages, whereas the permanent panes to its right stay visible.
    bar->addWidget(messagePane_, 1);
    readoutPane_ = new QLabel(bar);
    readoutPane_->setObjectName(QStringLiteral("readoutPane"));
    // The sample text reserves room for long coordinates and values, so the neighbouring panes do
    // not shift as the readout changes.
    readoutPane_->setMinimumWidth(readoutPane_->fontMetrics().horizontalAdvance(
                                      QStringLiteral("x=  750.00,y=  -50.00,c=10000.00")) +
                                  8);
    bar->addPermanentWidget(readoutPane_);
    capsLockPane_ = indicatorPane(QStringLiteral("capsLockPane"), QStringLiteral("CAP"), bar);
    numLockPane_ = indicatorPane(QStringLiteral("numLockPane"), QStringLiteral("NUM"), bar);
    scrollLockPane_ = indicatorPane(QStringLiteral("scrollLockPane"), QStringLiteral("SCRL"), bar);
    for (QLabel* const pane : {capsLockPane_, numLockPane_, scrollLockPane_}) {
        bar->addPermanentWidget(pane);
    }
    // The fly-by prompts of menu items and buttons are shown over the
    // message pane; when one ends over an empty pane, the idle text returns.
    connect(bar, &QStatusBar::messageChanged, this, [this](const QString& message) {
        if (message.isEmpty() && messagePane_->text().isEmpty()) {
            messagePane_->setText(kIdleMessage);
        }
    });
}

// An empty message leaves the pane blank until the next prompt ends; then the idle text comes
// back.
void CMainFrame::showMessage(const QString& message) {
    messagePane_->setText(message);
}

// Where the platform reports nothing, the three panes are blank, just as when the locks are off.
void CMainFrame::showLockKeys() {
    const std::optional<LockKeys> keys = readLockKeys();
    capsLockPane_->setText(keys && keys->capsLock ? QStringLiteral("CAP") : QString());
    numLockPane_->setText(keys && keys->numLock ? QStringLiteral("NUM") : QString());
    scrollLockPane_->setText(keys && keys->scrollLock ? QStringLiteral("SCRL") : QString());
}

void CMainFrame::showTitle(const QString& documentTitle) {
    setWindowTitle(documentTitle + QStringLiteral(" - ") + programName());
}

} // namespace wysk
