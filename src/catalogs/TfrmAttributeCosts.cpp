/*
 * Fills the two grids of the cost dialog from the four attribute cost tables. Each row is a level
 * from 1 to AttributeCostTableSize and each column one attribute; the in-play grid shows every
 * value doubled.
 */
#include "catalogs/TfrmAttributeCosts.h"

#include "catalogs/CostTableGrid.h"
#include "datastore/catalog/AttributeCostTables.h"
#include "datastore/text/UDFs.h"

TfrmAttributeCosts::TfrmAttributeCosts(QWidget* parent)
    : CostTablesDialog(QStringLiteral("frmAttributeCosts"), QStringLiteral("Attribute Costs Tables"), parent) {
    // One extra row is for the headings, so level n sits in row n; the 5 columns are the level
    // heading plus ST, DX, IQ and HT.
    sgAttributesBefore = addGrid(QStringLiteral("At character creation"), QStringLiteral("sgAttributesBefore"),
                                 AttributeCostTableSize + 1, 5);
    sgAttributesAfter =
        addGrid(QStringLiteral("In play"), QStringLiteral("sgAttributesAfter"), AttributeCostTableSize + 1, 5);
    const AttributeCostTable* tables[] = {&CostTableST, &CostTableDX, &CostTableIQ, &CostTableHT};
    for (CostTableGrid* grid : {sgAttributesBefore, sgAttributesAfter}) {
        const float factor = grid == sgAttributesAfter ? 2.0f : 1.0f;
        grid->setHeadings({QStringLiteral("Level"), QStringLiteral("ST"), QStringLiteral("DX"), QStringLiteral("IQ"),
                           QStringLiteral("HT")});
        for (int level = 1; level <= AttributeCostTableSize; ++level) {
            grid->setRowHeading(level, QStringLiteral("%1").arg(level, 2), Qt::AlignRight);
            // The table index is level - 1, so level 1 reads element 0; in play a stored cost of
            // 10 shows as 20.
            for (int attribute = 0; attribute < 4; ++attribute)
                grid->setCell(level, attribute + 1, FloatToText((*tables[attribute])[size_t(level - 1)] * factor));
        }
    }
    finish();
}
