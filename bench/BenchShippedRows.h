#pragma once

#include "datastore/sql/Database.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/Transaction.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

// The settings of the benchmarks are built from the rows of the shipped Default setting: each table's shipped rows
// repeated in rounds, renamed, as often as a size needs, so that costs, defaults, prerequisites and modifiers are the
// real ones. The shipped setting is the untouched copy the build makes (the qiro_settings target).
class BenchShippedRows {
public:
    static QString settingFile() {
        return QStringLiteral(QIRO_BENCH_SHIPPED_SETTINGS) + QStringLiteral("/Default/setting.db");
    }

    // A field of a repeated table that holds the code of a row of another repeated table.
    struct Reference {
        QString field;
        QString table;
    };

    // A field whose value in the copies (the rows after the first round) is value(code of the copy) rather than the
    // shipped one.
    struct CopyValue {
        QString field;
        std::function<QVariant(int code)> value;
    };

    explicit BenchShippedRows(Database& target) : target(target), shipped(settingFile(), Database::OpenMode::ReadOnly) {}

    // Replaces the target table's rows with `count` rows (as many as shipped when negative), codes 1 to count: row i
    // is shipped row i % n (in code order) of round i / n, its name field with " <round + 1>" and the copy values'
    // fields with theirs after the first round, and each reference pointing at the same round's copy of the row it
    // names, wrapping past the referenced table's size (a code the shipped table does not hold, 0 or empty, stays as
    // it is). Referenced tables are repeated first.
    void repeat(const QString& table, int count = -1, const QString& nameField = {},
                const QList<Reference>& references = {}, const QList<CopyValue>& copyValues = {}) {
        QSqlQuery rows = shipped.select(QStringLiteral("SELECT * FROM ") + SqlSyntax::quote(table) +
                                        QStringLiteral(" ORDER BY \"Code\""));
        QStringList columns;
        const QSqlRecord record = rows.record();
        for (int i = 0; i < record.count(); ++i)
            columns << record.fieldName(i);
        QList<QVariantList> source;
        QList<qint64> codes;
        const int codeColumn = int(columns.indexOf(QStringLiteral("Code")));
        while (rows.next()) {
            QVariantList values;
            for (int i = 0; i < columns.size(); ++i)
                values << rows.value(i);
            codes << values[codeColumn].toLongLong();
            source << values;
        }
        if (count < 0)
            count = int(source.size());
        shippedCodes[table.toLower()] = codes;
        copied[table.toLower()] = count;
        if (source.isEmpty())
            return;

        const int nameColumn = nameField.isEmpty() ? -1 : int(columns.indexOf(nameField));
        QList<QPair<int, QString>> referenceColumns;
        for (const Reference& reference : references)
            referenceColumns.append({int(columns.indexOf(reference.field)), reference.table.toLower()});
        QList<QPair<int, std::function<QVariant(int)>>> copyColumns;
        for (const CopyValue& copyValue : copyValues)
            copyColumns.append({int(columns.indexOf(copyValue.field)), copyValue.value});

        QList<QVariantList> copies;
        copies.reserve(count);
        for (int i = 0; i < count; ++i) {
            const int round = i / int(source.size());
            QVariantList values = source[i % source.size()];
            values[codeColumn] = i + 1;
            if (nameColumn >= 0 && round > 0)
                values[nameColumn] = QString(values[nameColumn].toString() + QStringLiteral(" %1").arg(round + 1));
            if (round > 0)
                for (const auto& [column, value] : copyColumns)
                    values[column] = value(i + 1);
            for (const auto& [column, referenced] : referenceColumns)
                values[column] = copyOf(referenced, values[column], round);
            copies << values;
        }
        Transaction transaction(target);
        target.exec(QStringLiteral("DELETE FROM ") + SqlSyntax::quote(table));
        target.insertRows(table, columns, copies);
        transaction.commit();
    }

    // The shipped catalog with its skills, advantages and possessions repeated to these counts with two source links
    // for each; the skill categories and the sources repeated to theirs (as shipped when negative), the other
    // categories and the enhancements as shipped.
    static void fillCatalog(Database& setting, int skills, int advDisads, int possessions, int skillCategories = -1,
                            int sources = -1) {
        using R = BenchShippedRows::Reference;
        BenchShippedRows rows(setting);
        rows.repeat("sources", sources, "Name");
        rows.repeat("skillcategories", skillCategories, "Name");
        rows.repeat("advdisadcategories");
        rows.repeat("possessioncategories");
        rows.repeat("quirkcategories");
        rows.repeat("enhancementslimitations");
        rows.repeat("skills", skills, "Name", {R{"CategoryCode", "skillcategories"}});
        rows.repeat("advdisad", advDisads, "Name", {R{"CategoryCode", "advdisadcategories"}});
        rows.repeat("possessions", possessions, "Name",
                    {R{"Category", "possessioncategories"}, R{"RelatedSkillCode", "skills"},
                     R{"ThrowingSkillCode", "skills"}});
        rows.repeat("skillsources", skills * 2, {}, {R{"SkillCode", "skills"}, R{"SourceCode", "sources"}});
        rows.repeat("advdisadsources", advDisads * 2, {}, {R{"AdvDisadCode", "advdisad"}, R{"SourceCode", "sources"}});
        rows.repeat("possessionsources", possessions * 2, {},
                    {R{"PossessionCode", "possessions"}, R{"SourceCode", "sources"}});
    }

private:
    QVariant copyOf(const QString& table, const QVariant& code, int round) const {
        const QList<qint64>& codes = shippedCodes[table];
        const qsizetype index = code.isNull() ? -1 : codes.indexOf(code.toLongLong());
        const int size = copied.value(table);
        if (index < 0 || size <= 0)
            return code;
        return qint64((qint64(round) * codes.size() + index) % size + 1);
    }

    Database& target;
    Database shipped;
    QHash<QString, QList<qint64>> shippedCodes;
    QHash<QString, int> copied;
};
