#pragma once
// A field of a CSV file as RFC 4180 writes it: quoted, its quotes doubled, when it holds a comma, a
// quote or a line break.
#include <QByteArray>

void appendCsvField(QByteArray& row, const QByteArray& field);
