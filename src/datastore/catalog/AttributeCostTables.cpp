/*
 * Loads the attribute cost tables and their per-level slopes into the global arrays declared
 * alongside them, and computes the cost of any level from a table and its slope. The input is text
 * files in the program folder with one number per line. LoadAttributeCostTables calls LoadCostFile
 * once per file, and AttributeCostFromTable then reads the filled tables.
 */
#include "datastore/catalog/AttributeCostTables.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/ConversionError.h"
#include "datastore/text/InputQuote.h"
#include "datastore/text/UDFs.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

AttributeCostTable CostTableST{};
AttributeCostTable CostTableDX{};
AttributeCostTable CostTableIQ{};
AttributeCostTable CostTableHT{};
EnhancedSTCostTable CostTableEnhST{};

float CostSlopeST = 0;
float CostSlopeDX = 0;
float CostSlopeIQ = 0;
float CostSlopeHT = 0;
float CostSlopeEnhST = 0;

namespace {

[[noreturn]] void fail(const QString& path, const QString& reason) {
    // The message shows only the file name, not the folder.
    throw CostFileError(QStringLiteral("cannot read %1: %2").arg(QFileInfo(path).fileName(), reason));
}

// The line without its line end, as the file holds it.
QByteArray withoutLineEnd(QByteArray line) {
    // "\n" is cut before "\r", so both "12.5\n" and "12.5\r\n" give "12.5".
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

void LoadCostFile(const QString& path, float* table, int highestIndex, float& slope) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString());
    for (int index = 0; index <= highestIndex + 1; ++index) {
        // Past the end of a short file the line reads as empty text, which is no number.
        const QByteArray raw = file.atEnd() ? QByteArray() : withoutLineEnd(file.readLine());
        const QString text = Trim(QString::fromUtf8(raw));
        // The message shows the line as the file holds it, cut and with its unprintable bytes escaped.
        const QString quoted = QuotedInput(QByteArray(raw).trimmed());
        double number = 0;
        try {
            number = DotTextToFloat(text);
        } catch (const ConversionError&) {
            fail(path, QStringLiteral("line %1: '%2' is not a valid floating point value").arg(index + 1).arg(quoted));
        }
        // The check runs on the double before the cast to float, so values such as 40000 or -40000
        // fail here.
        if (!std::isfinite(number) || std::fabs(number) > AttributeCostLimit)
            fail(path, QStringLiteral("line %1: '%2' is outside the cost range -%3 to %3")
                           .arg(index + 1)
                           .arg(quoted)
                           .arg(AttributeCostLimit));
        const float value = static_cast<float>(number);
        // Each value is stored as soon as it is read, so a failure leaves the earlier lines of
        // this table filled.
        if (index <= highestIndex)
            table[index] = value;
        else
            slope = value;
    }
}

void LoadAttributeCostTables() {
    const QString folder = AppPaths::programFolder();
    // Each call throws at its first bad line, so a failing file stops the files after it from
    // being read.
    LoadCostFile(folder + QStringLiteral("Cost.ST"), CostTableST.data(), AttributeCostTableSize - 1, CostSlopeST);
    LoadCostFile(folder + QStringLiteral("Cost.DX"), CostTableDX.data(), AttributeCostTableSize - 1, CostSlopeDX);
    LoadCostFile(folder + QStringLiteral("Cost.IQ"), CostTableIQ.data(), AttributeCostTableSize - 1, CostSlopeIQ);
    LoadCostFile(folder + QStringLiteral("Cost.HT"), CostTableHT.data(), AttributeCostTableSize - 1, CostSlopeHT);
    LoadCostFile(folder + QStringLiteral("Cost.EnhST"), CostTableEnhST.data(), EnhancedSTCostTableSize - 1,
                 CostSlopeEnhST);
}

float AttributeCostFromTable(int level, const float* table, int highestIndex, float slope) {
    // With highestIndex 19, level 0 gives table[0], level 20 gives table[19], and level 23 gives
    // table[19] + 3 * slope.
    if (level < 1)
        return table[0];
    if (level <= highestIndex + 1)
        return table[level - 1];
    const long double beyond = static_cast<long double>(level - (highestIndex + 1));
    // The sum is computed in long double and cast to float once, at the end.
    return static_cast<float>(static_cast<long double>(table[highestIndex]) + beyond * slope);
}
