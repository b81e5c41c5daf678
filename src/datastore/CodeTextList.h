#pragma once

#include <QString>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// A list of catalog entries keyed by their code written in decimal, sorted by that text once filled (so "10" comes
// before "9") and searched by exact text. The entries are shared and immutable: whoever took one keeps it alive after
// the list has been rebuilt, and nobody frees one by hand.
template <typename Entry> class CodeTextList {
public:
    using EntryPtr = std::shared_ptr<const Entry>;

    int Count() const { return int(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    // The code text and the entry at a position of the sorted order (from 0).
    QString Strings(int index) const { return items.at(size_t(index)).first; }
    EntryPtr Items(int index) const { return items.at(size_t(index)).second; }

    // The position of the exact code text; -1 when it is not in the list. A binary search once the list is sorted.
    int IndexOf(const QString& codeText) const {
        const auto it = std::lower_bound(items.begin(), items.end(), codeText,
                                         [](const Item& item, const QString& key) { return item.first < key; });
        if (it == items.end() || it->first != codeText)
            return -1;
        return int(it - items.begin());
    }
    // The entry of the exact code text, or nullptr.
    EntryPtr Find(const QString& codeText) const {
        const int index = IndexOf(codeText);
        return index < 0 ? nullptr : items[size_t(index)].second;
    }

    // Filling: reserve, add unsorted, then sort once.
    void Reserve(int count) { items.reserve(size_t(std::max(count, 0))); }
    void Add(QString codeText, EntryPtr entry) { items.emplace_back(std::move(codeText), std::move(entry)); }
    void Sort() {
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.first < b.first; });
    }
    void Clear() { items.clear(); }

private:
    using Item = std::pair<QString, EntryPtr>;
    std::vector<Item> items;
};
