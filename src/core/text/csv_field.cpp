/*
 * Quoted only when needed, e.g. a,"b becomes "a,""b" while ab stays ab.
 */
#include "core/text/csv_field.hpp"

void appendCsvField(QByteArray& row, const QByteArray& field) {
    if (field.contains(',') || field.contains('"') || field.contains('\r') || field.contains('\n')) {
        row += '"' + QByteArray(field).replace("\"", "\"\"") + '"';
    } else {
        row += field;
    }
}
