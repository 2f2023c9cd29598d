#pragma once
// The items of the question list, made when the list shows them: a chapter of thousands of
// questions fills the list at once.
#include <QAbstractListModel>

class QuestionListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setLength(int count);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    int length_ = 0;
};
