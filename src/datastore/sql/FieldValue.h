#pragma once

#include "datastore/sql/TableDef.h"

#include <QVariant>

// Converts values between what callers hand in or read (QString, int, double, bool, QDateTime, QByteArray) and what
// the tables store, and compares stored values the way SQLite orders them.
//
// Stored forms, one per kind: integers and booleans qlonglong (0/1), floats double, currency qlonglong
// ten-thousandths, date-times text "yyyy-MM-dd HH:mm:ss.zzz", strings and memos QString (an empty text is stored as
// NULL), blobs QByteArray; NULL is an invalid QVariant.
class FieldValue {
public:
    // The stored form of a value for a field; a string longer than the field's size is cut to it. A value that does
    // not fit the kind ("abc" for an integer, 40000 for an int16) raises a DatabaseError.
    static QVariant toStorage(const FieldDef& field, const QVariant& value);
    // The value callers read: text kinds never NULL (an empty QString instead), numbers stay NULL when stored NULL,
    // booleans bool, currency double with four decimals, date-times QDateTime, blobs QByteArray.
    static QVariant fromStorage(const FieldDef& field, const QVariant& stored);

    // Orders two stored values as SQLite does: NULL first, then numbers, then text, then blobs. Text compares by code
    // point; with caseInsensitive, ASCII letters fold as under the NOCASE collation.
    static int compare(const QVariant& a, const QVariant& b, bool caseInsensitive);

    // The text form used by case-insensitive searches in memory (all letters folded).
    static QString foldCase(const QString& text);

    // True for a stored value that gives a required field nothing: NULL, or a text of blanks and control characters
    // only (a name no list could show).
    static bool isBlank(const QVariant& stored);

    // A stored value as the int QVariant::toInt gives (NULL 0, text read as a number), an integer read directly
    // instead of through Qt's general conversion: rows read by the thousand convert most of their columns so.
    static int intOf(const QVariant& stored);

    // Currency conversions: ten-thousandths to a value and back (rounded to the nearest ten-thousandth).
    static double currencyFromUnits(qint64 units);
    static qint64 currencyToUnits(double value);

    // The text form of a stored date-time.
    static QString dateTimeText(const QDateTime& value);
};
