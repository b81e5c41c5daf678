/*
 * Serves a two-level Qt item model. Refill groups the entries into roots by category name, sorts
 * the roots and their children, and swaps the result in under one model reset. index, parent,
 * rowCount and data walk that vector. An index's internal id tells a root from a child and, for a
 * child, names its root's row.
 */
#include "datastore/catalog/CategoryTreeModel.h"

#include <QHash>
#include <algorithm>

namespace {

// Text order of the tree: letter case ignored, then with case, so the order is total and the same on every run.
int compareTexts(const QString& a, const QString& b) {
    // Example: "axe" and "Axe" are equal when case is ignored, so the case-sensitive comparison
    // decides and "Axe" comes first.
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded : QString::compare(a, b, Qt::CaseSensitive);
}

// A child's internal id is its root's row + 1; a root's is 0.
constexpr quintptr kRootId = 0;

} // namespace

CategoryTreeModel::CategoryTreeModel(const QString& caption, QObject* parent)
    : QAbstractItemModel(parent), windowCaption(caption) {}

void CategoryTreeModel::Refill(std::vector<Entry> entries) {
    std::vector<Root> filled;
    // Entries of one category share its name text, so the exact text finds the root without folding its case.
    QHash<QString, size_t> rootOfText;
    // Keyed by the case-folded name, so that "Combat" and then "COMBAT" share one root, which
    // keeps the text "Combat".
    QHash<QString, size_t> rootOfFoldedText;
    for (Entry& entry : entries) {
        auto found = rootOfText.constFind(entry.category);
        if (found == rootOfText.constEnd()) {
            const QString folded = entry.category.toCaseFolded();
            auto root = rootOfFoldedText.constFind(folded);
            if (root == rootOfFoldedText.constEnd()) {
                root = rootOfFoldedText.insert(folded, filled.size());
                filled.push_back(Root{entry.category, {}});
            }
            // The exact text is remembered, so later entries of that spelling skip the folding.
            found = rootOfText.insert(entry.category, *root);
        }
        // The root positions stay valid because roots are only appended during this loop. The
        // entry's text can be moved because the entries were taken by value.
        filled[*found].children.push_back(Child{std::move(entry.text), entry.code});
    }
    // Ties in text are broken by code: two "Axe" children with codes 7 and 3 stand as 3, then 7.
    for (Root& root : filled)
        std::sort(root.children.begin(), root.children.end(), [](const Child& a, const Child& b) {
            const int byText = compareTexts(a.text, b.text);
            return byText != 0 ? byText < 0 : a.code < b.code;
        });
    // The lookup hashes are no longer used at this point, so reordering the roots breaks none of
    // them.
    std::stable_sort(filled.begin(), filled.end(),
                     [](const Root& a, const Root& b) { return compareTexts(a.text, b.text) < 0; });

    // The reset encloses only the swap, so views never see a half-built tree.
    beginResetModel();
    roots = std::move(filled);
    endResetModel();
}

QModelIndex CategoryTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < int(roots.size()) ? createIndex(row, 0, kRootId) : QModelIndex();
    // Only roots have children, which keeps the tree to two levels.
    if (parent.internalId() != kRootId)
        return {};
    const Root& root = roots[size_t(parent.row())];
    // Example: a child of the root in row 2 gets the internal id 3.
    return row < int(root.children.size()) ? createIndex(row, 0, quintptr(parent.row()) + 1) : QModelIndex();
}

QModelIndex CategoryTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == kRootId)
        return {};
    // The root's row is the child's id minus 1, so id 3 leads back to root row 2.
    return createIndex(int(child.internalId() - 1), 0, kRootId);
}

int CategoryTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return int(roots.size());
    // A child, or a column other than 0, has no rows beneath it.
    if (parent.column() != 0 || parent.internalId() != kRootId)
        return 0;
    return int(roots[size_t(parent.row())].children.size());
}

int CategoryTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant CategoryTreeModel::data(const QModelIndex& index, int role) const {
    // Invalid indexes, or indexes of another model, give no value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // A root gives only its display text and no code under CodeRole.
    if (index.internalId() == kRootId)
        return role == Qt::DisplayRole ? QVariant(roots[size_t(index.row())].text) : QVariant();
    const Child& child = roots[size_t(index.internalId() - 1)].children[size_t(index.row())];
    if (role == Qt::DisplayRole)
        return child.text;
    if (role == CodeRole)
        return child.code;
    return {};
}

Qt::ItemFlags CategoryTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid item, root or child, is enabled and selectable, and none is editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
