#pragma once
// The arrangement of a parameter dialog's controls: columns side by side,
// each a stack of forms (label beside field). Consecutive rows that sit in
// the same group box share one form inside that box; rows outside any box
// share the column's form until a box comes between them. Edits without a
// label (the contour levels) stand side by side, four to a line.

#include <QString>

#include <string_view>
#include <vector>

class QBoxLayout;
class QFormLayout;
class QGridLayout;
class QLayout;
class QVBoxLayout;
class QWidget;

namespace wysk {

class DialogLayout {
public:
    // Adds the columns to columns, left to right.
    explicit DialogLayout(QBoxLayout* columns);

    // field beside label in the given column and group box (empty: none);
    // without a label, field spans the form.
    void addRow(int column, std::string_view box, std::string_view label, QWidget* field);
    void addRow(int column, std::string_view box, std::string_view label, QLayout* field);
    // An unlabelled edit, beside the previous one until the line is full.
    void addEntry(int column, std::string_view box, QWidget* field);

private:
    struct Column {
        QVBoxLayout* layout = nullptr;
        QFormLayout* form = nullptr;
        std::string_view box;
        QGridLayout* entries = nullptr;
        int entryCount = 0;
    };

    Column& column(int number);
    QFormLayout* form(int column, std::string_view box);
    template <typename Field>
    void add(int column, std::string_view box, std::string_view label, Field* field);

    QBoxLayout* columns_;
    std::vector<Column> columnList_;
};

} // namespace wysk
