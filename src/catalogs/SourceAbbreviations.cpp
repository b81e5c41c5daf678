/*
 * Loads an abbreviation list from a fixed file name in a given folder and parses it into ordered
 * abbreviation/meaning pairs. load reports a missing file, a failed open and a failed read with
 * separate texts. It then decodes the bytes and hands the text to setText, which replaces any
 * earlier list.
 */
#include "catalogs/SourceAbbreviations.h"

#include "datastore/ui/RtfReader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

const QString SourceAbbreviations::fileName = QStringLiteral("Abbrevs.List");

bool SourceAbbreviations::load(const QString& folder, QString& error) {
    // The folder is joined by plain concatenation, so it must end with a separator: "C:/app/"
    // gives "C:/app/Abbrevs.List".
    const QString path = folder + fileName;
    if (!QFileInfo::exists(path)) {
        error = QStringLiteral("file ") + fileName + QStringLiteral(" was not found in directory: ") + folder;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The file \"%1\" could not be read: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("The file \"%1\" could not be read: %2").arg(path, file.errorString());
        return false;
    }
    setText(RtfReader::fromUtf8OrWindows1252(bytes));
    return true;
}

void SourceAbbreviations::setText(const QString& text) {
    list.clear();
    QStringList lines = text.split(u'\n');
    // The line end of the last line opens no further line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString line : lines) {
        // The CR left by a CR LF line end is dropped so that it does not end up in the meaning.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const int equals = line.indexOf(u'=');
        if (equals < 0)
            list << Line{};
        else
            list << Line{line.left(equals), line.mid(equals + 1)};
    }
}

QStringList SourceAbbreviations::sortedAbbreviations() const {
    QStringList abbreviations;
    for (const Line& line : list)
        abbreviations << line.abbreviation;
    // The stable sort keeps abbreviations that differ only in case, such as "ab" and "AB", in file
    // order.
    std::stable_sort(abbreviations.begin(), abbreviations.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return abbreviations;
}

QString SourceAbbreviations::meaningOf(const QString& abbreviation) const {
    for (const Line& line : list)
        if (line.abbreviation.compare(abbreviation, Qt::CaseInsensitive) == 0)
            return line.meaning;
    return {};
}
