#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <stdexcept>

struct zip;

// One ZIP archive through libzip, either read (checked for consistency when opened) or written anew.
//
// Writing: addFile() only notes a file; everything is read, compressed (deflate, level 9) and written by close(),
// which writes a temporary file beside the archive and renames it into place, so a failed close leaves no half-written
// archive. Entries are stored under the names given (the callers give bare file names).
//
// Every failure raises ZipArchive::Error with libzip's message and error code.
class ZipArchive {
public:
    class Error : public std::runtime_error {
    public:
        Error(const QString& message, int code);
        QString message() const { return text; }
        int code() const { return errorCode; }
        // The message as windows show it: message + " (" + code + ")".
        QString displayText() const;
        // The system's error number behind a failure to read or write a file (0 for none).
        void setSystemError(int code) { systemCode = code; }
        // Why it failed in words: "the disk is full (<message>)", or the message when there are no better words.
        QString cause() const;

    private:
        QString text;
        int errorCode;
        int systemCode = 0;
    };

    struct Entry {
        QByteArray rawName; // the name as stored, undecoded
        qint64 size = 0;    // the size the archive states for the uncompressed data
        qint64 compressedSize = 0;
        int compressionMethod = 0; // ZIP_CM_* value
        int encryptionMethod = 0;  // ZIP_EM_* value; 0 for none
        int hostSystem = 0;        // ZIP_OPSYS_* value of the external attributes
        quint32 externalAttributes = 0;
    };

    // Opens an existing archive read-only, with libzip's consistency checks.
    static ZipArchive openForReading(const QString& path);
    // Starts a new archive at path; an existing file there is replaced when close() succeeds.
    static ZipArchive create(const QString& path);

    ZipArchive(ZipArchive&& other) noexcept;
    ZipArchive& operator=(ZipArchive&&) = delete;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    // Discards whatever close() has not written.
    ~ZipArchive();

    QString path() const { return archivePath; }

    // The entries of an archive opened for reading, in archive order.
    QList<Entry> entries() const;

    // Reads one entry to its end (libzip checks the CRC only there), handing each chunk to the sink; the sink returns
    // false to stop, which raises nothing and returns false. Errors of libzip, the CRC check among them, raise Error.
    bool readEntry(int index, const std::function<bool(const char* data, qint64 size)>& sink);

    // Notes a file to store under entryName, compressed with deflate at level 9. The file is read only by close().
    void addFile(const QString& filePath, const QString& entryName);
    // Notes data to store under entryName, compressed with deflate at level 9 or stored as it is; the entry's time is
    // modified when that is valid, else the time of writing. The data is kept until close().
    void addData(const QByteArray& data, const QString& entryName, bool compress = true, const QDateTime& modified = {});
    // Reads a whole entry into memory.
    QByteArray readAll(int index);
    // Writes the archive; progress receives the fraction done (0 to 1) while it runs.
    void close(const std::function<void(double)>& progress = {});

private:
    ZipArchive(zip* handle, const QString& path);
    static ZipArchive open(const QString& path, int flags);
    [[noreturn]] void fail(const QString& what) const;

    zip* archive = nullptr;
    QString archivePath;
    std::function<void(double)> progressSink;
    QList<QByteArray> heldData; // what addData hands libzip, alive until close
};
