#pragma once

#include "datastore/catalog/CodeTextList.h"

#include <QString>

// One source book of the catalog.
class TSource {
public:
    int Code = 0;
    QString Name;

    void Assign(int code, const QString& name) {
        Code = code;
        Name = name;
    }
};

// The source books by code text.
using TSources = CodeTextList<TSource>;
