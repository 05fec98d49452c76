#pragma once
// Scripted answers for the document's prompts, and a record of what was
// asked, so that the file and model commands run without modal boxes.

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/app/dialogs/simulation_progress_dlg.h"
#include "frontend/app/document_prompts.h"
#include "stand_in_solver.h"

namespace wysk {

class FakeDocumentPrompts final : public DocumentPrompts {
public:
    // How the user answers the progress box.
    enum class ProgressAnswer {
        Wait,             // the box closes by itself when the solver ends
        CancelWhenStarted // Cancel once the slow stand-in solver has started
    };

    // The answers, in the order they are asked; an unscripted question
    // answers Cancel.
    std::deque<SaveAnswer> saveAnswers;
    std::optional<std::string> openPath;
    std::optional<std::string> savePath;
    std::optional<std::string> importPath;
    // What a parameter or table dialog does; true is OK. The default is
    // Cancel.
    std::function<bool(QDialog&)> dialogAnswer = [](QDialog&) { return false; };
    ProgressAnswer progressAnswer = ProgressAnswer::Wait;
    std::string solverDirectory; // where the slow stand-in reports its start

    // What was asked.
    int saveQuestions = 0;
    int openDialogs = 0;
    std::vector<std::string> proposedSaveNames;
    std::vector<std::string> warnings;
    std::vector<std::string> informations;
    std::vector<BackdropKind> importDialogs;
    // The class names of the dialogs run, in order.
    std::vector<std::string> dialogsRun;
    int progressBoxes = 0;
    long cancelledSolver = 0; // the process id of the solver cancelled

    SaveAnswer askSaveExisting() override {
        ++saveQuestions;
        if (saveAnswers.empty()) {
            return SaveAnswer::Cancel;
        }
        const SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }

    void warn(const std::string& message) override { warnings.push_back(message); }

    std::optional<std::string> chooseOpenPath() override {
        ++openDialogs;
        return openPath;
    }

    std::optional<std::string> chooseSavePath(const std::string& proposed) override {
        proposedSaveNames.push_back(proposed);
        return savePath;
    }

    std::optional<std::string> chooseImportPath(BackdropKind kind) override {
        importDialogs.push_back(kind);
        return importPath;
    }

    void inform(const std::string& message) override { informations.push_back(message); }

    bool runDialog(QDialog& dialog) override {
        auto* box = qobject_cast<CSimulationProgressDlg*>(&dialog);
        dialogsRun.emplace_back(dialog.metaObject()->className());
        if (box == nullptr) {
            return dialogAnswer(dialog);
        }
        ++progressBoxes;
        if (progressAnswer == ProgressAnswer::CancelWhenStarted) {
            QTimer::singleShot(0, box, [this, box] {
                cancelledSolver = waitForStandInStart(solverDirectory);
                box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
            });
        }
        return box->exec() == QDialog::Accepted;
    }
};

} // namespace wysk
