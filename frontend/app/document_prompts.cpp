/*
 * Answers the document's questions with modal Qt boxes and file dialogs. The callers see only the
 * DocumentPrompts interface and standard types. Each path function sets up a QFileDialog and hands
 * it to chosenPath, which runs it and turns a cancelled dialog into an empty optional.
 */
#include "frontend/app/document_prompts.h"
#include "frontend/app/qt_text.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace wysk {

namespace {

// Qt preselects the first filter in the list. Dxf leaves the switch for the final return, so the
// function has a result on every path.
QStringList importFilters(BackdropKind kind) {
    switch (kind) {
    case BackdropKind::Bitmap:
        return {QStringLiteral("BMP Files (*.bmp)"), QStringLiteral("DIB Files (*.dib)"),
                QStringLiteral("All Files (*)")};
    case BackdropKind::Metafile:
        return {QStringLiteral("emf Files (*.emf)"), QStringLiteral("All Files (*)")};
    case BackdropKind::Dxf:
        break;
    }
    return {QStringLiteral("DXF Files (*.dxf)")};
}

class WindowPrompts final : public DocumentPrompts {
public:
    explicit WindowPrompts(QWidget* parent) : parent_(parent) {}

    // Closing the box or pressing Escape counts as Cancel, since the box has a Cancel button.
    // Enter takes the default, Yes.
    SaveAnswer askSaveExisting() override {
        const auto answer = QMessageBox::question(
            parent_, programName(), QStringLiteral("Save existing data?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Yes) {
            return SaveAnswer::Yes;
        }
        return answer == QMessageBox::No ? SaveAnswer::No : SaveAnswer::Cancel;
    }

    void warn(const std::string& message) override {
        QMessageBox::warning(parent_, programName(), QString::fromStdString(message));
    }

    std::optional<std::string> chooseOpenPath() override {
        QFileDialog dialog(parent_, QStringLiteral("Open"));
        prepare(dialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        return chosenPath(dialog);
    }

    std::optional<std::string> chooseSavePath(const std::string& proposed) override {
        QFileDialog dialog(parent_, QStringLiteral("Save As"));
        prepare(dialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Paths travel as bytes in the file system's encoding: decodeName here and encodeName in
        // chosenPath are a pair, and changing one alone would break names with non-ASCII letters.
        dialog.selectFile(QFile::decodeName(proposed.c_str()));
        return chosenPath(dialog);
    }

    bool runDialog(QDialog& dialog) override { return dialog.exec() == QDialog::Accepted; }

    // Does not call prepare, whose filters and suffix belong to project files.
    std::optional<std::string> chooseImportPath(BackdropKind kind) override {
        QFileDialog dialog(parent_, QStringLiteral("Open"));
        dialog.setNameFilters(importFilters(kind));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        return chosenPath(dialog);
    }

    void inform(const std::string& message) override {
        QMessageBox::information(parent_, QString(), QString::fromStdString(message));
    }

private:
    // The default suffix completes a name typed without one: "site" becomes "site.wtf".
    static void prepare(QFileDialog& dialog) {
        dialog.setNameFilters(
            {QStringLiteral("wtf Files (*.wtf)"), QStringLiteral("All Files (*)")});
        dialog.setDefaultSuffix(QStringLiteral("wtf"));
    }

    static std::optional<std::string> chosenPath(QFileDialog& dialog) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
    }

    // Not owned; the widget has to outlive this object.
    QWidget* parent_;
};

} // namespace

std::unique_ptr<DocumentPrompts> makeWindowPrompts(QWidget* parent) {
    return std::make_unique<WindowPrompts>(parent);
}

} // namespace wysk
