#pragma once
// The editable table of measured points: a header row ("No.", "x", "y",
// "z", "C(measured)", "C(calculated)"), then one row per point with its
// number and its five values as text.
//
// Editing happens in place, on the current cell: a key typed on the table
// opens the cell's editor (Enter with the whole text selected, any other
// character with the text replaced by that character), and a double click
// acts as Enter. In the editor Enter puts the text into the cell and returns
// to the table, Escape leaves the cell as it was; moving to another cell or
// elsewhere in the dialog puts the text into the cell as well. The point
// numbers and the calculated concentrations are shown only.

#include <QTableWidget>

#include <vector>

#include "frontend/app/dialogs/measured_table_rules.h"

class QKeyEvent;
class QLineEdit;
class QMouseEvent;

namespace wysk {

class CConcentrationGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit CConcentrationGrid(QWidget* parent);

    // Shows table, one row per point numbered from 1, widens the columns
    // whose texts do not fit, and makes the first point's x the current cell.
    void fill(const std::vector<MeasuredRowText>& table);

    // The cells' text, one row per point.
    std::vector<MeasuredRowText> table() const;

    // Puts the text of an open editor into its cell and closes the editor.
    void commitEdit();

    // The editor open on the current cell, or null.
    QLineEdit* openEditor() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void fitColumns();
    void startEditing(CellEditStart start, const QString& typed);
};

} // namespace wysk
