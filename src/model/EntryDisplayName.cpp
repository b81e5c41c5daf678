/*
 * Returns the first of these: a non-empty custom name, a non-blank catalog name, then the error
 * text.
 */
#include "model/EntryDisplayName.h"

#include "datastore/text/Clipper.h"

QString EntryDisplayName(const QString& customName, const QString& catalogName) {
    if (!customName.isEmpty())
        return customName;
    if (!Trim(catalogName).isEmpty())
        return catalogName;
    return QStringLiteral("<<error>>");
}
