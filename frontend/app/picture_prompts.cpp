/*
 * Answers the export commands' questions with a modal save dialog and a warning box. The kind of
 * picture selects the filters and the default suffix, and the chosen name comes back as bytes in
 * the file system's encoding, or as nothing on Cancel. Callers reach the class through the factory
 * at the end and see just its interface.
 */
#include "frontend/app/picture_prompts.h"
#include "frontend/app/qt_text.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace wysk {

namespace {

class WindowPicturePrompts final : public PicturePrompts {
public:
    explicit WindowPicturePrompts(QWidget* parent) : parent_(parent) {}

    std::optional<std::string> chooseExportPath(PictureFileKind kind) override {
        const bool bitmap = kind == PictureFileKind::Bitmap;
        QFileDialog dialog(parent_, QStringLiteral("Export Graphics"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile accepts a name that does not exist yet, which a new export needs.
        dialog.setFileMode(QFileDialog::AnyFile);
        // The suffix set below does not follow the filter: "plot" typed under the DIB filter
        // becomes plot.bmp.
        dialog.setNameFilters(bitmap ? QStringList{QStringLiteral("BMP Files (*.bmp)"),
                                                   QStringLiteral("DIB Files (*.dib)"),
                                                   QStringLiteral("All Files (*)")}
                                     : QStringList{QStringLiteral("emf Files (*.emf)"),
                                                   QStringLiteral("All Files (*)")});
        // The export's own extension, so that a name typed without one
        // names a file of the format written.
        dialog.setDefaultSuffix(bitmap ? QStringLiteral("bmp") : QStringLiteral("emf"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
    }

    void warn(const std::string& message) override {
        QMessageBox::warning(parent_, programName(), QString::fromStdString(message));
    }

private:
    QWidget* parent_;
};

} // namespace

std::unique_ptr<PicturePrompts> makeWindowPicturePrompts(QWidget* parent) {
    return std::make_unique<WindowPicturePrompts>(parent);
}

} // namespace wysk
