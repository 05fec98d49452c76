#pragma once
// "Concentration Input": the measured points as an editable table, with
// their count on a push button that changes it.
//
// OK puts an edit still open in the table into its cell, then stores every
// point's x, y, z and measured concentration; Cancel stores nothing. A
// count change is made at once, whatever the table dialog's answer: the
// project's measured arrays are resized and the table is filled again from
// the project, dropping cell edits not yet confirmed with OK.

#include <QDialog>

class QPushButton;

namespace wysk {

struct ProjectState;
class CConcentrationGrid;

class CConcentrationInputDlg : public QDialog {
    Q_OBJECT
public:
    CConcentrationInputDlg(ProjectState& state, QWidget* parent);

    bool okPressed() const { return okPressed_; }

    void accept() override;
    void reject() override;

private:
    void changeCount();
    void fillTable();

    ProjectState& state_;
    QPushButton* countButton_;
    CConcentrationGrid* grid_;
    bool okPressed_ = false;
};

} // namespace wysk
