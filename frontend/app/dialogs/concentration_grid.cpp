#include "frontend/app/dialogs/concentration_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringList>

#include <algorithm>
#include <cstddef>

namespace wysk {

namespace {

// The point number comes first, then the five cells of a point.
constexpr int kColumns = 1 + kMeasuredCells;

// The character a key types, U'\r' for both Enter keys, 0 for none.
char32_t typedCharacter(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        return U'\r';
    }
    const QList<uint> text = event.text().toUcs4();
    return text.isEmpty() ? 0 : static_cast<char32_t>(text.front());
}

QTableWidgetItem* cellItem(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) {
        flags |= Qt::ItemIsEditable;
    }
    item->setFlags(flags);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

CConcentrationGrid::CConcentrationGrid(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(kColumns);
    setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("x"), QStringLiteral("y"),
                               QStringLiteral("z"), QStringLiteral("C(measured)"),
                               QStringLiteral("C(calculated)")});
    verticalHeader()->hide();
    // A header in bold for the current column would no longer fit its width.
    horizontalHeader()->setHighlightSections(false);
    fitColumns();
    // Editing starts only by the keys and the double click handled below.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab moves on to the dialog's buttons rather than through the cells.
    setTabKeyNavigation(false);
}

void CConcentrationGrid::fill(const std::vector<MeasuredRowText>& table) {
    clearContents();
    setRowCount(static_cast<int>(table.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const MeasuredRowText& point = table[static_cast<std::size_t>(row)];
        setItem(row, 0, cellItem(QString::number(row + 1), false));
        for (int cell = 0; cell < kMeasuredCells; ++cell) {
            setItem(row, 1 + cell,
                    cellItem(QString::fromStdString(point[static_cast<std::size_t>(cell)]),
                             measuredCellEditable(cell)));
        }
    }
    fitColumns();
    if (rowCount() > 0) {
        setCurrentCell(0, 1);
    }
}

void CConcentrationGrid::fitColumns() {
    // The stated widths are kept where the texts fit in them; a column whose
    // header or values are wider in this font grows, so that no number is
    // cut short.
    for (int column = 0; column < kColumns; ++column) {
        int width = std::max(twipsToPixels(columnWidthTwips(column), logicalDpiX()),
                             horizontalHeader()->sectionSizeHint(column));
        for (int row = 0; row < rowCount(); ++row) {
            width = std::max(width, sizeHintForIndex(model()->index(row, column)).width());
        }
        setColumnWidth(column, width);
    }
}

std::vector<MeasuredRowText> CConcentrationGrid::table() const {
    std::vector<MeasuredRowText> cells(static_cast<std::size_t>(rowCount()));
    for (int row = 0; row < rowCount(); ++row) {
        for (int cell = 0; cell < kMeasuredCells; ++cell) {
            cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(cell)] =
                item(row, 1 + cell)->text().toStdString();
        }
    }
    return cells;
}

QLineEdit* CConcentrationGrid::openEditor() const {
    if (state() != QAbstractItemView::EditingState) {
        return nullptr;
    }
    return qobject_cast<QLineEdit*>(indexWidget(currentIndex()));
}

void CConcentrationGrid::commitEdit() {
    if (QLineEdit* editor = openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void CConcentrationGrid::keyPressEvent(QKeyEvent* event) {
    const CellEditStart start = cellEditStart(typedCharacter(*event));
    if (start == CellEditStart::None) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    // Enter and characters belong to the table even on a cell that cannot be
    // edited: Enter must not close the dialog, a character must not jump to
    // a cell that happens to begin with it.
    startEditing(start, event->text());
}

void CConcentrationGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) {
        startEditing(CellEditStart::SelectAll, QString());
    }
}

void CConcentrationGrid::startEditing(CellEditStart start, const QString& typed) {
    QTableWidgetItem* cell = currentItem();
    if (cell == nullptr || !(cell->flags() & Qt::ItemIsEditable) || openEditor() != nullptr) {
        return;
    }
    editItem(cell);
    QLineEdit* editor = openEditor();
    if (editor == nullptr) {
        return;
    }
    if (start == CellEditStart::Replace) {
        editor->setText(typed);
    } else {
        editor->selectAll();
    }
}

} // namespace wysk
