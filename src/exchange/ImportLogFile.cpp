/*
 * Writes the log lazily: the first append creates or truncates the file, lines gather in `pending`
 * up to kBlockBytes, and flush, also run by the destructor, writes the rest; after the first
 * failure every call does nothing.
 */
#include "exchange/ImportLogFile.h"

ImportLogFile::ImportLogFile(QString path) : file(std::move(path)) {}

ImportLogFile::~ImportLogFile() {
    flush();
}

void ImportLogFile::append(const QString& text) {
    if (!begun) {
        begun = true;
        // Unbuffered, so each block goes to the operating system at once instead of waiting in
        // QFile's own buffer.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            fail();
    }
    if (!failed.isEmpty())
        return;
    QString line = text;
    line.replace(u'\n', QStringLiteral("\r\n"));
    pending += (line + QStringLiteral("\r\n")).toUtf8();
    if (pending.size() >= kBlockBytes)
        flush();
}

bool ImportLogFile::flush() {
    if (!failed.isEmpty())
        return false;
    if (pending.isEmpty())
        return true;
    const bool written = write(pending);
    pending.clear();
    return written;
}

bool ImportLogFile::write(const QByteArray& bytes) {
    if (file.write(bytes) == bytes.size())
        return true;
    fail();
    return false;
}

void ImportLogFile::fail() {
    // What is pending is dropped, and `failed` being set makes later appends and flushes return at
    // once.
    failed = file.errorString().isEmpty() ? QStringLiteral("the file cannot be written") : file.errorString();
    file.close();
    pending.clear();
}
