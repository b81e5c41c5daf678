/*
 * Builds the texts an import window shows and saves: the count of rows added per merge step, the
 * names left out whole, the error count, the refusal of a package needing a newer version, and the
 * duplicate and error sections. writeLines saves lines with CR LF ends, encoded as UTF-8, through
 * WriteFileAtomically.
 */
#include "exchange/ImportReport.h"

#include "datastore/platform/WriteFileAtomically.h"
#include "exchange/PackageReader.h"

#include <QFile>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// One line of the report: the label for a count of 1, its second part (after "/") if any, and how more are named.
struct Counted {
    int step; // counted from 0, as PackageMerge::steps()
    // Each label begins with a space, so it follows the count directly: "3 skills".
    const char* first;
    const char* second;
    bool category; // "y" becomes "ies"
};

// The characters' tables first, then the catalogs.
constexpr Counted kReportOrder[] = {
    {17, " PC", nullptr, false},
    {18, " PC Template Option", nullptr, false},
    {20, " PC Skill", nullptr, false},
    {21, " PC Adv", "/Disad", false},
    {19, " PC Quirk", nullptr, false},
    {22, " PC Possession", nullptr, false},
    {0, " source", nullptr, false},
    {1, " skill categor", nullptr, true},
    {3, " skill group", nullptr, false},
    {4, " skill groups item", nullptr, false},
    {2, " skill", nullptr, false},
    {5, " skill source", nullptr, false},
    {6, " adv/disad categor", nullptr, true},
    {9, " adv/disad", nullptr, false},
    {10, " adv/disad group", nullptr, false},
    {11, " adv/disad groups item", nullptr, false},
    {12, " adv/disad source", nullptr, false},
    {7, " quirk categor", nullptr, true},
    {8, " quirk", nullptr, false},
    {13, " enhancement", "/limitation", false},
    {14, " possession categor", nullptr, true},
    {15, " possession", nullptr, false},
    {16, " possession source", nullptr, false},
};

// {" PC Adv", "/Disad"} gives " PC Adv/Disad" for 1 and " PC Advs/Disads" for 2; a category line
// gives " skill category" or " skill categories"; a count of 0 would take the plural too.
QString named(const Counted& line, int count) {
    const bool many = count != 1;
    if (line.category)
        return QString::fromLatin1(line.first) + (many ? QStringLiteral("ies") : QStringLiteral("y"));
    const QString ending = many ? QStringLiteral("s") : QString();
    QString text = QString::fromLatin1(line.first) + ending;
    if (line.second)
        text += QString::fromLatin1(line.second) + ending;
    return text;
}

} // namespace

QString ImportReport::text(const QList<int>& added) {
    QString report = QStringLiteral("Import finished.") + kLineEnd + kLineEnd;
    for (const Counted& line : kReportOrder) {
        // QList::value gives 0 for a step past the end of `added`, so a shorter list only drops
        // lines; steps with nothing added are left out, as are steps above 22, which the table
        // does not name.
        const int count = added.value(line.step);
        if (count > 0)
            report += QString::number(count) + named(line, count) + QStringLiteral(" added.") + kLineEnd;
    }
    return report;
}

QString ImportReport::leftOutText(const QStringList& names) {
    // No names gives an empty text, adding nothing when appended.
    if (names.isEmpty())
        return QString();
    QString text = kLineEnd +
                   QStringLiteral("Left out whole, because some of their rows could not be imported (nothing of them "
                                  "was changed or added):") +
                   kLineEnd;
    for (const QString& name : names)
        text += QStringLiteral("    ") + PackageReader::displayable(name) + kLineEnd;
    return text;
}

QString ImportReport::errorCountText(int errors) {
    return kLineEnd + QString::number(errors) + QStringLiteral(" errors were found.") + kLineEnd;
}

QString ImportReport::refusalText(const QString& versionLine) {
    // The part after the last dot is dropped, so "4.2.7" is shown as "4.2"; a line without a dot
    // is shown whole.
    const qsizetype lastDot = versionLine.lastIndexOf(u'.');
    const QString version = PackageReader::displayable(lastDot < 0 ? versionLine : versionLine.left(lastDot));
    return QStringLiteral("Cannot import these files!  These files require a newer version (") + version +
           QStringLiteral(")") + QStringLiteral("of VEXAL\u00AE Character ") + QStringLiteral("QIRO") +
           QStringLiteral(" in order to be able to import them.  Please upgrade ") +
           QStringLiteral("to the latest version and try again.");
}

QStringList ImportReport::duplicatesLines(const QStringList& duplicates) {
    // Four fixed lines of explanation, then the duplicates as given, one per line.
    return QStringList{
               QStringLiteral("Items with similar names were found.  The following items have been added"),
               QStringLiteral("as new items even though items with similar names existed (but contained"),
               QStringLiteral("different data).  You may want to review this list, and consider renaming"),
               QStringLiteral("the duplicate items with a different name to make them unique."),
           } +
           duplicates;
}

QStringList ImportReport::errorsLines(const QStringList& errors) {
    // The heading is followed by an empty line, then the errors.
    return QStringList{QStringLiteral("The following errors were encountered during the import: "), QString()} + errors;
}

bool ImportReport::writeLines(const QString& path, const QStringList& lines, QString* reason) {
    QByteArray bytes;
    // Every line, the last included, ends with CR LF.
    for (const QString& line : lines)
        bytes += (line + kLineEnd).toUtf8();
    QString failure;
    const bool ok = WriteFileAtomically(path, bytes, failure);
    // The reason is copied out only when the caller passed somewhere to put it.
    if (!ok && reason)
        *reason = failure;
    return ok;
}
