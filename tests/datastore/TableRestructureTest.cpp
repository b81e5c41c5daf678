/*
 * Tests TableRestructure on fixture tables. Adding a field appends it; changing fields converts
 * stored values to the new kind. Both keep the rows, indexes, primary key and AUTOINCREMENT
 * counter. A change throws while a cursor has the table open, for an unknown field, and for a new
 * field whose name already exists.
 */
#include "datastore/sql/TableRestructure.h"
#include "SettingFixture.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"

#include <gtest/gtest.h>

namespace {

// Returns a default FieldDef when no field has the name, so a check on a missing field fails on
// its values.
FieldDef fieldNamed(const QList<FieldDef>& fields, const QString& name) {
    for (const FieldDef& f : fields)
        if (f.name == name)
            return f;
    return {};
}

// Each index becomes name(field;field), so both the fields and their order are compared.
QStringList indexNames(const Database& db, const QString& table) {
    QStringList names;
    for (const IndexDef& index : db.indexes(table))
        names << index.name + "(" + index.fields.join(';') + ")";
    return names;
}

} // namespace

using TableRestructureTest = SettingFixture;

TEST_F(TableRestructureTest, AddingAFieldAppendsItAndKeepsTheRows) {
    insertRows("uservalues", {"Name"}, {{"Block"}, {"Parry"}});
    TableRestructure::addField(*db, "uservalues", {"CALC", FieldKind::Memo, 0, false, "Calculation"});
    const QList<FieldDef> fields = db->fields("uservalues");
    EXPECT_EQ(fields.last().name, "CALC");
    EXPECT_EQ(fields.last().kind, FieldKind::Memo);
    EXPECT_EQ(column("uservalues", "Name"), (QVariantList{"Block", "Parry"}));
    // The same kind of call with its last member true throws DatabaseError.
    EXPECT_THROW(TableRestructure::addField(*db, "uservalues", {"Must", FieldKind::Int32, 0, true}), DatabaseError);
}

TEST_F(TableRestructureTest, ChangingKindsKeepsRowsIndexesAndTheCounter) {
    insertRows("pcskills", {"PCcode", "CustomCost", "Description"}, {{1, 3, "a"}, {2, -2, "b"}, {1, QVariant(), "c"}});
    db->exec("DELETE FROM \"pcskills\" WHERE \"Description\" = 'c'"); // the counter stays above the highest row
    // The counter is read after the delete, so it still covers row c.
    const qint64 counter = db->sequenceValue("pcskills");
    const QStringList indexesBefore = indexNames(*db, "pcskills");

    // The first list changes the kinds of existing fields; the second appends new fields in the
    // order given.
    TableRestructure::changeFields(*db, "pcskills", {{"CustomCost", FieldKind::Float64}},
                                   {{"CustomSortValue", FieldKind::Int32}, {"CustomName", FieldKind::String, 80}});

    const QList<FieldDef> fields = db->fields("pcskills");
    EXPECT_EQ(fieldNamed(fields, "CustomCost").kind, FieldKind::Float64);
    EXPECT_EQ(fields[fields.size() - 2].name, "CustomSortValue");
    EXPECT_EQ(fields.last().size, 80);
    EXPECT_EQ(fieldNamed(fields, "Code").kind, FieldKind::AutoInc);
    EXPECT_EQ(indexNames(*db, "pcskills"), indexesBefore);
    EXPECT_EQ(db->sequenceValue("pcskills"), counter);
    // The integer costs became floats; row c was deleted before the change.
    EXPECT_EQ(column("pcskills", "CustomCost"), (QVariantList{3.0, -2.0}));

    TableCursor cursor(*db, "pcskills");
    cursor.open();
    cursor.append();
    cursor.setValue("CustomCost", 2.5);
    cursor.post();
    // The next code comes from the kept counter, one above the deleted row c.
    EXPECT_EQ(cursor.asInt("Code"), counter + 1);
    EXPECT_EQ(cursor.asFloat("CustomCost"), 2.5);
}

TEST_F(TableRestructureTest, ValuesAreConvertedToTheNewKind) {
    insertRows("possessions", {"Name", "Covers", "TechLevel", "Cost", "PD"},
               {{"Mail", "1234567890ABCDE", "TL3-4 early medieval", 1500000, 3}});
    TableRestructure::changeFields(*db, "possessions",
                                   {{"Covers", FieldKind::String, 80},
                                    {"TechLevel", FieldKind::String, 5},
                                    {"Cost", FieldKind::Float64},
                                    {"PD", FieldKind::Currency}});
    EXPECT_EQ(column("possessions", "Covers").first().toString(), "1234567890ABCDE");
    // Shrinking to 5 characters cuts TL3-4 early medieval to TL3-4.
    EXPECT_EQ(column("possessions", "TechLevel").first().toString(), "TL3-4");
    // The old Cost value is read in ten-thousandths, as currency is, so 1500000 gives 150.0.
    EXPECT_EQ(column("possessions", "Cost").first().toDouble(), 150.0);
    // PD 3 becomes currency, stored as 3 times 10000.
    EXPECT_EQ(column("possessions", "PD").first().toLongLong(), 30000);
    EXPECT_EQ(fieldNamed(db->fields("possessions"), "Covers").size, 80);
    // A field that is not listed keeps its kind.
    EXPECT_EQ(fieldNamed(db->fields("possessions"), "PD vs Impaling").kind, FieldKind::Int16);

    TableRestructure::changeFields(*db, "possessions", {{"Cost", FieldKind::Int32}});
    // Float back to integer: 150.0 gives 150.
    EXPECT_EQ(column("possessions", "Cost").first().toLongLong(), 150);
}

TEST_F(TableRestructureTest, ATableInUseOrAnUnknownFieldIsRefused) {
    {
        TableCursor cursor(*db, "skills");
        cursor.open();
        // The open cursor makes the change throw; after close the same change goes through.
        EXPECT_THROW(TableRestructure::changeFields(*db, "skills", {{"Type", FieldKind::String, 5}}), DatabaseError);
        cursor.close();
        TableRestructure::changeFields(*db, "skills", {{"Type", FieldKind::String, 5}});
    }
    EXPECT_THROW(TableRestructure::changeFields(*db, "skills", {{"Nope", FieldKind::Int32}}), DatabaseError);
    // The added field's name, Name, already exists.
    EXPECT_THROW(TableRestructure::changeFields(*db, "skills", {}, {{"Name", FieldKind::Int32}}), DatabaseError);
    // The refused calls left the earlier change of Type in place.
    EXPECT_EQ(fieldNamed(db->fields("skills"), "Type").size, 5);
}

TEST_F(TableRestructureTest, ATableKeyedByAPlainFieldKeepsItsKey) {
    TableRestructure::changeFields(*db, "possessiontypes", {{"Name", FieldKind::String, 30}});
    EXPECT_EQ(db->primaryKeyFields("possessiontypes"), QStringList{"Code"});
    EXPECT_EQ(column("possessiontypes", "Name").size(), 4);
    // Code is still the primary key, so a duplicate Code is refused.
    EXPECT_THROW(db->exec("INSERT INTO \"possessiontypes\" (\"Code\", \"Name\") VALUES (1, 'again')"), DatabaseError);
}
