#pragma once
// The behaviour every parameter dialog shares, built from the dialog's
// description: the controls (each named "ctl<number>" after its control
// number), the copy of the initial values, and the exchange on OK.
//
// OK reads the controls in the dialog's exchange order. The first text that
// is refused is shown in a warning box; that control then takes the focus
// with its text selected, the dialog stays open and nothing is stored.
// Otherwise every value is stored and the dialog closes. Cancel (or Escape,
// or closing the window) stores nothing. A dialog whose description has a
// notice shows it, after the dialog has closed, in an information box.

#include <QDialog>

#include <string>
#include <vector>

#include "frontend/app/dialogs/dialog_description.h"

class QButtonGroup;
class QLineEdit;

namespace wysk {

struct ProjectState;

// The object name of the widget for a control number: "ctl1004".
QString controlName(int control);

class CParamDialog : public QDialog {
    Q_OBJECT
public:
    // Whether the dialog was last closed with OK.
    bool okPressed() const { return okPressed_; }

    void accept() override;
    void reject() override;
    // Opening runs the dialog's opening action, takes the initial values if
    // the dialog takes them then, and places the dialog.
    void setVisible(bool visible) override;

protected:
    // A dialog that edits fields of state.
    CParamDialog(const DialogDescription& description, ProjectState& state, QWidget* parent);
    // A dialog that edits values kept by its caller (one per row, as
    // valuesFrom gives them); OK stores into values().
    CParamDialog(const DialogDescription& description, DialogValues values, QWidget* parent);

    // The dialog's values: the initial ones, after OK the accepted ones.
    const DialogValues& values() const { return values_; }

private:
    void build();
    void showValues();
    DialogInputs inputs() const;
    QLineEdit* edit(int control) const;
    void showNotice(const std::vector<std::string>& lines);

    const DialogDescription& description_;
    ProjectState* state_;
    DialogValues values_;
    // Per row: the edit of an edit row, the buttons of a radio group.
    std::vector<QLineEdit*> edits_;
    std::vector<QButtonGroup*> groups_;
    bool okPressed_ = false;
};

} // namespace wysk
