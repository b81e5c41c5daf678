/*
 * Loads CSV text into tables of a freshly built setting through CsvTableLoader and checks the
 * stored values by reading the database directly. Each load is stamped with one fixed build time,
 * which rows without a LastModified cell of their own receive. Errors are expected as
 * DatabaseError whose message begins with the source name and line, and a failing load must leave
 * the table as it was. The fixture's column() helper reads a whole column in row id order, while
 * storedRow reads chosen fields of one row by its Code.
 */
#include "datastore/sql/CsvTableLoader.h"

#include "CaseTable.h"
#include "SettingFixture.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/SchemaRegistry.h"

#include <QSqlQuery>

namespace {

const QDateTime kBuildTime(QDate(2026, 12, 1), QTime(12, 0));
const QString kBuildTimeText = "2026-12-01 12:00:00.000";

class CsvTableLoading : public SettingFixture {
protected:
    int load(const QString& table, const QString& text) {
        // Passes table + ".csv" as the source name, which is the prefix every expected error
        // message carries; the tests compare the return with the number of data records in the
        // text.
        return CsvTableLoader(*db, kBuildTime).load(table, text, table + ".csv");
    }
    // The row's stored values, read straight from the database.
    QVariantList storedRow(const QString& table, const QStringList& fields, int code) {
        QStringList quoted;
        for (const QString& f : fields)
            quoted << "\"" + f + "\"";
        // Field and table names are wrapped in double quotes and the code is bound as a parameter;
        // only the first matching row is read, and no matching row yields an empty list.
        QSqlQuery q = db->select("SELECT " + quoted.join(", ") + " FROM \"" + table + "\" WHERE \"Code\" = ?", {code});
        QVariantList values;
        if (q.next())
            for (int i = 0; i < fields.size(); ++i)
                values << q.value(i);
        return values;
    }
};

TEST_F(CsvTableLoading, CellsBecomeTheStoredValuesOfTheirColumns) {
    const QString text = "Code,Name,PointTotal,UnspentPoints,Money,UseAsRace,DateCreated,UserValues,History\r\n"
                         "7,Brannoc,100,2.5,154.25,1,2026-11-30T08:15:00,\"Luck=1\r\nHonor=2\",<p>Stein</p>\r\n"
                         "8,Empty,,,,,,,\r\n";
    EXPECT_EQ(load("pcinfo", text), 2);
    const QStringList fields = {"Name",        "PointTotal", "UnspentPoints", "Money",       "UseAsRace",
                                "DateCreated", "UserValues", "History",       "LastModified"};
    // Money 154.25 is expected back as 1542500, the cell times 10000; the T-separated time comes
    // back as text with a space and milliseconds, History as bytes, and LastModified as the build
    // time's text.
    EXPECT_EQ(storedRow("pcinfo", fields, 7),
              (QVariantList{"Brannoc", 100, 2.5, 1542500, 1, "2026-11-30 08:15:00.000", "Luck=1\r\nHonor=2",
                            QByteArray("<p>Stein</p>"), kBuildTimeText}));
    // Empty cells are NULL; the row still gets its LastModified.
    const QVariantList empty = storedRow("pcinfo", fields, 8);
    ASSERT_EQ(empty.size(), fields.size());
    EXPECT_EQ(empty[0], "Empty");
    // Index 0 is Name and the last index is LastModified, so the loop covers exactly the fields
    // loaded from empty cells.
    for (int i = 1; i < fields.size() - 1; ++i)
        EXPECT_TRUE(empty[i].isNull()) << fields[i].toStdString();
    EXPECT_EQ(empty.last(), kBuildTimeText);
    EXPECT_EQ(db->scalar("SELECT typeof(\"History\") FROM \"pcinfo\" WHERE \"Code\" = 7"), "blob");
}

TEST_F(CsvTableLoading, ColumnsAreMatchedWithoutCaseAndAGivenLastModifiedIsKept) {
    // The header names differ in case from the columns and a LASTMODIFIED cell is given, so this
    // row keeps its own time instead of the build time.
    load("sources", "name,LASTMODIFIED,code\r\nCore,2026-01-02T03:04:05,3\r\n");
    EXPECT_EQ(storedRow("sources", {"Name", "LastModified"}, 3), (QVariantList{"Core", "2026-01-02 03:04:05.000"}));
}

TEST_F(CsvTableLoading, CodesGoInAsWrittenAndTheCounterOnlyRisesAboveIt) {
    // The counter the table was created with; codes 5 and 3, both expected below it, must leave it
    // unchanged, while a code 10 above it must lift it to that code.
    const qint64 created = SchemaRegistry::get("skills").lastAutoInc;
    load("skills", "Code,Name\r\n5,Staff\r\n3,Karate\r\n");
    EXPECT_EQ(column("skills", "Code"), (QVariantList{3, 5}));
    EXPECT_EQ(db->sequenceValue("skills"), created);

    load("skills", QString("Code,Name\r\n%1,Judo\r\n").arg(created + 10));
    EXPECT_EQ(db->sequenceValue("skills"), created + 10);
}

TEST_F(CsvTableLoading, FaultsNameTheSourceAndLineAndLoadNothing) {
    // Each text fails at the line named: the fourth case's third line has one cell under a
    // two-name header, and PAX is three characters for a Type column of length 2.
    const TextCase<const char*> cases[] = {
        {"", "skills.csv, line 1: no header record"},
        {"Code,Nmae\r\n1,x\r\n", "skills.csv, line 1: table \"skills\" has no column \"Nmae\""},
        {"Code,code\r\n1,2\r\n", "skills.csv, line 1: column \"Code\" is named twice"},
        {"Code,Name\r\n1,Staff\r\n2\r\n", "skills.csv, line 3: 1 cells where the header names 2"},
        {"Code,Name\r\n1,Staff\r\nx,Judo\r\n", "skills.csv, line 3: 'x' is not a valid integer value for field 'Code'"},
        {"Code,Type\r\n1,PAX\r\n",
         "skills.csv, line 2: the text of column \"Type\" is 3 characters long, longer than its 2"},
        {"Code,Name\r\n1,Staff\r\n\"2\",\"Ju\"do\r\n", "skills.csv, line 3: text follows the closing quote of a cell"},
    };
    forEachCase(cases, [this](const auto& c) {
        try {
            load("skills", c.text);
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), c.expected);
        }
        // After every failure the table must still be empty, whether the fault lay in the header
        // or after rows were already read.
        EXPECT_EQ(db->scalar("SELECT count(*) FROM \"skills\"").toInt(), 0);
    });
}

TEST_F(CsvTableLoading, ARefusedRowUndoesTheRowsBeforeIt) {
    try {
        load("skills", "Code,Name\r\n1,Staff\r\n2,Judo\r\n1,Karate\r\n");
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith("skills.csv, line 4: ")) << e.message().toStdString();
    }
    EXPECT_EQ(column("skills", "Code"), QVariantList());
}

TEST_F(CsvTableLoading, FilesAreReadAsUtf8) {
    // C2 B7 is the UTF-8 form of U+00B7 and reads as one character; the lone B7 in latin1.csv is
    // not valid UTF-8 and must make loadFile throw, as must a missing file.
    home.write("ok.csv", "Code,Name\r\n1,Zauber\xC2\xB7Licht\r\n");
    home.write("latin1.csv", "Code,Name\r\n1,Zauber\xB7Licht\r\n");
    const CsvTableLoader loader(*db, kBuildTime);
    EXPECT_EQ(loader.loadFile("sources", home.file("ok.csv")), 1);
    EXPECT_EQ(column("sources", "Name"), QVariantList{QString("Zauber\u00B7Licht")});
    EXPECT_THROW(loader.loadFile("sources", home.file("latin1.csv")), DatabaseError);
    EXPECT_THROW(loader.loadFile("sources", home.file("missing.csv")), DatabaseError);
}

} // namespace
