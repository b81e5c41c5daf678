/*
 * Tests two SqlSyntax helpers against the SQLite database that the shared SettingFixture provides.
 * affinityOf maps a declared column type to one of SQLite's five affinities. keepsValue predicts
 * whether a value written to a column of a given affinity reads back unchanged. The second test
 * writes every sample value into every column of a scratch table and reads it back, but checks
 * type and value only where keepsValue said yes. It counts those cases, so a keepsValue that
 * simply rejected everything would still fail.
 */
#include "datastore/sql/SqlSyntax.h"
#include "SettingFixture.h"

#include <QSqlQuery>
#include <cmath>
#include <limits>

using SqlSyntaxTest = SettingFixture;

TEST_F(SqlSyntaxTest, DeclaredTypesTakeSqlitesAffinities) {
    using A = SqlSyntax::Affinity;
    // Each row checks one of SQLite's substring rules, applied in order. "INT" anywhere wins, even
    // inside CURRENCY_INT64. Then CHAR, CLOB or TEXT gives Text, and BLOB or an empty type gives
    // Blob. Then REAL, FLOA or DOUB gives Real, which is why FLOATING is Real. Anything else, such
    // as BOOLEAN, DATETIME or DECIMAL(10,2), is Numeric.
    const std::pair<const char*, A> cases[] = {
        {"INTEGER", A::Integer}, {"SMALLINT", A::Integer},  {"CURRENCY_INT64", A::Integer}, {"VARCHAR(40)", A::Text},
        {"TEXT", A::Text},       {"BLOB", A::Blob},          {"GRAPHIC_BLOB", A::Blob},      {"", A::Blob},
        {"DOUBLE", A::Real},     {"FLOATING", A::Real},      {"BOOLEAN", A::Numeric},        {"DATETIME", A::Numeric},
        {"NUMERIC", A::Numeric}, {"DECIMAL(10,2)", A::Numeric}};
    // The streamed declared type names the failing case in the message, since the loop itself
    // gives no index.
    for (const auto& [declared, affinity] : cases)
        EXPECT_EQ(SqlSyntax::affinityOf(declared), affinity) << declared;
}

// Whatever keepsValue promises, SQLite keeps: each value written to a column of each affinity and read back comes
// back the same, of the same type, wherever keepsValue says it stays.
TEST_F(SqlSyntaxTest, AValueSaidToStayIsStoredAsWritten) {
    // The order here must match the column names picked by index inside the loop and the column
    // order of the CREATE TABLE, one column per affinity.
    const QStringList declared = {"INTEGER", "VARCHAR(20)", "BLOB", "DOUBLE", "NUMERIC"};
    db->exec("CREATE TABLE \"scratch\" (\"I\" INTEGER, \"T\" VARCHAR(20), \"B\" BLOB, \"R\" DOUBLE, \"N\" NUMERIC)");
    // The second integer has magnitude 2^53 + 1, which a double cannot hold exactly, so a
    // conversion to real would change it. The texts look numeric in different ways (plain, padded
    // exponent, hex, Inf) to probe what an integer, real or numeric column converts. The byte
    // array holds the same characters as the text "12" but is bound as a blob.
    const QVariantList values = {QVariant::fromValue<qlonglong>(5),
                                 QVariant::fromValue<qlonglong>(-9007199254740993LL),
                                 QVariant(5.0),
                                 QVariant(2.5),
                                 QVariant(1e300),
                                 QVariant(std::numeric_limits<double>::quiet_NaN()),
                                 QVariant(QStringLiteral("12")),
                                 QVariant(QStringLiteral(" 1.5e3 ")),
                                 QVariant(QStringLiteral("0x1F")),
                                 QVariant(QStringLiteral("Inf")),
                                 QVariant(QStringLiteral("2026-12-13 10:00:00.000")),
                                 QVariant(QStringLiteral("Basic Set")),
                                 QVariant(QByteArray("12", 2))};
    // Counts only the combinations keepsValue promised to keep; checked against a floor at the end
    // of the test.
    int kept = 0;
    for (int column = 0; column < declared.size(); ++column) {
        const QString name = QStringList{"I", "T", "B", "R", "N"}[column];
        const SqlSyntax::Affinity affinity = SqlSyntax::affinityOf(declared[column]);
        for (const QVariant& value : values) {
            SCOPED_TRACE(QString(declared[column] + " " + value.toString()).toStdString());
            // The table is emptied each time, so the SELECT below reads exactly the one row just
            // inserted.
            db->exec("DELETE FROM \"scratch\"");
            // The value is bound as a parameter, so its QVariant type reaches SQLite's typed
            // binding rather than being spelled into the SQL text.
            db->exec("INSERT INTO \"scratch\" (\"" + name + "\") VALUES (?)", {value});
            QSqlQuery read = db->select("SELECT \"" + name + "\" FROM \"scratch\"");
            // Asserted before the keepsValue check, so every insert must store a row even where
            // the value is allowed to change.
            ASSERT_TRUE(read.next());
            if (!SqlSyntax::keepsValue(affinity, value))
                continue;
            ++kept;
            // Both the type and the value must match: a kept value must come back in the same
            // storage class, not just as an equal-looking one.
            EXPECT_EQ(read.value(0).typeId(), value.typeId());
            EXPECT_EQ(read.value(0), value);
        }
    }
    // The common cases stay: integers in integer columns, floats in real ones, text in text ones, a date-time's text
    // in a numeric one.
    EXPECT_TRUE(SqlSyntax::keepsValue(SqlSyntax::Affinity::Integer, QVariant::fromValue<qlonglong>(5)));
    EXPECT_TRUE(SqlSyntax::keepsValue(SqlSyntax::Affinity::Real, QVariant(5.0)));
    EXPECT_TRUE(SqlSyntax::keepsValue(SqlSyntax::Affinity::Text, QVariant(QStringLiteral("12"))));
    EXPECT_TRUE(
        SqlSyntax::keepsValue(SqlSyntax::Affinity::Numeric, QVariant(QStringLiteral("2026-12-13 10:00:00.000"))));
    // There are 5 columns × 13 values = 65 combinations, and more than 20 must be kept. This
    // catches a keepsValue that answers no too often, which the loop alone would let pass.
    EXPECT_GT(kept, 20);
}
