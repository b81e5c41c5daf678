#include "datastore/platform/IniFile.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Services.h"
#include "datastore/platform/WriteFileAtomically.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStringDecoder>

#include <functional>

// One line as read (its text and its bytes without the line end), or as the program set it (no bytes: written as
// UTF-8), with what it holds: a section header's name, or a key and its value, each trimmed.
struct IniFile::IniLine {
    enum class Kind { Other, Header, Entry };

    QString text;
    QByteArray raw;
    bool read = false;
    Kind kind = Kind::Other;
    QString name; // the section's name, or the key
    QString value;

    IniLine() = default;
    IniLine(const QString& line) : text(line) { parse(); } // NOLINT: a line the program writes

    // "[Name]" gives a header; "Key=Value" an entry; comments (";", "#") and anything else give neither.
    void parse() {
        const QString t = text.trimmed();
        if (t.startsWith(u'[')) {
            const qsizetype close = t.indexOf(u']');
            if (close >= 0) {
                kind = Kind::Header;
                name = t.mid(1, close - 1).trimmed();
            }
            return;
        }
        if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
            return;
        const qsizetype eq = t.indexOf(u'=');
        if (eq <= 0)
            return;
        name = t.left(eq).trimmed();
        value = t.mid(eq + 1).trimmed();
        if (!name.isEmpty())
            kind = Kind::Entry;
    }
};

namespace {

// What identifies one state of the file on disk without reading it.
struct IniFileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QDateTime changed;

    static IniFileStamp of(const QString& path) {
        const QFileInfo info(path);
        IniFileStamp stamp;
        stamp.exists = info.exists();
        if (stamp.exists) {
            stamp.size = info.size();
            stamp.modified = info.lastModified();
            stamp.changed = info.metadataChangeTime();
        }
        return stamp;
    }
    bool operator==(const IniFileStamp&) const = default;
};

} // namespace

// The one in-memory copy of the file that an IniFile and its copies share: its lines, the bytes they were read from or
// last written as (so that an unchanged file is not rewritten), and the file's stamp at that moment.
struct IniFile::Content {
    QString path;
    QList<IniLine> lines;
    QByteArray bytes;
    IniFileStamp stamp;
    // False until the file is read, and again after a failed read or write: the next call reads the file.
    bool loaded = false;
    // The file was written so shortly before its stamp was taken that a second write within the same tick of the file
    // system's clock would leave the stamp as it is; until that time has passed the bytes are compared as well.
    bool recent = false;
    int updateDepth = 0;

    explicit Content(const QString& fileName) : path(fileName) {}
};

namespace {

using Content = IniFile::Content;
using IniLine = IniFile::IniLine;
using IniLines = QList<IniLine>;

const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// How long after a modification a second one may still leave the modification time as it is: the coarsest clock of
// the file systems in use (FAT's two seconds).
constexpr qint64 kClockTickMs = 2000;

// UTF-8 when the bytes are; otherwise Latin-1, which reads any byte.
QString decodeLine(const QByteArray& raw) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(raw);
    return utf8.hasError() ? QString::fromLatin1(raw) : text;
}

IniLines parseLines(const QByteArray& bytes) {
    IniLines lines;
    // Each line keeps its bytes; a byte-order mark that an editor may have put first belongs to no line and is not
    // written back.
    QList<QByteArray> raws = bytes.split('\n');
    if (raws.last().isEmpty())
        raws.removeLast();
    lines.reserve(raws.size());
    for (qsizetype i = 0; i < raws.size(); ++i) {
        QByteArray& raw = raws[i];
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (i == 0 && raw.startsWith(kByteOrderMark))
            raw.remove(0, kByteOrderMark.size());
        IniLine line;
        line.text = decodeLine(raw);
        line.raw = std::move(raw);
        line.read = true;
        line.parse();
        lines.append(std::move(line));
    }
    return lines;
}

// Any write sets the change time to the clock's current tick, whatever the modification time is set to afterwards.
bool isRecent(const IniFileStamp& stamp) {
    return stamp.exists && stamp.changed.msecsTo(QDateTime::currentDateTime()) < kClockTickMs;
}

// Notes the file's state for the bytes just read or written.
void takeStamp(Content& content, const IniFileStamp& stamp) {
    content.stamp = stamp;
    content.recent = isRecent(stamp);
    content.loaded = true;
}

// False when the file exists but cannot be read; a missing file reads as empty.
bool readFile(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.exists()) {
        bytes.clear();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// Makes the copy match the file on disk, reading it only when it changed since it was read or written. Inside an
// update the gathered lines stand. False when the file exists but cannot be read.
bool refresh(Content& content) {
    if (content.loaded && content.updateDepth > 0)
        return true;
    const IniFileStamp stamp = IniFileStamp::of(content.path);
    if (content.loaded && stamp == content.stamp && !content.recent)
        return true;
    QByteArray bytes;
    if (!readFile(content.path, bytes)) {
        content.loaded = false;
        return false;
    }
    // The stamp is taken before the bytes are read: a write in between makes the next call read the file again.
    if (!content.loaded || bytes != content.bytes) {
        content.lines = parseLines(bytes);
        content.bytes = std::move(bytes);
    }
    takeStamp(content, stamp);
    return true;
}

// A failed save keeps the file as it was (a full disk never empties it) and returns false; the first failure of a
// file also shows an error box naming the file and the cause.
// Files whose failed save has been shown, so that the many writes of one command (the window placements at exit)
// show one message; a later successful save of the file shows the next failure again.
QSet<QString>& reportedFailures() {
    static QSet<QString> files;
    return files;
}
QMutex reportedFailuresLock;

// Writes the copy's lines when they differ from the file's bytes. A failed write leaves the copy to be read again
// from the file, which still holds what it held.
bool save(Content& content) {
    QByteArray bytes;
    for (const IniLine& line : content.lines) {
        bytes += line.read ? line.raw : line.text.toUtf8();
        bytes += "\r\n";
    }
    if (bytes == content.bytes)
        return true;
    QString reason;
    const bool saved = WriteFileAtomically(content.path, bytes, reason);
    if (saved) {
        content.bytes = std::move(bytes);
        takeStamp(content, IniFileStamp::of(content.path));
    } else {
        content.loaded = false;
    }
    bool tell = false;
    {
        const QMutexLocker locker(&reportedFailuresLock);
        if (saved)
            reportedFailures().remove(content.path);
        else if (!reportedFailures().contains(content.path)) {
            reportedFailures().insert(content.path);
            tell = true;
        }
    }
    if (tell)
        Services::error(SaveFailureText(content.path, reason));
    return saved;
}

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool isHeader(const IniLine& line) {
    return line.kind == IniLine::Kind::Header;
}

// The lines of the first section of that name: its header and the line after its last line.
struct SectionLines {
    qsizetype header = -1;
    qsizetype end = -1;
    bool found() const { return header >= 0; }
};

SectionLines findSection(const IniLines& lines, const QString& section) {
    SectionLines found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isHeader(lines[i]) && sameName(lines[i].name, section)) {
            found.header = i;
            found.end = i + 1;
            while (found.end < lines.size() && !isHeader(lines[found.end]))
                ++found.end;
            break;
        }
    }
    return found;
}

// The line of the first entry of the key within the section, -1 when absent.
qsizetype findKey(const IniLines& lines, const SectionLines& section, const QString& key) {
    if (!section.found())
        return -1;
    for (qsizetype i = section.header + 1; i < section.end; ++i)
        if (lines[i].kind == IniLine::Kind::Entry && sameName(lines[i].name, key))
            return i;
    return -1;
}

bool hasLineBreak(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

// Names that would read back as something else are refused.
bool isValidSection(const QString& section) {
    return !section.isEmpty() && !section.contains(u']') && !hasLineBreak(section);
}

bool isValidKey(const QString& key) {
    return !key.isEmpty() && !key.contains(u'=') && !hasLineBreak(key) && !key.startsWith(u';') &&
           !key.startsWith(u'#') && !key.startsWith(u'[');
}

} // namespace

// Brings the copy up to date, lets the edit change its lines and writes them; an unreadable existing file is left
// alone. Inside an update the edit only changes the gathered lines.
bool IniFile::rewrite(const std::function<void(IniLines&)>& edit) {
    if (!refresh(*content))
        return false;
    edit(content->lines);
    return content->updateDepth > 0 || save(*content);
}

bool IniFile::beginUpdate() {
    if (!refresh(*content))
        return false;
    ++content->updateDepth;
    return true;
}

bool IniFile::endUpdate() {
    if (content->updateDepth == 0)
        return true;
    if (--content->updateDepth > 0)
        return true;
    return save(*content);
}

IniFile::IniFile(const QString& fileName) : content(std::make_shared<Content>(fileName)) {}

IniFile IniFile::forBasePath(const QString& basePath) {
    const QString fileName = basePath + QStringLiteral(".INI");
    const IniFile& shared = AppPaths::configuration();
    return shared.fileName() == fileName ? shared : IniFile(fileName);
}

const QString& IniFile::fileName() const {
    return content->path;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    if (!refresh(*content))
        return defaultValue;
    const IniLines& lines = content->lines;
    const qsizetype at = findKey(lines, findSection(lines, section.trimmed()), key.trimmed());
    return at < 0 ? defaultValue : lines[at].value;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    const int value = readString(section, key).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    const QString value = readString(section, key);
    if (sameName(value, QStringLiteral("true")))
        return true;
    if (sameName(value, QStringLiteral("false")))
        return false;
    bool ok = false;
    const int number = value.toInt(&ok, 10);
    return ok ? number != 0 : defaultValue;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    if (!isValidSection(s) || !isValidKey(k))
        return false;
    QString v = value;
    v.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return rewrite([&](IniLines& lines) {
        const SectionLines found = findSection(lines, s);
        if (!found.found()) {
            if (!lines.isEmpty() && !lines.last().text.trimmed().isEmpty())
                lines.append(QString());
            lines.append(QString(u'[' + s + u']'));
            lines.append(QString(k + u'=' + v));
            return;
        }
        const qsizetype at = findKey(lines, found, k);
        if (at >= 0) {
            // A line that already holds the value stays as it is, bytes and blanks included; a changed one keeps the
            // key as spelt in the file.
            if (lines[at].value != v.trimmed())
                lines[at] = QString(lines[at].name + u'=' + v);
            return;
        }
        // After the section's last non-blank line, so the blank line before the next section stays where it is.
        qsizetype insertAt = found.end;
        while (insertAt > found.header + 1 && lines[insertAt - 1].text.trimmed().isEmpty())
            --insertAt;
        lines.insert(insertAt, QString(k + u'=' + v));
    });
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniFile::readSections() const {
    QStringList sections;
    if (!refresh(*content))
        return sections;
    for (const IniLine& line : content->lines)
        if (isHeader(line) && !sections.contains(line.name, Qt::CaseInsensitive))
            sections.append(line.name);
    return sections;
}

QStringList IniFile::readSection(const QString& section) const {
    QStringList keys;
    if (!refresh(*content))
        return keys;
    const IniLines& lines = content->lines;
    const SectionLines found = findSection(lines, section.trimmed());
    if (!found.found())
        return keys;
    for (qsizetype i = found.header + 1; i < found.end; ++i)
        if (lines[i].kind == IniLine::Kind::Entry && !keys.contains(lines[i].name, Qt::CaseInsensitive))
            keys.append(lines[i].name);
    return keys;
}

bool IniFile::sectionExists(const QString& section) const {
    return refresh(*content) && findSection(content->lines, section.trimmed()).found();
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return refresh(*content) &&
           findKey(content->lines, findSection(content->lines, section.trimmed()), key.trimmed()) >= 0;
}

bool IniFile::eraseSection(const QString& section) {
    const QString s = section.trimmed();
    return rewrite([&](IniLines& lines) {
        for (SectionLines found = findSection(lines, s); found.found(); found = findSection(lines, s))
            lines.remove(found.header, found.end - found.header);
    });
}

bool IniFile::deleteKey(const QString& section, const QString& key) {
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    return rewrite([&](IniLines& lines) {
        const qsizetype at = findKey(lines, findSection(lines, s), k);
        if (at >= 0)
            lines.removeAt(at);
    });
}
