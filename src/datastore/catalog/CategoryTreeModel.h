#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QString>

#include <vector>

// The tree of the buy-by-category dialog: one root per category name and below it one child per catalog entry, the
// child carrying the entry's code. Roots and children are kept sorted by their text (letter case ignored first). The
// tree is refilled whole by the list loaders; views see one model reset per fill.
class CategoryTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The role under which a child gives its entry's code (roots give no value).
    static constexpr int CodeRole = Qt::UserRole;

    // One catalog entry to show: the text of its category's root, its own text and its code.
    struct Entry {
        QString category;
        QString text;
        int code = 0;
    };

    explicit CategoryTreeModel(const QString& caption, QObject* parent = nullptr);

    // The caption of the dialog window that shows this tree.
    QString caption() const { return windowCaption; }

    // Replaces the whole tree. Categories whose names differ in letter case only share one root, named as the first
    // entry of the list gives it; children of the same text stand in code order.
    void Refill(std::vector<Entry> entries);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Child {
        QString text;
        int code = 0;
    };
    struct Root {
        QString text;
        std::vector<Child> children;
    };

    QString windowCaption;
    std::vector<Root> roots;
};
