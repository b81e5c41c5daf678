#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The kinds of field a table can hold. Each kind maps to one declared SQLite type (see SqlSyntax) so that the kind
// and size can be read back from the database.
enum class FieldKind {
    AutoInc, // 32-bit integer assigned on insert, one counter per table
    String,  // text of at most `size` characters
    Int16,
    Int32,
    Float64,
    Currency, // fixed point with four decimals, stored as a 64-bit count of ten-thousandths
    Boolean,  // stored as 0 or 1
    DateTime, // stored as text "yyyy-MM-dd HH:mm:ss.zzz"
    Memo,     // text of any length
    Blob,     // binary of any length
    Graphic,  // a picture, stored as a blob
};

// True for the kinds held as text (compared without case in case-insensitive orders).
bool isTextKind(FieldKind kind);
// True for the kinds held as numbers (integers, floats, currency, booleans).
bool isNumberKind(FieldKind kind);

struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::Int32;
    int size = 0; // characters of a String field; 0 for every other kind
    bool required = false;
    QString description;
    // The value every row of a stored table gets when the upgrade adds the field to it; null leaves the rows empty
    // (a required field without one cannot be added).
    QVariant defaultValue = {};
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool unique = false;
    bool caseSensitive = false; // secondary indexes ignore case unless this is set
};

// The layout of one table as the system creates it.
struct TableDef {
    QString name;        // base name, as the cursors name the table ("skills")
    QString fileName;    // file name of the original layout ("skills.dat"); the table's name inside packages
    QString description; // table description ("QIRO Table" or empty)
    int locale = 0;      // 0: the default locale; 1033: US English
    qint64 lastAutoInc = 0;
    QList<FieldDef> fields;
    QStringList primaryFields; // the fields of the unnamed primary index
    QList<IndexDef> indexes;   // the named secondary indexes

    // Lookups by name, ignoring case; nullptr when there is none.
    const FieldDef* field(const QString& fieldName) const;
    const IndexDef* index(const QString& indexName) const;
    // The auto-increment field, or nullptr when the table has none.
    const FieldDef* autoIncField() const;
};
