/*
 * Fills a DOCX or ODT base document into a new file. Each entry of the base archive is read whole
 * into memory, within the given limits. The main XML part is parsed by WordDocumentXml, passed to
 * the caller's fill function as a PlaceholderText, and written back. All entries are then written
 * to a new archive. Every failure, including ZIP errors and running out of memory, reaches the
 * caller as an Error whose message names the document involved.
 */
#include "output/WordProcessorDocument.h"

#include "datastore/platform/ZipArchive.h"
#include "output/WordDocumentXml.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// An entry as it will be written again: its name as the raw bytes stored in the archive, its whole
// data, and whether it is compressed. That flag is taken from the base entry's ZIP compression
// method, where 0 means stored.
struct StoredEntry {
    QByteArray name;
    QByteArray data;
    bool compressed = true;
};

QString kindOf(bool odt) {
    return odt ? QStringLiteral("OpenDocument text (ODT)") : QStringLiteral("Word document (DOCX)");
}

} // namespace

// The check uses isFile, so a folder at the path gets the same message as a path that does not
// exist.
QString WordProcessorDocument::missingBaseDocument(const QString& basePath, bool odt) {
    if (QFileInfo(basePath).isFile())
        return QString();
    return QStringLiteral("The base document \"%1\" does not exist.\nChoose an existing %2 on the Word Processor tab.")
        .arg(native(basePath), kindOf(odt));
}

void WordProcessorDocument::fill(const QString& basePath, const QString& targetPath, bool odt,
                                 const std::function<void(PlaceholderText&)>& fillText, const QDateTime& entryTime) {
    // Default-constructed Limits give the ordinary caps.
    fill(basePath, targetPath, odt, fillText, entryTime, Limits());
}

void WordProcessorDocument::fill(const QString& basePath, const QString& targetPath, bool odt,
                                 const std::function<void(PlaceholderText&)>& fillText, const QDateTime& entryTime,
                                 const Limits& limits) {
    // A base document within the limits can still exhaust memory once its entries are read and the
    // XML is parsed and rewritten, and so can fillText. Only bad_alloc is translated; an Error
    // from fillDocument passes through unchanged.
    try {
        fillDocument(basePath, targetPath, odt, fillText, entryTime, limits);
    } catch (const std::bad_alloc&) {
        throw Error(
            QStringLiteral("There is not enough memory to fill the base document \"%1\".").arg(native(basePath)));
    }
}

void WordProcessorDocument::fillDocument(const QString& basePath, const QString& targetPath, bool odt,
                                         const std::function<void(PlaceholderText&)>& fillText,
                                         const QDateTime& entryTime, const Limits& limits) {
    const QString kind = kindOf(odt);
    const QString missing = missingBaseDocument(basePath, odt);
    if (!missing.isEmpty())
        throw Error(missing);
    // Builds the Error without throwing it, so each failing branch throws the value it gets back;
    // tooLarge and tooLargeTogether work the same way.
    const auto notADocument = [&](const QString& why) {
        return Error(QStringLiteral("The base document \"%1\" is no %2 that can be filled:\n%3")
                         .arg(native(basePath), kind, why));
    };
    const QByteArray mainName = odt ? QByteArrayLiteral("content.xml") : QByteArrayLiteral("word/document.xml");
    QList<StoredEntry> stored;
    int mainIndex = -1;
    try {
        ZipArchive base = ZipArchive::openForReading(basePath);
        const QList<ZipArchive::Entry> entries = base.entries();
        // The count is checked before any entry data is read.
        if (entries.size() > limits.entries)
            throw notADocument(QStringLiteral("it holds %1 entries, more than the %2 a document holds.")
                                   .arg(entries.size())
                                   .arg(limits.entries));
        qint64 total = 0;
        const auto tooLarge = [&](const QByteArray& name) {
            return notADocument(QStringLiteral("its entry \"%1\" is larger than the %2 bytes a document holds.")
                                    .arg(QString::fromUtf8(name))
                                    .arg(limits.entryBytes));
        };
        const auto tooLargeTogether = [&] {
            return notADocument(
                QStringLiteral("its entries hold more than the %1 bytes a document holds.").arg(limits.totalBytes));
        };
        for (int i = 0; i < entries.size(); ++i) {
            const ZipArchive::Entry& entry = entries[i];
            if (entry.rawName.endsWith('/'))
                continue; // folders are implied by the names of their files
            // The sizes the archive states are checked first; the data read is counted too, as it may state less.
            if (entry.size > limits.entryBytes)
                throw tooLarge(entry.rawName);
            // Written as a remaining allowance rather than a sum. For example, with 500 MiB
            // already read, a 512 MiB total, and an entry stating 20 MiB, 20 is more than the 12
            // that remain, so the entry is refused.
            if (entry.size > limits.totalBytes - total)
                throw tooLargeTogether();
            QByteArray data;
            // The stated size is already capped by the entryBytes check above, so this reservation
            // stays bounded.
            data.reserve(qsizetype(entry.size));
            bool withinEntry = true;
            const bool whole = base.readEntry(i, [&](const char* chunk, qint64 size) {
                // This is worked out before the total is checked so that the caller can tell which
                // limit stopped the read. For example, with 255 MiB read, a 2 MiB chunk and a 256
                // MiB entry limit, withinEntry is false and the entry is reported as too large.
                withinEntry = data.size() + size <= limits.entryBytes;
                if (!withinEntry || total + data.size() + size > limits.totalBytes)
                    return false;
                data.append(chunk, qsizetype(size));
                return true;
            });
            if (!whole)
                throw withinEntry ? tooLargeTogether() : tooLarge(entry.rawName);
            total += data.size();
            // If the name appears more than once, the last such entry becomes the main part; every
            // copy is still written.
            if (entry.rawName == mainName)
                mainIndex = int(stored.size());
            stored.append({entry.rawName, data, entry.compressionMethod != 0});
        }
    } catch (const ZipArchive::Error& error) {
        throw notADocument(error.displayText());
    }
    if (mainIndex < 0)
        throw notADocument(QStringLiteral("it holds no \"%1\".").arg(QString::fromLatin1(mainName)));

    WordDocumentXml document;
    QString xmlError;
    if (!document.read(stored[mainIndex].data, odt ? WordDocumentXml::Format::Odt : WordDocumentXml::Format::Docx,
                       &xmlError))
        throw notADocument(QString::fromLatin1(mainName) + QStringLiteral(": ") + xmlError);
    // The caller edits the paragraphs in place, and write() then serialises them together with the
    // untouched XML around them.
    fillText(document.text());
    stored[mainIndex].data = document.write();

    // ODT readers find the type in the first entry, stored, at a fixed place.
    if (odt) {
        // Only the first entry named exactly "mimetype" is moved, and if there is none nothing
        // changes. All other entries keep their order relative to one another.
        for (int i = 0; i < stored.size(); ++i)
            if (stored[i].name == "mimetype") {
                StoredEntry mimetype = stored.takeAt(i);
                mimetype.compressed = false;
                stored.prepend(mimetype);
                break;
            }
    }
    try {
        // Every entry gets the same entryTime, and the compression of each follows its flag.
        ZipArchive target = ZipArchive::create(targetPath);
        for (const StoredEntry& entry : stored)
            target.addData(entry.data, QString::fromUtf8(entry.name), entry.compressed, entryTime);
        // Any ZipArchive error raised while closing is reported under the target's name, like
        // those raised while adding entries.
        target.close();
    } catch (const ZipArchive::Error& error) {
        throw Error(QStringLiteral("The document \"%1\" could not be saved:\n%2").arg(native(targetPath), error.displayText()));
    }
}
