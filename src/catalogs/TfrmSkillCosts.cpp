/*
 * Builds the two skill cost tables. Each row is an attribute offset and each column a difficulty
 * letter; a cell holds the cost that the model's function returns for that pair, formatted by
 * FloatToText. Mental rows run from IQ-4 to IQ+5 over E, A, H and V; physical rows run from DX-3
 * to DX+5 over E, A and H.
 */
#include "catalogs/TfrmSkillCosts.h"

#include "catalogs/CostTableGrid.h"
#include "datastore/text/UDFs.h"
#include "model/SkillCostTables.h"

namespace {

// The attribute's name followed by the signed offset ("IQ-4", "IQ", "IQ+5").
QString relativeLevel(const QString& attribute, int offset) {
    if (offset == 0)
        return attribute;
    // QString::number already writes the minus sign, so only a plus is added: offset -4 gives
    // "IQ-4" and offset 5 gives "IQ+5".
    return attribute + (offset > 0 ? QStringLiteral("+") : QString()) + QString::number(offset);
}

// Fills the rows `lowest` .. `highest` of a grid, one column per difficulty.
template <class Cost>
void fill(CostTableGrid& grid, const QString& attribute, int lowest, int highest, const QString& difficulties,
          Cost cost) {
    for (int offset = lowest; offset <= highest; ++offset) {
        // Row 0 and column 0 hold the headings, so data starts at 1. With lowest -4, offset -4
        // lands on row 1 and offset 5 on row 10.
        const int row = offset - lowest + 1;
        grid.setRowHeading(row, relativeLevel(attribute, offset));
        for (int column = 0; column < difficulties.size(); ++column)
            grid.setCell(row, column + 1, FloatToText(cost(offset, difficulties[column])));
    }
}

} // namespace

TfrmSkillCosts::TfrmSkillCosts(QWidget* parent)
    : CostTablesDialog(QStringLiteral("frmSkillCosts"), QStringLiteral("Skill Costs Tables"), parent) {
    // Grid sizes include the heading row and column: 11 rows are one heading plus the ten offsets
    // -4..5, and 5 columns are the level column plus four difficulties.
    sgMentalSkills = addGrid(QStringLiteral("Mental skills"), QStringLiteral("sgMentalSkills"), 11, 5);
    sgPhysicalSkills = addGrid(QStringLiteral("Physical Skills"), QStringLiteral("sgPhysicalSkills"), 10, 4);
    sgMentalSkills->setHeadings({QStringLiteral("Skill Level"), QStringLiteral("Easy"), QStringLiteral("Average"),
                                 QStringLiteral("Hard"), QStringLiteral("Very Hard")});
    sgPhysicalSkills->setHeadings(
        {QStringLiteral("Skill Level"), QStringLiteral("Easy"), QStringLiteral("Average"), QStringLiteral("Hard")});
    fill(*sgMentalSkills, QStringLiteral("IQ"), -4, 5, QStringLiteral("EAHV"), SkillCostTables::Mental);
    fill(*sgPhysicalSkills, QStringLiteral("DX"), -3, 5, QStringLiteral("EAH"), SkillCostTables::Physical);
    finish();
}
