/*
 * Reads a table view's cells and headers through its model as display text, and clicks headers and
 * rows with QTest events at the centre of the section or cell.
 */
#include "ui/support/tables.hpp"

#include <QHeaderView>
#include <QTest>

std::vector<std::vector<std::string>> shownRows(const QTableView& table) {
    const QAbstractItemModel* model = table.model();
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            cells.push_back(model->index(row, column).data().toString().toStdString());
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::vector<std::string> shownColumn(const QTableView& table, int column) {
    std::vector<std::string> cells;
    for (const std::vector<std::string>& row : shownRows(table)) {
        // at() throws std::out_of_range for a column past the last one.
        cells.push_back(row.at(static_cast<std::size_t>(column)));
    }
    return cells;
}

std::vector<std::string> headers(const QTableView& table) {
    std::vector<std::string> names;
    for (int column = 0; column < table.model()->columnCount(); ++column) {
        names.push_back(table.model()->headerData(column, Qt::Horizontal).toString().toStdString());
    }
    return names;
}

void clickColumnHeader(QTableView& table, int column) {
    QHeaderView* header = table.horizontalHeader();
    // sectionViewportPosition counts from the header's visible left edge, so the point hits the
    // section even when the table is scrolled sideways.
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

void clickRow(QTableView& table, int row, Qt::KeyboardModifiers modifiers) {
    const QModelIndex index = table.model()->index(row, 0);
    // Scrolled into view first: the visualRect of a row off screen lies outside the viewport, and
    // the click would land on nothing.
    table.scrollTo(index);
    const QRect cell = table.visualRect(index);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, modifiers, cell.center());
}
