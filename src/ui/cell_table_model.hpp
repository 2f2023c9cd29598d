#pragma once
// A table of ready-made cells for the record's windows: each cell carries its text and what its
// column sorts by, so numbers sort as numbers and times as times behind a QSortFilterProxyModel.
#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <span>
#include <string>
#include <vector>

class QSortFilterProxyModel;
class QTableView;

struct TableCell {
    QString text;
    // What the column sorts by (a number, a time in milliseconds); the text when null.
    QVariant sortKey;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString toolTip;
};

// Text, left-aligned; sorting by `sortKey`, or by the text when that is null.
inline TableCell textCell(QString text, QVariant sortKey = {}, QString toolTip = {}) {
    return {std::move(text), std::move(sortKey), Qt::AlignLeft | Qt::AlignVCenter, std::move(toolTip)};
}
// Long texts are cut at the column's edge: the whole shows on hover.
inline TableCell wholeOnHover(const QString& text) {
    return textCell(text, {}, text);
}
// A time kept as ISO 8601 UTC, shown on the learner's clock to the minute and sorting as a time; one
// that cannot be read shows as it is and sorts first.
TableCell localTimeCell(const std::string& iso);
// A number right-aligned, sorting as `sortKey`.
inline TableCell numberCell(QString text, qint64 sortKey, QString toolTip = {}) {
    return {std::move(text), sortKey, Qt::AlignRight | Qt::AlignVCenter, std::move(toolTip)};
}

class CellTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int sortRole = Qt::UserRole;

    explicit CellTableModel(QStringList headers, QObject* parent = nullptr);

    void setRows(std::vector<std::vector<TableCell>> rows);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList headers_;
    std::vector<std::vector<TableCell>> rows_;
};

// The model's rows of the rows selected in `table`, shown through `sorted`, in the order shown.
std::vector<std::size_t> selectedModelRows(const QTableView* table, const QSortFilterProxyModel* sorted);

// Shows `model` in `table` behind a sorting model owned by the table, sorted by the cells' keys when
// a heading is clicked and first by `column` in `order`; `widths` for the first columns.
QSortFilterProxyModel* showSorted(QTableView* table, CellTableModel* model, std::span<const int> widths,
                                  int column, Qt::SortOrder order);
