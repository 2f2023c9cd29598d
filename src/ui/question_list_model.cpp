/*
 * Serves the question list's rows on demand: setLength resets the model to a row count, and data
 * turns row n into the text of question-list item n + 1, so items are numbered from one.
 */
#include "ui/question_list_model.hpp"

#include "core/chapter/question_list.hpp"
#include "core/text/codec.hpp"

void QuestionListModel::setLength(int count) {
    beginResetModel();
    length_ = count;
    endResetModel();
}

int QuestionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : length_;
}

QVariant QuestionListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= length_ || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return codec::toUnicode(questionListItem(index.row() + 1));
}
