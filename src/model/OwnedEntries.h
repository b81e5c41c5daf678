#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// The owning container under the character's lists: entries addressed by index from 0, freed with the list. An index
// below 0 counts as past the end: reading it gives nullptr and changing it does nothing.
template <typename Entry> class OwnedEntries {
public:
    int Count() const { return int(entries.size()); }
    Entry* Items(int index) const { return valid(index) ? entries[size_t(index)].get() : nullptr; }

    void Clear() {
        entries.clear();
        ++revision;
    }
    // Exchanges the entries of the two lists (the entries stay the same objects).
    void SwapEntries(OwnedEntries& other) noexcept {
        entries.swap(other.entries);
        ++revision;
        ++other.revision;
    }
    void Delete(int index) {
        if (valid(index)) {
            entries.erase(entries.begin() + index);
            ++revision;
        }
    }
    // Counts the changes of the list's order and length (entries added, deleted, moved, exchanged, cleared); an
    // index of the entries is valid while it stays the same.
    unsigned long long Revision() const { return revision; }

    // Puts the entries into a new order: `order` lists every present index once, the entry of order[0] coming
    // first. The entries stay the same objects. Anything but such a permutation changes nothing and gives false.
    bool Reorder(const std::vector<int>& order) {
        if (int(order.size()) != Count())
            return false;
        std::vector<bool> seen(order.size(), false);
        for (const int index : order) {
            if (!valid(index) || seen[size_t(index)])
                return false;
            seen[size_t(index)] = true;
        }
        std::vector<std::unique_ptr<Entry>> reordered;
        reordered.reserve(order.size());
        for (const int index : order)
            reordered.push_back(std::move(entries[size_t(index)]));
        entries = std::move(reordered);
        return true;
    }

    // The order key of a new entry: the largest key of the list, but at least 1, plus 1.
    int NextSortValue() const {
        int largest = 1;
        for (const auto& entry : entries)
            largest = std::max(largest, entry->CustomSortValue);
        return largest + 1;
    }

protected:
    OwnedEntries() = default;
    ~OwnedEntries() = default;
    OwnedEntries(const OwnedEntries&) = delete;
    OwnedEntries& operator=(const OwnedEntries&) = delete;

    bool valid(int index) const { return index >= 0 && index < Count(); }

    // Appends a new entry and returns it with its index.
    std::pair<Entry*, int> append() {
        entries.push_back(std::make_unique<Entry>());
        ++revision;
        return {entries.back().get(), Count() - 1};
    }

    // Takes the entry out at `from` and puts it in at `to` (a position counted after the removal); the entry stays
    // the same object. Nothing happens unless both positions are in the list.
    bool moveEntry(int from, int to) {
        if (!valid(from) || !valid(to))
            return false;
        std::unique_ptr<Entry> entry = std::move(entries[size_t(from)]);
        entries.erase(entries.begin() + from);
        entries.insert(entries.begin() + to, std::move(entry));
        ++revision;
        return true;
    }

    bool exchangeEntries(int first, int second) {
        if (!valid(first) || !valid(second))
            return false;
        std::swap(entries[size_t(first)], entries[size_t(second)]);
        ++revision;
        return true;
    }

private:
    std::vector<std::unique_ptr<Entry>> entries;
    unsigned long long revision = 0;
};
