#pragma once

#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A list of catalog entries keyed by their code written in decimal, sorted by that text once filled (so "10" comes
// before "9") and searched by exact text ("012" and " 12" are not the text of 12). The entries are shared and
// immutable: whoever took one keeps it alive after the list has been rebuilt, and nobody frees one by hand.
template <typename Entry> class CodeTextList {
public:
    using EntryPtr = std::shared_ptr<const Entry>;

    int Count() const { return int(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    // The code text and the entry at a position of the sorted order (from 0).
    QString Strings(int index) const { return QString::number(items.at(size_t(index)).code); }
    EntryPtr Items(int index) const { return items.at(size_t(index)).entry; }

    // The position of the exact code text; -1 when it is not in the list. A binary search once the list is sorted.
    int IndexOf(const QString& codeText) const {
        const std::optional<int> code = codeOfText(codeText);
        if (!code)
            return -1;
        const std::int64_t key = textOrderKey(*code);
        const auto it = std::lower_bound(items.begin(), items.end(), key,
                                         [](const Item& item, std::int64_t k) { return item.key < k; });
        if (it == items.end() || it->key != key)
            return -1;
        return int(it - items.begin());
    }
    // The entry of the exact code text, or nullptr.
    EntryPtr Find(const QString& codeText) const {
        const int index = IndexOf(codeText);
        return index < 0 ? nullptr : items[size_t(index)].entry;
    }

    // Filling: reserve, add unsorted under the code, then sort once.
    void Reserve(int count) { items.reserve(size_t(std::max(count, 0))); }
    void Add(int code, EntryPtr entry) { items.push_back({textOrderKey(code), code, std::move(entry)}); }
    void Sort() {
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    }
    void Clear() { items.clear(); }

private:
    struct Item {
        std::int64_t key;
        int code;
        EntryPtr entry;
    };

    // A number that orders codes as their decimal texts order: "-" before the digits, a text before its
    // continuations. Each digit becomes 1 .. 10 in a base-11 number of eleven places, the places after the last
    // digit staying 0.
    static std::int64_t textOrderKey(int code) {
        char digits[12];
        int count = 0;
        std::int64_t rest = code;
        if (rest < 0)
            rest = -rest;
        do {
            digits[count++] = char(rest % 10);
            rest /= 10;
        } while (rest > 0);
        std::int64_t key = 0;
        for (int place = 0; place < 11; ++place)
            key = key * 11 + (place < count ? digits[count - 1 - place] + 1 : 0);
        return code < 0 ? key : key + kNonNegative;
    }
    static constexpr std::int64_t kNonNegative = 285311670611LL; // 11 to the 11th: above every key of a negative code

    // The code whose decimal text is exactly the text: an optional "-", then digits without a leading zero (a lone
    // "0" aside), within the 32-bit range.
    static std::optional<int> codeOfText(const QString& text) {
        qsizetype i = text.startsWith(u'-') ? 1 : 0;
        const qsizetype firstDigit = i;
        if (text.size() == firstDigit || text.size() - firstDigit > 10)
            return std::nullopt;
        if (text.at(firstDigit) == u'0' && (text.size() > firstDigit + 1 || firstDigit == 1))
            return std::nullopt;
        std::int64_t value = 0;
        for (; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            value = value * 10 + (c - u'0');
        }
        if (firstDigit == 1)
            value = -value;
        if (value < INT32_MIN || value > INT32_MAX)
            return std::nullopt;
        return int(value);
    }

    std::vector<Item> items;
};
