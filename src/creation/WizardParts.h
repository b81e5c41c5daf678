#pragma once

#include <QList>
#include <utility>

// The parts a piece of a wizard owns (its wizards, pages, groups or options), addressed by index from 0; an index
// outside the list gives no part.
template <class Part> class WizardParts {
public:
    int add(Part part) {
        parts.append(std::move(part));
        return int(parts.size()) - 1;
    }
    Part* at(int index) { return index >= 0 && index < parts.size() ? &parts[index] : nullptr; }
    const Part* at(int index) const { return index >= 0 && index < parts.size() ? &parts[index] : nullptr; }
    int count() const { return int(parts.size()); }
    void clear() { parts.clear(); }

private:
    QList<Part> parts;
};
