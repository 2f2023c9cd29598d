/*
 * Builds display cells and serves them through a table model whose extra sort role gives each
 * cell's key. showSorted puts the model behind a QSortFilterProxyModel that sorts by that role.
 * selectedModelRows maps the rows selected in the sorted view back to model row numbers. setRows
 * replaces all rows at once.
 */
#include "ui/cell_table_model.hpp"

#include "core/record/record_time.hpp"

#include <QDateTime>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QTableView>

TableCell localTimeCell(const std::string& iso) {
    const std::optional<Instant> when = parseIsoUtc(iso);
    if (!when) {
        // An unreadable time shows its raw string, with sort key 0.
        return textCell(QString::fromStdString(iso), QVariant::fromValue<qint64>(0));
    }
    // The count is used as milliseconds since the epoch, both for the local time shown and as the
    // sort key.
    const qint64 ms = when->time_since_epoch().count();
    return textCell(
        QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
        QVariant::fromValue(ms));
}

CellTableModel::CellTableModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)) {}

void CellTableModel::setRows(std::vector<std::vector<TableCell>> rows) {
    // A full reset, so attached views and the proxy drop everything they held for the old rows.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int CellTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CellTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant CellTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const std::vector<TableCell>& row = rows_[static_cast<std::size_t>(index.row())];
    // A row shorter than the headers leaves its last columns blank instead of reading past its
    // end.
    if (static_cast<std::size_t>(index.column()) >= row.size()) {
        return {};
    }
    const TableCell& cell = row[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::ToolTipRole:
        return cell.toolTip.isEmpty() ? QVariant() : QVariant(cell.toolTip);
    case Qt::TextAlignmentRole:
        return static_cast<int>(cell.alignment);
    case sortRole:
        // Example: a number cell showing "1,024" with key 1024 is compared by the proxy as 1024,
        // not as text.
        return cell.sortKey.isNull() ? QVariant(cell.text) : cell.sortKey;
    default:
        return {};
    }
}

QVariant CellTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < headers_.size()) {
        if (role == Qt::DisplayRole) {
            return headers_[section];
        }
        // A column picked to sort by starts from its smallest, whatever the column before showed.
        if (role == Qt::InitialSortOrderRole) {
            return static_cast<int>(Qt::AscendingOrder);
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

std::vector<std::size_t> selectedModelRows(const QTableView* table, const QSortFilterProxyModel* sorted) {
    std::vector<std::size_t> rows;
    for (int shown = 0; shown < sorted->rowCount(); ++shown) {
        if (table->selectionModel()->isRowSelected(shown, QModelIndex())) {
            // Rows are walked in the proxy's order, so the result follows the order shown; each is
            // mapped back to its model row, so shown row 0 may be model row 3.
            rows.push_back(static_cast<std::size_t>(sorted->mapToSource(sorted->index(shown, 0)).row()));
        }
    }
    return rows;
}

QSortFilterProxyModel* showSorted(QTableView* table, CellTableModel* model, std::span<const int> widths,
                                  int column, Qt::SortOrder order) {
    auto* sorted = new QSortFilterProxyModel(table);
    // The sort role is set before the model is attached, and the widths come after
    // table->setModel, since the table has columns only once it has a model.
    sorted->setSortRole(CellTableModel::sortRole);
    sorted->setSourceModel(model);
    table->setModel(sorted);
    for (std::size_t c = 0; c < widths.size(); ++c) {
        table->setColumnWidth(static_cast<int>(c), widths[c]);
    }
    table->setSortingEnabled(true);
    table->sortByColumn(column, order);
    return sorted;
}
