#pragma once

#include <QString>

// The form a catalog entry's rule text is compiled to, made once from the text and again only when the text is
// replaced by another (the form keeps a share of the text it was made from, so any change of the text detaches it).
// An entry compiles a text when the cost rules first ask for its form, not when the list is loaded: most entries of a
// large catalog are never costed in a session.
template <typename Compiled> class CompiledText {
public:
    const Compiled& of(const QString& text, Compiled (*compile)(const QString&)) const {
        // An empty text holds no data to share, so for it the test is that both are empty.
        if (!made || !(source.isSharedWith(text) || (source.isEmpty() && text.isEmpty()))) {
            value = compile(text);
            source = text;
            made = true;
        }
        return value;
    }

private:
    mutable QString source;
    mutable Compiled value{};
    mutable bool made = false;
};
