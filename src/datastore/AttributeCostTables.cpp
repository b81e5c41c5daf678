/*
 * Loads the five attribute cost files into the global tables and computes an attribute's cost from
 * a table. LoadCostFile reads highestIndex + 2 lines: the first highestIndex + 1 go into the table
 * and the next one into the slope. Any open or number failure is rethrown as CostFileError through
 * fail. AttributeCostFromTable uses the table up to its last entry and extends it linearly by the
 * slope beyond that.
 */
#include "datastore/AttributeCostTables.h"

#include "datastore/AppPaths.h"
#include "datastore/Clipper.h"
#include "datastore/ConversionError.h"
#include "datastore/Globals.h"
#include "datastore/UDFs.h"

#include <QFile>
#include <QFileInfo>

namespace {

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw CostFileError(QStringLiteral("cannot read %1: %2").arg(QFileInfo(path).fileName(), reason).toStdString());
}

} // namespace

void LoadCostFile(const QString& path, float* table, int highestIndex, float& slope) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(path, file.errorString());
    // For highestIndex 2 the indices run 0 to 3: three table entries, then the slope on index 3.
    for (int index = 0; index <= highestIndex + 1; ++index) {
        // Past the end of a short file the line reads as empty text, which is no number.
        const QString line = file.atEnd() ? QString() : QString::fromUtf8(file.readLine());
        float value = 0;
        try {
            value = static_cast<float>(DotTextToFloat(Trim(line)));
        } catch (const ConversionError& e) {
            fail(path, QStringLiteral("line %1: %2").arg(index + 1).arg(e.message()));
        }
        if (index <= highestIndex)
            table[index] = value;
        else
            slope = value;
    }
}

void LoadAttributeCostTables() {
    const QString folder = AppPaths::programFolder();
    // Each call passes its table's last index, so a table of size N is filled from N lines, with
    // the slope on line N + 1.
    LoadCostFile(folder + QStringLiteral("Cost.ST"), CostTableST.data(), AttributeCostTableSize - 1, CostSlopeST);
    LoadCostFile(folder + QStringLiteral("Cost.DX"), CostTableDX.data(), AttributeCostTableSize - 1, CostSlopeDX);
    LoadCostFile(folder + QStringLiteral("Cost.IQ"), CostTableIQ.data(), AttributeCostTableSize - 1, CostSlopeIQ);
    LoadCostFile(folder + QStringLiteral("Cost.HT"), CostTableHT.data(), AttributeCostTableSize - 1, CostSlopeHT);
    LoadCostFile(folder + QStringLiteral("Cost.EnhST"), CostTableEnhST.data(), EnhancedSTCostTableSize - 1,
                 CostSlopeEnhST);
}

// For a last index of 19 (20 entries), level 22 gives table[19] + 2 × slope, level 5 gives
// table[4], and level 0 or below gives table[0]. The sum is done in long double before narrowing
// to float.
float AttributeCostFromTable(int level, const float* table, int highestIndex, float slope) {
    if (level < 1)
        return table[0];
    if (level <= highestIndex + 1)
        return table[level - 1];
    const long double beyond = static_cast<long double>(level - (highestIndex + 1));
    return static_cast<float>(static_cast<long double>(table[highestIndex]) + beyond * slope);
}
