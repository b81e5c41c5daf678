#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class Database;
class ExportCodeList;
class ProgressSink;

// The table files of a package being written in a staging folder, filled with rows of the live tables. Every row is
// read by a query on the live connection with its key bound, and written to the table file of the same name inside
// one transaction per file; finish() makes the files whole.
class ExportTables {
public:
    // A field whose values, trimmed and neither empty nor 0, are added to a code list as the rows are copied; or,
    // with `values`, the texts that function reads from the field's text.
    struct Gather {
        QString field;
        ExportCodeList* codes;
        std::function<QStringList(const QString& text)> values = {};
    };

    ExportTables(const Database& live, const QString& stagingFolder, ProgressSink& progress);
    ~ExportTables();
    ExportTables(const ExportTables&) = delete;
    ExportTables& operator=(const ExportTables&) = delete;

    // Creates the empty table file "<table>.DAT" with the live table's columns.
    void CreateExportTable(const QString& table);
    // Copies the live rows whose key field equals the code, in key order, gathering the pairs' fields.
    void CopyRowsByKey(const QString& table, const QString& keyField, const QString& code,
                       const QList<Gather>& pairs = {});
    // CopyRowsByKey for each code of the list in order from `from`, the gauge counting the codes.
    void CopyRowsByCodes(const ExportCodeList& codes, const QString& table, const QString& keyField,
                         const QList<Gather>& pairs = {}, int from = 0);
    // Adds to `codes` the codes of the live rows whose name field, with every letter folded, is among `foldedNames`.
    void AddCodesByName(const QString& table, const QString& nameField, const ExportCodeList& foldedNames,
                        ExportCodeList& codes);
    // Copies every live row of the table, the gauge counting the rows.
    void CopyWholeTable(const QString& table);
    // Commits and closes every table file; raises a DatabaseError when one cannot be written.
    void finish();

    // The tables created, in order.
    const QStringList& tables() const { return created; }

private:
    struct File;
    File& file(const QString& table);

    const Database& live;
    QString folder;
    ProgressSink& progress;
    QStringList created;
    std::map<QString, std::unique_ptr<File>> files; // by lower-case table name
};
