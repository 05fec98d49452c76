/*
 * Arranges controls into columns and forms that are created as the rows arrive. addRow and
 * addEntry get their form from form(), which continues the column's current one or begins another.
 * Each column remembers only its latest form, box and line of entries, so the order of the calls
 * decides what is grouped together.
 */
#include "frontend/app/dialogs/dialog_layout.h"

#include "frontend/app/qt_text.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>

namespace wysk {

namespace {

constexpr int kEntriesPerLine = 4;

} // namespace

DialogLayout::DialogLayout(QBoxLayout* columns) : columns_(columns) {}

void DialogLayout::addRow(int column, std::string_view box, std::string_view label,
                          QWidget* field) {
    add(column, box, label, field);
}

void DialogLayout::addRow(int column, std::string_view box, std::string_view label,
                          QLayout* field) {
    add(column, box, label, field);
}

template <typename Field>
void DialogLayout::add(int column, std::string_view box, std::string_view label, Field* field) {
    QFormLayout* f = form(column, box);
    if (label.empty()) {
        f->addRow(field);
    } else {
        f->addRow(qtText(label), field);
    }
    // An ordinary row ends the run of entries; the next addEntry starts a new grid below it.
    this->column(column).entries = nullptr;
}

void DialogLayout::addEntry(int column, std::string_view box, QWidget* field) {
    QFormLayout* f = form(column, box);
    Column& c = this->column(column);
    if (c.entries == nullptr) {
        c.entries = new QGridLayout;
        c.entryCount = 0;
        f->addRow(c.entries);
    }
    c.entries->addWidget(field, c.entryCount / kEntriesPerLine, c.entryCount % kEntriesPerLine);
    ++c.entryCount;
}

DialogLayout::Column& DialogLayout::column(int number) {
    while (static_cast<int>(columnList_.size()) <= number) {
        Column c;
        c.layout = new QVBoxLayout;
        // The stretch below the forms keeps a short column at the top.
        c.layout->addStretch();
        columns_->addLayout(c.layout);
        columnList_.push_back(c);
    }
    // The reference lasts only until a higher column number makes the vector grow.
    return columnList_[static_cast<std::size_t>(number)];
}

QFormLayout* DialogLayout::form(int column, std::string_view box) {
    Column& c = this->column(column);
    if (c.form == nullptr || c.box != box) {
        // Only a view is kept, so the box text must outlive later calls.
        c.box = box;
        c.entries = nullptr;
        if (box.empty()) {
            c.form = new QFormLayout;
            // Inserting at count() - 1 keeps the stretch last.
            c.layout->insertLayout(c.layout->count() - 1, c.form);
        } else {
            auto* group = new QGroupBox(qtText(box));
            c.form = new QFormLayout(group);
            c.layout->insertWidget(c.layout->count() - 1, group);
        }
        c.form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    }
    return c.form;
}

} // namespace wysk
