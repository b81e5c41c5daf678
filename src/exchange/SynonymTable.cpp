/*
 * Reads a synonym file into rows kept in file order, plus a hash from each case-folded name to the
 * first row with that name, and answers look-ups from that hash. LoadSynonyms clears the table
 * first, so a skipped or failed load leaves it empty. decode picks the encoding, splitLines breaks
 * the text up, and load passes each line through parseLine. A look-up without a row hands back the
 * name and extra unchanged.
 */
#include "exchange/SynonymTable.h"

#include "datastore/platform/Services.h"
#include "datastore/text/Clipper.h"
#include "exchange/ForeignText.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace {

QString folded(const QString& name) {
    return name.toCaseFolded();
}

} // namespace

QString SynonymTable::decode(const QByteArray& bytes) {
    QByteArray body = bytes;
    // The mark is dropped only for the UTF-8 attempt; the Windows-1252 fallback decodes the
    // original bytes.
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    // A stateless decoder checked with hasError afterwards tells whether any byte sequence in the
    // body was invalid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return ForeignText::decodeWindows1252(bytes);
}

bool SynonymTable::parseLine(const QString& line, Row& row) {
    const QString trimmed = Trim(line);
    if (trimmed.isEmpty() || trimmed.startsWith(u';'))
        return false;
    const qsizetype bar = trimmed.indexOf(u'|');
    if (bar < 0)
        return false;
    const QString name = Trim(trimmed.left(bar));
    const QString rest = Trim(trimmed.mid(bar + 1));
    if (name.isEmpty() || rest.isEmpty())
        return false;
    row.name = name;
    // Only the first bar of the rest splits synonym from extra, so "a|b|c|d" gives synonym "b" and
    // extra "c|d".
    const qsizetype second = rest.indexOf(u'|');
    if (second < 0) {
        row.synonym = rest;
        row.extra.clear();
    } else {
        row.synonym = Trim(rest.left(second));
        row.extra = Trim(rest.mid(second + 1));
    }
    return true;
}

void SynonymTable::clear() {
    entries.clear();
    index.clear();
}

void SynonymTable::load(const QStringList& lines) {
    clear();
    Row row;
    for (const QString& line : lines) {
        if (!parseLine(line, row))
            continue;
        // The first row of a name is the one a look-up finds.
        const QString key = folded(row.name);
        // Later rows of the same name are still stored and returned by rows(), but LookupSynonym
        // never finds them.
        if (!index.contains(key))
            index.insert(key, int(entries.size()));
        entries.append(row);
    }
}

bool SynonymTable::LoadSynonyms(const QString& fileName) {
    clear();
    const QString path = Trim(fileName);
    if (path.isEmpty())
        return true;
    if (!QFileInfo::exists(path))
        return Services::instance().messageBox(QStringLiteral("Synonym file not found.  Proceed anyway?"),
                                               Services::MessageKind::Confirmation,
                                               Services::Buttons(Services::Button::Yes) | Services::Button::Cancel) ==
               Services::Button::Yes;
    if (!Services::runShowingErrors([&] { load(ForeignText::splitLines(decode(ForeignText::readBytes(path)))); }))
        return false;
    return true;
}

SynonymTable::Lookup SynonymTable::LookupSynonym(const QString& name, const QString& extra) const {
    const auto found = index.constFind(folded(name));
    if (found == index.constEnd())
        return {name, extra};
    const Row& row = entries[found.value()];
    // A row whose trimmed extra is empty keeps the caller's extra.
    return {row.synonym, row.extra.isEmpty() ? extra : row.extra};
}
