#pragma once

#include <QString>

// A catalog name with the code of its row, as the group and category lookups list them.
struct NamedCode {
    QString name;
    int code = 0;

    friend bool operator==(const NamedCode&, const NamedCode&) = default;
};
