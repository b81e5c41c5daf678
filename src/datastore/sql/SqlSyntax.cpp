/*
 * Builds the SQL fragments of the data layer and maps field kinds to declared types and back.
 * declaredType and parseDeclaredType form a round trip: each custom type name it writes, such as
 * CURRENCY_INT64, GRAPHIC_BLOB or VARCHAR(n), reads back to its kind. affinityOf and keepsValue
 * tell the writers in TableCursor whether a written value comes back unchanged or must be read
 * again.
 */
#include "datastore/sql/SqlSyntax.h"

#include <QRegularExpression>

QString SqlSyntax::quote(const QString& identifier) {
    QString inner = identifier;
    // Example: the name Say"Hi" becomes "Say""Hi", one identifier with the inner quote doubled.
    inner.replace('"', QStringLiteral("\"\""));
    return '"' + inner + '"';
}

QString SqlSyntax::declaredType(FieldKind kind, int size) {
    switch (kind) {
    // AutoInc shares INTEGER with Int32, so the type alone cannot tell them apart; the PRIMARY KEY
    // clause added by columnDefinition is what marks the auto-increment column.
    case FieldKind::AutoInc:
    case FieldKind::Int32:
        return QStringLiteral("INTEGER");
    case FieldKind::String:
        return QStringLiteral("VARCHAR(%1)").arg(size);
    case FieldKind::Int16:
        return QStringLiteral("SMALLINT");
    case FieldKind::Float64:
        return QStringLiteral("DOUBLE");
    case FieldKind::Currency:
        return QStringLiteral("CURRENCY_INT64");
    case FieldKind::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldKind::DateTime:
        return QStringLiteral("DATETIME");
    case FieldKind::Memo:
        return QStringLiteral("TEXT");
    case FieldKind::Blob:
        return QStringLiteral("BLOB");
    case FieldKind::Graphic:
        return QStringLiteral("GRAPHIC_BLOB");
    }
    // Fallback after the switch, for a kind value that no case names.
    return QStringLiteral("BLOB");
}

QString SqlSyntax::columnDefinition(const FieldDef& field, bool autoIncAsInteger) {
    QString def = quote(field.name) + ' ' + declaredType(field.kind, field.size);
    if (field.kind == FieldKind::AutoInc && !autoIncAsInteger)
        def += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    if (field.required)
        def += QStringLiteral(" NOT NULL");
    return def;
}

void SqlSyntax::parseDeclaredType(const QString& declared, FieldKind& kind, int& size) {
    const QString t = declared.trimmed().toUpper();
    size = 0;
    // The text was upper-cased above, so varchar(40) matches too, and spaces are allowed around
    // the parentheses. Example: VARCHAR ( 40 ) gives String with size 40.
    static const QRegularExpression sized(QStringLiteral("^(VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)$"));
    const QRegularExpressionMatch m = sized.match(t);
    if (m.hasMatch()) {
        kind = FieldKind::String;
        size = m.captured(2).toInt();
        return;
    }
    static const QList<QPair<QString, FieldKind>> exact = {
        {QStringLiteral("INTEGER"), FieldKind::Int32},
        {QStringLiteral("SMALLINT"), FieldKind::Int16},
        {QStringLiteral("DOUBLE"), FieldKind::Float64},
        {QStringLiteral("CURRENCY_INT64"), FieldKind::Currency},
        {QStringLiteral("BOOLEAN"), FieldKind::Boolean},
        {QStringLiteral("DATETIME"), FieldKind::DateTime},
        {QStringLiteral("TEXT"), FieldKind::Memo},
        {QStringLiteral("BLOB"), FieldKind::Blob},
        {QStringLiteral("GRAPHIC_BLOB"), FieldKind::Graphic},
    };
    // Exact names must match the whole trimmed text, so INTEGER NOT NULL is not an exact match and
    // falls through to the affinity rules below, as Int32.
    for (const auto& [name, k] : exact) {
        if (t == name) {
            kind = k;
            return;
        }
    }
    // A type written by another tool: judge it by SQLite's own affinity rules.
    if (t.contains(QLatin1String("INT")))
        kind = FieldKind::Int32;
    else if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
             t.contains(QLatin1String("TEXT")))
        kind = FieldKind::Memo;
    else if (t.contains(QLatin1String("BLOB")) || t.isEmpty())
        kind = FieldKind::Blob;
    else if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
             t.contains(QLatin1String("DOUB")))
        kind = FieldKind::Float64;
    else
        kind = FieldKind::Float64;
}

SqlSyntax::Affinity SqlSyntax::affinityOf(const QString& declared) {
    const QString t = declared.toUpper();
    // The order of the tests matters: FLOATING POINT contains INT and therefore gets Integer
    // affinity, as SQLite's own rules give it.
    if (t.contains(QLatin1String("INT")))
        return Affinity::Integer;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return Affinity::Text;
    if (t.contains(QLatin1String("BLOB")) || t.trimmed().isEmpty())
        return Affinity::Blob;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return Affinity::Real;
    return Affinity::Numeric;
}

namespace {

// Whether SQLite might read the text as a number when a numeric column stores it. Judged by its characters only, and
// generously: a text with any character that no number, hexadecimal or infinity spelling has can never be one (a
// date-time's ":" or a name's letters beyond those).
bool mayReadAsNumber(const QString& text) {
    // Example: 12:30 returns false at the colon, while Fine returns true, since F, i, n and e are
    // all in the set.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool numberLike = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F') ||
                                u == u'+' || u == u'-' || u == u'.' || u == u'x' || u == u'X' || u == u'i' ||
                                u == u'I' || u == u'n' || u == u'N' || u == u't' || u == u'T' || u == u'y' ||
                                u == u'Y' || u == u' ' || (u >= u'\t' && u <= u'\r');
        if (!numberLike)
            return false;
    }
    return true;
}

} // namespace

bool SqlSyntax::keepsValue(Affinity affinity, const QVariant& stored) {
    switch (stored.typeId()) {
    // Example: an integer 3 comes back as 3.0 from a REAL column and as '3' from a TEXT column, so
    // neither keeps it.
    case QMetaType::LongLong:
        return affinity != Affinity::Real && affinity != Affinity::Text;
    case QMetaType::Double: {
        const double d = stored.toDouble();
        // d == d is false only for NaN, which never counts as kept. INTEGER and NUMERIC columns
        // may turn an integral double such as 2.0 into 2.
        return d == d && (affinity == Affinity::Real || affinity == Affinity::Blob);
    }
    case QMetaType::QString:
        // Example: '007' in an INTEGER column may come back as 7, so it is not kept; 'Sword'
        // contains S, which no number spelling has, so it is kept.
        return affinity == Affinity::Text || affinity == Affinity::Blob || !mayReadAsNumber(stored.toString());
    case QMetaType::QByteArray:
        return true;
    default:
        // Any other type, an invalid QVariant included, counts as not kept.
        return false;
    }
}

QString SqlSyntax::indexSqlName(const QString& table, const QString& index) {
    // Example: table skills and index ByName give skills_ByName.
    return table + '_' + index;
}

QString SqlSyntax::indexNameFromSql(const QString& table, const QString& sqlName) {
    const QString prefix = table + '_';
    // The prefix test ignores case, as SQLite does for names; the remainder keeps the case stored
    // in the database.
    if (!sqlName.startsWith(prefix, Qt::CaseInsensitive))
        return {};
    return sqlName.mid(prefix.size());
}
