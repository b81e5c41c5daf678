#include "datastore/ui/GridColumnLayout.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// A grid whose columns are named by `fields`, each 50 wide, in their design order.
class NamedGrid {
public:
    explicit NamedGrid(const QStringList& names) : fields(names), model(1, int(names.size())) {
        view.setModel(&model);
        view.horizontalHeader()->setSectionsMovable(true);
        for (int i = 0; i < names.size(); ++i)
            view.setColumnWidth(i, 50);
    }
    QHeaderView& header() { return *view.horizontalHeader(); }
    // The fields in their shown order, each with its width: "Name=50".
    QStringList shown() {
        QStringList columns;
        for (int visual = 0; visual < header().count(); ++visual) {
            const int column = header().logicalIndex(visual);
            columns << fields[column] + "=" + QString::number(header().sectionSize(column));
        }
        return columns;
    }

    QStringList fields;
    QStandardItemModel model;
    QTableView view;
};

} // namespace

TEST(GridColumnLayout, SavesEachColumnByItsFieldInTheShownOrder) {
    NamedGrid grid({"SkillName", "Level", "PD vs Impaling"});
    grid.header().resizeSection(2, 211);
    grid.header().moveSection(1, 0);
    EXPECT_EQ(GridColumnLayout::save(grid.header(), grid.fields), "Level=50;;SkillName=50;;PD vs Impaling=211");
}

// A layout saved by a grid of other columns: each width and place stays on the column of its field; a column the
// layout does not name keeps its design width and place, a name of no column is passed over.
TEST(GridColumnLayout, RestoresWidthsAndOrderByFieldWhateverColumnsCameOrWent) {
    NamedGrid saved({"Name", "Level", "Cost", "Notes"});
    saved.header().resizeSection(0, 120);
    saved.header().resizeSection(2, 33);
    saved.header().resizeSection(3, 210);
    saved.header().moveSection(3, 0); // Notes first
    const QString text = GridColumnLayout::save(saved.header(), saved.fields);

    const struct {
        QStringList fields;
        QStringList shown;
    } cases[] = {
        {{"Name", "Level", "Cost", "Notes"}, {"Notes=210", "Name=120", "Level=50", "Cost=33"}},
        // A column inserted in the middle.
        {{"Name", "Points", "Level", "Cost", "Notes"}, {"Notes=210", "Points=50", "Name=120", "Level=50", "Cost=33"}},
        // A column appended, one removed.
        {{"Name", "Cost", "Notes", "Points"}, {"Notes=210", "Name=120", "Cost=33", "Points=50"}},
        // The columns in another design order: the stored order holds.
        {{"Cost", "Notes", "Name", "Level"}, {"Notes=210", "Name=120", "Level=50", "Cost=33"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.join(",").toStdString());
        NamedGrid grid(c.fields);
        EXPECT_TRUE(GridColumnLayout::restore(grid.header(), grid.fields, text));
        EXPECT_EQ(grid.shown(), c.shown);
    }
}

// The header state the grids stored before (restored by column number, as it always was); text of neither form
// changes nothing.
TEST(GridColumnLayout, ReadsTheEarlierStateAndRefusesAnyOtherText) {
    NamedGrid saved({"Name", "Level", "Cost"});
    saved.header().resizeSection(1, 77);
    saved.header().moveSection(2, 0);
    const QString earlier = QString::fromLatin1(saved.header().saveState().toBase64());

    NamedGrid grid({"Name", "Level", "Cost"});
    EXPECT_TRUE(GridColumnLayout::restore(grid.header(), grid.fields, earlier));
    EXPECT_EQ(grid.shown(), (QStringList{"Cost=50", "Name=50", "Level=77"}));

    for (const char* text : {"", "garbage", "Name=abc;;Level=40", "Name=40;;", "=40", "Name=123456"}) {
        SCOPED_TRACE(text);
        NamedGrid untouched({"Name", "Level", "Cost"});
        EXPECT_FALSE(GridColumnLayout::restore(untouched.header(), untouched.fields, text));
        EXPECT_EQ(untouched.shown(), (QStringList{"Name=50", "Level=50", "Cost=50"}));
    }
}
