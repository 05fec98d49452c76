#pragma once
// The main window: the menus, accelerators and toolbar built from the
// command table, the status bar with its five panes (message, readout, Caps
// Lock, Num Lock, Scroll Lock), and the routing of commands to the document,
// the view and the application. Commands are enabled and checked by the
// command rules, refreshed after every command, whenever the document or
// the view reports a change, and before a menu drops down.

#include <QMainWindow>

#include <functional>
#include <map>
#include <string_view>
#include <unordered_set>

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace wysk {

class CWyskDoc;
class CWyskView;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);

    // Shows view as the window's client and routes the document's and the
    // view's commands to them; the title, the status panes and the command
    // states follow their signals from now on. Until a document is attached
    // every command is disabled.
    void attach(CWyskDoc& doc, CWyskView& view);
    // Connects a command to its handler (once per command); the command
    // rules enable it from now on.
    void wire(int id, std::function<void()> handler);
    // Enables and checks every command by the command rules. The one-shot
    // Zoom Grid tool reverts to the pointer first.
    void refreshCommandStates();

    // The action of a command number; null for an unknown number.
    QAction* commandAction(int id) const;
    QToolBar* toolBar() const { return toolBar_; }
    // The text of the message pane (below any fly-by prompt shown over it).
    QString messageText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    QMenu* menuFor(std::string_view path);
    void showMessage(const QString& text);
    void showLockKeys();
    void showTitle(const QString& documentTitle);

    CWyskDoc* doc_ = nullptr;
    CWyskView* view_ = nullptr;
    std::map<int, QAction*> actions_;
    std::map<std::string_view, QMenu*> menus_;
    std::unordered_set<int> wired_;
    QToolBar* toolBar_ = nullptr;
    QLabel* messagePane_ = nullptr;
    QLabel* readoutPane_ = nullptr;
    QLabel* capsLockPane_ = nullptr;
    QLabel* numLockPane_ = nullptr;
    QLabel* scrollLockPane_ = nullptr;
    bool refreshing_ = false;
};

} // namespace wysk
