#include "datastore/platform/IniFile.h"

#include "datastore/platform/Services.h"
#include "datastore/platform/WriteFileAtomically.h"

#include <QFile>
#include <QMutex>
#include <QSet>
#include <QStringDecoder>

#include <functional>

// One line as read (its text and its bytes without the line end), or as the program set it (no bytes: written as
// UTF-8).
struct IniFile::IniLine {
    QString text;
    QByteArray raw;
    bool read = false;

    IniLine() = default;
    IniLine(const QString& line) : text(line) {} // NOLINT: a line the program writes
};

// The file as read: its lines, and its bytes, so that an unchanged file is not rewritten.
struct IniFile::IniText {
    QList<IniLine> lines;
    QByteArray bytes;
};

namespace {

using IniText = IniFile::IniText;
using IniLine = IniFile::IniLine;
using IniLines = QList<IniLine>;

const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// UTF-8 when the bytes are; otherwise Latin-1, which reads any byte.
QString decodeLine(const QByteArray& raw) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(raw);
    return utf8.hasError() ? QString::fromLatin1(raw) : text;
}

// False when the file exists but cannot be read; a missing file reads as empty.
bool load(const QString& path, IniText& text) {
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // Each line keeps its bytes; a byte-order mark that an editor may have put first belongs to no line and is not
    // written back.
    QList<QByteArray> raws = text.bytes.split('\n');
    if (raws.last().isEmpty())
        raws.removeLast();
    for (qsizetype i = 0; i < raws.size(); ++i) {
        QByteArray& raw = raws[i];
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (i == 0 && raw.startsWith(kByteOrderMark))
            raw.remove(0, kByteOrderMark.size());
        IniLine line;
        line.raw = raw;
        line.read = true;
        line.text = decodeLine(raw);
        text.lines.append(line);
    }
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

bool save(const QString& path, const IniText& text) {
    QByteArray bytes;
    for (const IniLine& line : text.lines) {
        bytes += line.read ? line.raw : line.text.toUtf8();
        bytes += "\r\n";
    }
    if (bytes == text.bytes)
        return true;
    QString reason;
    const bool saved = WriteFileAtomically(path, bytes, reason);
    bool tell = false;
    {
        const QMutexLocker locker(&reportedFailuresLock);
        if (saved)
            reportedFailures().remove(path);
        else if (!reportedFailures().contains(path)) {
            reportedFailures().insert(path);
            tell = true;
        }
    }
    if (tell)
        Services::error(SaveFailureText(path, reason));
    return saved;
}

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// True for a "[Name]" line; the name is what stands between the brackets, trimmed.
bool isHeader(const QString& line, QString* name = nullptr) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return false;
    if (name)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}

// True for a "Key=Value" line (comments and headers are not).
bool isKeyLine(const QString& line, QString& key, QString& value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#') || t.startsWith(u'['))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    return !key.isEmpty();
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
        QString name;
        if (isHeader(lines[i].text, &name) && sameName(name, section)) {
            found.header = i;
            found.end = i + 1;
            while (found.end < lines.size() && !isHeader(lines[found.end].text))
                ++found.end;
            break;
        }
    }
    return found;
}

// The line of the first entry of the key within the section, -1 when absent; fills the key as spelt in the file and
// its value.
qsizetype findKey(const IniLines& lines, const SectionLines& section, const QString& key, QString* fileKey = nullptr,
                  QString* value = nullptr) {
    if (!section.found())
        return -1;
    for (qsizetype i = section.header + 1; i < section.end; ++i) {
        QString k, v;
        if (isKeyLine(lines[i].text, k, v) && sameName(k, key)) {
            if (fileKey)
                *fileKey = k;
            if (value)
                *value = v;
            return i;
        }
    }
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

bool IniFile::load(const QString& path, IniText& text) const {
    if (pending) {
        text = *pending;
        return true;
    }
    return ::load(path, text);
}

// Reads the file, lets the edit change its lines and writes it back; an unreadable existing file is left alone.
// Inside an update the edit only changes the gathered lines.
bool IniFile::rewrite(const QString& path, const std::function<void(IniLines&)>& edit) {
    if (pending) {
        edit(pending->lines);
        return true;
    }
    IniText text;
    if (!::load(path, text))
        return false;
    edit(text.lines);
    return save(path, text);
}

bool IniFile::beginUpdate() {
    if (pending)
        return true;
    auto text = std::make_shared<IniText>();
    if (!::load(path, *text))
        return false;
    pending = std::move(text);
    return true;
}

bool IniFile::endUpdate() {
    if (!pending)
        return true;
    const std::shared_ptr<IniText> text = std::move(pending);
    pending.reset();
    return save(path, *text);
}

IniFile::IniFile(const QString& fileName) : path(fileName) {}

IniFile IniFile::forBasePath(const QString& basePath) {
    return IniFile(basePath + QStringLiteral(".INI"));
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    IniText text;
    if (!load(path, text))
        return defaultValue;
    QString value;
    if (findKey(text.lines, findSection(text.lines, section.trimmed()), key.trimmed(), nullptr, &value) < 0)
        return defaultValue;
    return value;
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
    return rewrite(path, [&](IniLines& lines) {
        const SectionLines found = findSection(lines, s);
        if (!found.found()) {
            if (!lines.isEmpty() && !lines.last().text.trimmed().isEmpty())
                lines.append(QString());
            lines.append(QString(u'[' + s + u']'));
            lines.append(QString(k + u'=' + v));
            return;
        }
        QString fileKey, oldValue;
        const qsizetype at = findKey(lines, found, k, &fileKey, &oldValue);
        if (at >= 0) {
            // A line that already holds the value stays as it is, bytes and blanks included.
            if (oldValue != v.trimmed())
                lines[at] = QString(fileKey + u'=' + v);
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
    IniText text;
    QStringList sections;
    if (!load(path, text))
        return sections;
    for (const IniLine& line : text.lines) {
        QString name;
        if (isHeader(line.text, &name) && !sections.contains(name, Qt::CaseInsensitive))
            sections.append(name);
    }
    return sections;
}

QStringList IniFile::readSection(const QString& section) const {
    IniText text;
    QStringList keys;
    if (!load(path, text))
        return keys;
    const SectionLines found = findSection(text.lines, section.trimmed());
    if (!found.found())
        return keys;
    for (qsizetype i = found.header + 1; i < found.end; ++i) {
        QString k, v;
        if (isKeyLine(text.lines[i].text, k, v) && !keys.contains(k, Qt::CaseInsensitive))
            keys.append(k);
    }
    return keys;
}

bool IniFile::sectionExists(const QString& section) const {
    IniText text;
    return load(path, text) && findSection(text.lines, section.trimmed()).found();
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    IniText text;
    return load(path, text) && findKey(text.lines, findSection(text.lines, section.trimmed()), key.trimmed()) >= 0;
}

bool IniFile::eraseSection(const QString& section) {
    const QString s = section.trimmed();
    return rewrite(path, [&](IniLines& lines) {
        for (SectionLines found = findSection(lines, s); found.found(); found = findSection(lines, s))
            lines.remove(found.header, found.end - found.header);
    });
}

bool IniFile::deleteKey(const QString& section, const QString& key) {
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    return rewrite(path, [&](IniLines& lines) {
        const qsizetype at = findKey(lines, findSection(lines, s), k);
        if (at >= 0)
            lines.removeAt(at);
    });
}
