#pragma once
// What the picture export commands ask of the user: the file to write, in
// the save dialog of its kind, and a warning when the file could not be
// written. The window answers with a file dialog and a message box; the
// tests answer from a script.

#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace wysk {

enum class PictureFileKind {
    Bitmap,  // "BMP Files (*.bmp)", "DIB Files (*.dib)", proposing .bmp
    Metafile // "emf Files (*.emf)", proposing .emf
};

class PicturePrompts {
public:
    virtual ~PicturePrompts() = default;
    // The file to export to; the user has confirmed replacing an existing
    // one. Nothing when cancelled.
    virtual std::optional<std::string> chooseExportPath(PictureFileKind kind) = 0;
    // A warning box with message.
    virtual void warn(const std::string& message) = 0;
};

// The save dialogs and the warning box of the window, owned by parent. A
// name typed without an extension gets the kind's own (.bmp, .emf).
std::unique_ptr<PicturePrompts> makeWindowPicturePrompts(QWidget* parent);

} // namespace wysk
