/*
 * Wraps a libzip archive handle for reading entries and for building a new archive, and turns
 * every libzip failure into a thrown ZipArchive::Error that carries libzip's message and code.
 * Instances come from openForReading or create, which both go through open. Reading uses entries,
 * readEntry and readAll; writing uses addFile and addData, followed by close. Only close writes
 * the archive: it hands the handle to zip_close and then clears it, while a handle still set at
 * destruction is discarded along with its pending changes.
 */
#include "datastore/ZipArchive.h"

#include <QDir>
#include <QFile>

#include <zip.h>

namespace {

QString libzipMessage(zip_error_t* error) {
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// Raises the error of a bare libzip error code.
[[noreturn]] void throwCode(int code) {
    // A bare code has no zip_error_t of its own, so one is built on the stack to get libzip's
    // message for that code, then freed before the throw.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString message = libzipMessage(&error);
    zip_error_fini(&error);
    throw ZipArchive::Error(message, code);
}

} // namespace

ZipArchive::Error::Error(const QString& message, int code)
    : std::runtime_error(message.toStdString()), text(message), errorCode(code) {}

// For a message "X" and code 19 the text reads "X (19)".
QString ZipArchive::Error::displayText() const {
    return text + QStringLiteral(" (") + QString::number(errorCode) + QStringLiteral(")");
}

ZipArchive::ZipArchive(zip* handle, const QString& path) : archive(handle), archivePath(path) {}

ZipArchive::ZipArchive(ZipArchive&& other) noexcept
    : archive(other.archive), archivePath(other.archivePath), progressSink(std::move(other.progressSink)),
      heldData(std::move(other.heldData)) {
    // Cleared so that the moved-from object's destructor does not discard the handle the new
    // object now owns.
    other.archive = nullptr;
}

ZipArchive::~ZipArchive() {
    // The handle is set only while the archive is open; zip_discard closes it without writing any
    // entries that were added.
    if (archive)
        zip_discard(archive);
}

ZipArchive ZipArchive::openForReading(const QString& path) {
    // ZIP_CHECKCONS has libzip check the archive's consistency on open, so a damaged file fails
    // here rather than on a later read.
    return open(path, ZIP_RDONLY | ZIP_CHECKCONS);
}

ZipArchive ZipArchive::create(const QString& path) {
    // ZIP_TRUNCATE empties any existing file at the path, so the written archive holds only what
    // is added before close.
    return open(path, ZIP_CREATE | ZIP_TRUNCATE);
}

ZipArchive ZipArchive::open(const QString& path, int flags) {
    int code = 0;
    zip* handle = zip_open(QFile::encodeName(path).constData(), flags, &code);
    // On failure zip_open returns no handle, only the code, so the message is built from that code
    // alone.
    if (!handle)
        throwCode(code);
    return ZipArchive(handle, path);
}

void ZipArchive::fail(const QString& what) const {
    // This is the last error recorded on the handle by the call that just failed. A non-empty what
    // is put in front, as "<what>: <message>".
    zip_error_t* error = zip_get_error(archive);
    const int code = zip_error_code_zip(error);
    const QString message = libzipMessage(error);
    throw Error(what.isEmpty() ? message : what + QStringLiteral(": ") + message, code);
}

QList<ZipArchive::Entry> ZipArchive::entries() const {
    QList<Entry> result;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // ZIP_FL_ENC_RAW returns the name bytes as stored, undecoded, which rawName keeps. Each
        // field below is taken only when libzip marks it valid.
        if (zip_stat_index(archive, zip_uint64_t(i), ZIP_FL_ENC_RAW, &st) != 0)
            fail(QString());
        Entry entry;
        if (st.valid & ZIP_STAT_NAME)
            entry.rawName = QByteArray(st.name);
        if (st.valid & ZIP_STAT_SIZE)
            entry.size = qint64(st.size);
        if (st.valid & ZIP_STAT_COMP_SIZE)
            entry.compressedSize = qint64(st.comp_size);
        if (st.valid & ZIP_STAT_COMP_METHOD)
            entry.compressionMethod = st.comp_method;
        if (st.valid & ZIP_STAT_ENCRYPTION_METHOD)
            entry.encryptionMethod = st.encryption_method;
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, zip_uint64_t(i), 0, &opsys, &attributes) != 0)
            fail(QString());
        entry.hostSystem = opsys;
        entry.externalAttributes = attributes;
        result << entry;
    }
    return result;
}

bool ZipArchive::readEntry(int index, const std::function<bool(const char*, qint64)>& sink) {
    zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file)
        fail(QString());
    // Entry data reaches the sink in chunks of at most 64 KiB, so a large entry is never held
    // whole here.
    char buffer[64 * 1024];
    bool complete = true;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            // The error belongs to the file handle, so its code and message are read before
            // zip_fclose frees it.
            zip_error_t* error = zip_file_get_error(file);
            const int code = zip_error_code_zip(error);
            const QString message = libzipMessage(error);
            zip_fclose(file);
            throw Error(message, code);
        }
        if (n == 0)
            break;
        // A sink that returns false ends the read early, and readEntry then returns false.
        if (!sink(buffer, n)) {
            complete = false;
            break;
        }
    }
    const int closed = zip_fclose(file);
    // A close error is raised only after a full read; after an early stop it is ignored.
    if (complete && closed != 0)
        throwCode(closed);
    return complete;
}

void ZipArchive::addFile(const QString& filePath, const QString& entryName) {
    // Offset 0 and length -1 take the whole file, which libzip reads when close writes the
    // archive.
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(filePath).constData(), 0, -1);
    if (!source)
        fail(QDir::toNativeSeparators(filePath));
    const zip_int64_t index = zip_file_add(archive, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // After a failed add the source still belongs to the caller, so it is freed here before
        // the throw.
        zip_source_free(source);
        fail(entryName);
    }
    if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0)
        fail(entryName);
}

void ZipArchive::addData(const QByteArray& data, const QString& entryName, bool compress, const QDateTime& modified) {
    // The buffer source does not own its bytes (last argument 0) and reads them only when close
    // writes the archive, so the bytes must stay alive in heldData until then.
    heldData.append(data);
    zip_source_t* source = zip_source_buffer(archive, heldData.last().constData(), zip_uint64_t(data.size()), 0);
    if (!source)
        fail(entryName);
    const zip_int64_t index = zip_file_add(archive, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        fail(entryName);
    }
    if (zip_set_file_compression(archive, zip_uint64_t(index), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 compress ? 9 : 0) != 0)
        fail(entryName);
    // An invalid time leaves the entry's modification time as libzip sets it.
    if (modified.isValid() && zip_file_set_mtime(archive, zip_uint64_t(index), time_t(modified.toSecsSinceEpoch()), 0) != 0)
        fail(entryName);
}

QByteArray ZipArchive::readAll(int index) {
    QByteArray data;
    // The sink always returns true, so the whole entry is appended and returned.
    readEntry(index, [&data](const char* chunk, qint64 size) {
        data.append(chunk, size);
        return true;
    });
    return data;
}

void ZipArchive::close(const std::function<void(double)>& progress) {
    progressSink = progress;
    // libzip calls the callback with the fraction done, at steps of about 0.01. It is registered
    // only when a progress function is given.
    if (progressSink)
        zip_register_progress_callback_with_state(
            archive, 0.01,
            [](zip_t*, double fraction, void* self) {
                // The lambda captures nothing, so it converts to the plain function pointer libzip
                // expects; it reaches the object through the state pointer.
                auto* me = static_cast<ZipArchive*>(self);
                if (me->progressSink)
                    me->progressSink(fraction);
            },
            nullptr, this);
    if (zip_close(archive) != 0) {
        // The archive stays open after a failed close; the destructor discards it.
        fail(QString());
    }
    // A successful zip_close has freed the handle, so it is cleared to keep the destructor from
    // discarding it.
    archive = nullptr;
    progressSink = {};
    heldData.clear();
}
