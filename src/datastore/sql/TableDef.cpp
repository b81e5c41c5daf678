/*
 * Answers questions about a TableDef's layout: which field kinds count as text or as numbers, and
 * finding a field, an index or the auto-increment field by a linear scan of the lists.
 */
#include "datastore/sql/TableDef.h"

bool isTextKind(FieldKind kind) {
    return kind == FieldKind::String || kind == FieldKind::Memo;
}

bool isNumberKind(FieldKind kind) {
    // DateTime, Blob and Graphic fall to the default, so they are neither text nor number kinds.
    switch (kind) {
    case FieldKind::AutoInc:
    case FieldKind::Int16:
    case FieldKind::Int32:
    case FieldKind::Float64:
    case FieldKind::Currency:
    case FieldKind::Boolean:
        return true;
    default:
        return false;
    }
}

// The first match in list order wins, compared without case, so "Name" finds a field stored as
// "NAME".
const FieldDef* TableDef::field(const QString& fieldName) const {
    for (const FieldDef& f : fields)
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const IndexDef* TableDef::index(const QString& indexName) const {
    for (const IndexDef& i : indexes)
        if (i.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

// Returns the first AutoInc field in list order.
const FieldDef* TableDef::autoIncField() const {
    for (const FieldDef& f : fields)
        if (f.kind == FieldKind::AutoInc)
            return &f;
    return nullptr;
}
