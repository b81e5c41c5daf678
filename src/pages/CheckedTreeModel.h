#pragma once

#include <QHash>
#include <QIdentityProxyModel>
#include <QPersistentModelIndex>
#include <functional>

// A two-level tree seen with a check box on every node: the states are kept here, not in the tree. Checking or
// unchecking a top-level node does the same to its children; a change of a top-level node to checked is made only when
// the question says yes. A reset of the tree clears every state.
class CheckedTreeModel : public QIdentityProxyModel {
    Q_OBJECT

public:
    using Question = std::function<bool(const QModelIndex& category)>;

    CheckedTreeModel(Question askCheckCategory, QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    void uncheckAll();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void setChecked(const QModelIndex& index, bool checked);

    Question ask;
    QHash<QPersistentModelIndex, bool> checked;
};
