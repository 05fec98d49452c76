#pragma once
// Everything the document asks of the user: whether to save unsaved work,
// which project file to open or save, a warning, and a modal dialog to run.
// The window answers with message boxes and file dialogs; the tests answer
// from a script, so the file and model commands run without modal boxes.

#include <memory>
#include <optional>
#include <string>

class QDialog;
class QWidget;

namespace wysk {

enum class SaveAnswer { Yes, No, Cancel };

// The kinds of backdrop file an import opens, each with its file filters.
enum class BackdropKind { Bitmap, Metafile, Dxf };

class DocumentPrompts {
public:
    virtual ~DocumentPrompts() = default;

    // "Save existing data?" with Yes, No and Cancel.
    virtual SaveAnswer askSaveExisting() = 0;
    // A warning box with message (the first line says what failed, the
    // following lines why).
    virtual void warn(const std::string& message) = 0;
    // The project file to open; nothing when the user cancelled.
    virtual std::optional<std::string> chooseOpenPath() = 0;
    // The name to save the project under, starting from proposed; the user
    // has confirmed replacing an existing file. Nothing when cancelled.
    virtual std::optional<std::string> chooseSavePath(const std::string& proposed) = 0;
    // Runs dialog modally; true when it closed with OK.
    virtual bool runDialog(QDialog& dialog) = 0;
    // The backdrop file to import; nothing when the user cancelled.
    virtual std::optional<std::string> chooseImportPath(BackdropKind kind) = 0;
    // A box with the information icon and no caption.
    virtual void inform(const std::string& message) = 0;
};

// The window's prompts: message boxes with the question and warning icons
// and the file dialogs for project files ("wtf Files (*.wtf)", default
// suffix "wtf"), all owned by parent.
std::unique_ptr<DocumentPrompts> makeWindowPrompts(QWidget* parent);

} // namespace wysk
