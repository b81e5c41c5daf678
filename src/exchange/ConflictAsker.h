#pragma once

#include <QString>

// What the merge asks when a package row has the name of a stored row with other data. The conflict dialog answers
// it in the program; tests script it.
class ConflictAsker {
public:
    enum Choice { Replace = 0, Keep = 1, Add = 2 };
    struct Answer {
        int choice = Add;
        bool all = false; // the same answer for every later conflict of the table
    };
    virtual ~ConflictAsker() = default;
    // itemText names the item ("Skills.DAT: Karate"); preselected is the choice shown first.
    virtual Answer ask(const QString& itemText, int preselected) = 0;
};
