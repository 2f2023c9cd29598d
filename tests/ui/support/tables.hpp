#pragma once
// Reading a table view as the learner sees it, and clicking it as the learner does.
#include <QTableView>
#include <string>
#include <vector>

// The shown text of every cell, row by row in the order shown.
std::vector<std::vector<std::string>> shownRows(const QTableView& table);
std::vector<std::string> shownColumn(const QTableView& table, int column);
std::vector<std::string> headers(const QTableView& table);
// A left click on the column's header, as the learner sorts by it.
void clickColumnHeader(QTableView& table, int column);
// A left click on the row as shown, with Ctrl or Shift for a selection of several rows.
void clickRow(QTableView& table, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
