#include "catalogs/CatalogEntryCopy.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/RecordSet.h"
#include "datastore/sql/Transaction.h"

#include <utility>

bool CatalogEntryCopy::copy(Database& db, RecordSet& entries, RecordSet& links, const Fields& fields) {
    const QString kCode = QStringLiteral("Code");
    const QString kSourceCode = QStringLiteral("SourceCode");
    const QString kSourcePage = QStringLiteral("SourcePage");
    links.checkBrowseMode();
    entries.checkBrowseMode();
    if (entries.isEmpty())
        return false;
    const QVariant original = entries.value(kCode);
    QVariantList values;
    for (const QString& field : fields.copied)
        values << (entries.isNull(field) ? QVariant() : entries.value(field));
    const int sourceCode = links.fieldIndex(kSourceCode);
    const int sourcePage = links.fieldIndex(kSourcePage);
    QList<std::pair<QVariant, QVariant>> copiedLinks;
    // A link without a source is no link: it is not copied.
    for (int row = 0; row < links.recordCount(); ++row)
        if (!links.valueAt(row, sourceCode).isNull())
            copiedLinks.append({links.valueAt(row, sourceCode), links.valueAt(row, sourcePage)});

    try {
        Transaction transaction(db);
        try {
            entries.append();
            for (int i = 0; i < fields.copied.size(); ++i)
                entries.setValue(fields.copied[i], values[i]);
            if (!fields.name.isNull())
                entries.setValue(QStringLiteral("Name"), fields.name);
            entries.post();
            const QVariant code = entries.value(kCode);
            for (const auto& [source, page] : copiedLinks) {
                links.append();
                links.setValue(fields.linkField, code);
                links.setValue(kSourceCode, source);
                links.setValue(kSourcePage, page);
                links.post();
            }
            transaction.commit();
        } catch (...) {
            // The rows being written are dropped before the rollback reads the cursors again.
            links.cancel();
            entries.cancel();
            throw;
        }
    } catch (const DatabaseError&) {
        // Back on the entry copied; should even that fail, the error of the copy is the one to report.
        try {
            entries.locate(kCode, original);
        } catch (const DatabaseError&) {
        }
        throw;
    }
    return true;
}
