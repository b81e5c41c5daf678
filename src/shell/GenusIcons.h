#pragma once

#include <QIcon>

// The explorer's three pictures of a stored row: a character, a race and a template, each drawn at every size the
// views ask for.
class GenusIcons {
public:
    enum Kind { Character = 0, Race = 1, Template = 2 };
    static QIcon icon(Kind kind);
};
