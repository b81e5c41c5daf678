/*
 * Wraps one libzip handle and calls every libzip function through a table loaded on first use.
 * openForReading and create go through open, which turns a null handle into an Error through
 * throwCode; later failures go through fail, which reads the archive's own error. addFile and
 * addData only note sources, and close writes them all; until a close succeeds, the destructor
 * discards the handle.
 */
#include "datastore/platform/ZipArchive.h"

#include "datastore/platform/SystemErrorCause.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <type_traits>
#include <zip.h>

namespace {

// libzip is loaded when the first archive is opened, not when the program starts: linked to the program, it and the
// libraries it brings (a cryptography library among them) would be loaded and bound before main() on every start,
// though most runs never open an archive. Each function is called through the loaded library. Measured with
// bench_shell_startup, 40 to 80 interleaved runs against the library linked to the program: the main window shows
// about 6 ms sooner, of a start of 105 to 116 ms.
struct LibZipCalls {
    // Each field has the pointer type of the libzip function it is named after, taken from zip.h,
    // so every call through the table is checked against that declaration.
    decltype(&::zip_close) zip_close;
    decltype(&::zip_discard) zip_discard;
    decltype(&::zip_error_code_system) zip_error_code_system;
    decltype(&::zip_error_code_zip) zip_error_code_zip;
    decltype(&::zip_error_fini) zip_error_fini;
    decltype(&::zip_error_init_with_code) zip_error_init_with_code;
    decltype(&::zip_error_strerror) zip_error_strerror;
    decltype(&::zip_fclose) zip_fclose;
    decltype(&::zip_file_add) zip_file_add;
    decltype(&::zip_file_get_error) zip_file_get_error;
    decltype(&::zip_file_get_external_attributes) zip_file_get_external_attributes;
    decltype(&::zip_file_set_mtime) zip_file_set_mtime;
    decltype(&::zip_fopen_index) zip_fopen_index;
    decltype(&::zip_fread) zip_fread;
    decltype(&::zip_get_error) zip_get_error;
    decltype(&::zip_get_num_entries) zip_get_num_entries;
    decltype(&::zip_open) zip_open;
    decltype(&::zip_register_progress_callback_with_state) zip_register_progress_callback_with_state;
    decltype(&::zip_set_file_compression) zip_set_file_compression;
    decltype(&::zip_source_buffer) zip_source_buffer;
    decltype(&::zip_source_file) zip_source_file;
    decltype(&::zip_source_free) zip_source_free;
    decltype(&::zip_stat_index) zip_stat_index;
    decltype(&::zip_stat_init) zip_stat_init;
};

// The loaded library's functions; raises ZipArchive::Error naming the library when it cannot be loaded.
const LibZipCalls& libzip() {
    // The function-local static is built on the first call; when the lambda throws, it stays
    // uninitialized and the next call tries to load the library again.
    static const LibZipCalls loaded = [] {
        // RTLD_NOW binds every symbol at load, so an unresolvable one fails here rather than at a
        // later call; RTLD_LOCAL keeps the library's symbols out of later lookups.
        void* library = dlopen(QIRO_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
        auto fail = [](const char* what) {
            throw ZipArchive::Error(QStringLiteral("The ZIP library %1 could not be loaded: %2")
                                        .arg(QString::fromLatin1(QIRO_LIBZIP_SONAME), QString::fromLocal8Bit(what)),
                                    ZIP_ER_INTERNAL);
        };
        if (!library)
            fail(dlerror());
        LibZipCalls calls{};
        auto resolve = [&](auto& function, const char* name) {
            // dlsym returns void*; the cast gives it the field's own pointer type, and a name the
            // library lacks yields null and raises an Error naming that function.
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            if (!function)
                fail(name);
        };
        resolve(calls.zip_close, "zip_close");
        resolve(calls.zip_discard, "zip_discard");
        resolve(calls.zip_error_code_system, "zip_error_code_system");
        resolve(calls.zip_error_code_zip, "zip_error_code_zip");
        resolve(calls.zip_error_fini, "zip_error_fini");
        resolve(calls.zip_error_init_with_code, "zip_error_init_with_code");
        resolve(calls.zip_error_strerror, "zip_error_strerror");
        resolve(calls.zip_fclose, "zip_fclose");
        resolve(calls.zip_file_add, "zip_file_add");
        resolve(calls.zip_file_get_error, "zip_file_get_error");
        resolve(calls.zip_file_get_external_attributes, "zip_file_get_external_attributes");
        resolve(calls.zip_file_set_mtime, "zip_file_set_mtime");
        resolve(calls.zip_fopen_index, "zip_fopen_index");
        resolve(calls.zip_fread, "zip_fread");
        resolve(calls.zip_get_error, "zip_get_error");
        resolve(calls.zip_get_num_entries, "zip_get_num_entries");
        resolve(calls.zip_open, "zip_open");
        resolve(calls.zip_register_progress_callback_with_state, "zip_register_progress_callback_with_state");
        resolve(calls.zip_set_file_compression, "zip_set_file_compression");
        resolve(calls.zip_source_buffer, "zip_source_buffer");
        resolve(calls.zip_source_file, "zip_source_file");
        resolve(calls.zip_source_free, "zip_source_free");
        resolve(calls.zip_stat_index, "zip_stat_index");
        resolve(calls.zip_stat_init, "zip_stat_init");
        return calls;
    }();
    return loaded;
}

// libzip's text is in the local 8-bit encoding.
QString libzipMessage(zip_error_t* error) {
    return QString::fromLocal8Bit(libzip().zip_error_strerror(error));
}

// Raises the error of a bare libzip error code.
[[noreturn]] void throwCode(int code) {
    // The code is wrapped in a zip_error_t only to get libzip's text for it; the text is copied
    // into message before zip_error_fini releases the error.
    zip_error_t error;
    libzip().zip_error_init_with_code(&error, code);
    const QString message = libzipMessage(&error);
    libzip().zip_error_fini(&error);
    throw ZipArchive::Error(message, code);
}

} // namespace

ZipArchive::Error::Error(const QString& message, int code)
    : std::runtime_error(message.toStdString()), text(message), errorCode(code) {}

// With systemCode 0 (never set) SystemErrorCause has no words of its own, and the message comes
// back unchanged.
QString ZipArchive::Error::cause() const {
    return SystemErrorCause::of(systemCode, text);
}

QString ZipArchive::Error::displayText() const {
    return text + QStringLiteral(" (") + QString::number(errorCode) + QStringLiteral(")");
}

ZipArchive::ZipArchive(zip* handle, const QString& path) : archive(handle), archivePath(path) {}

// The source's handle is nulled, so only this object ever discards it; the held data and the
// progress sink move with the handle.
ZipArchive::ZipArchive(ZipArchive&& other) noexcept
    : archive(other.archive), archivePath(other.archivePath), progressSink(std::move(other.progressSink)),
      heldData(std::move(other.heldData)) {
    other.archive = nullptr;
}

// zip_discard closes the handle without writing anything.
ZipArchive::~ZipArchive() {
    if (archive)
        libzip().zip_discard(archive);
}

ZipArchive ZipArchive::openForReading(const QString& path) {
    return open(path, ZIP_RDONLY | ZIP_CHECKCONS);
}

ZipArchive ZipArchive::create(const QString& path) {
    return open(path, ZIP_CREATE | ZIP_TRUNCATE);
}

ZipArchive ZipArchive::open(const QString& path, int flags) {
    int code = 0;
    // QFile::encodeName gives the path in the file system's encoding; on failure libzip puts its
    // error code in code, which throwCode turns into an Error.
    zip* handle = libzip().zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (!handle)
        throwCode(code);
    return ZipArchive(handle, path);
}

void ZipArchive::fail(const QString& what) const {
    zip_error_t* error = libzip().zip_get_error(archive);
    const int code = libzip().zip_error_code_zip(error);
    const QString message = libzipMessage(error);
    // For fail("a.txt") with libzip's message M the text is "a.txt: M"; an empty what gives M
    // alone.
    Error failure(what.isEmpty() ? message : what + QStringLiteral(": ") + message, code);
    // The system error number, such as that of a failed write, lets cause() say the disk is full
    // instead of giving libzip's bare message.
    failure.setSystemError(libzip().zip_error_code_system(error));
    throw failure;
}

QList<ZipArchive::Entry> ZipArchive::entries() const {
    QList<Entry> result;
    const zip_int64_t count = libzip().zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        libzip().zip_stat_init(&st);
        // ZIP_FL_ENC_RAW keeps the stored name bytes undecoded; any stat field libzip does not
        // mark valid leaves the Entry's zero default.
        if (libzip().zip_stat_index(archive, zip_uint64_t(i), ZIP_FL_ENC_RAW, &st) != 0)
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
        if (libzip().zip_file_get_external_attributes(archive, zip_uint64_t(i), 0, &opsys, &attributes) != 0)
            fail(QString());
        entry.hostSystem = opsys;
        entry.externalAttributes = attributes;
        result << entry;
    }
    return result;
}

bool ZipArchive::readEntry(int index, const std::function<bool(const char*, qint64)>& sink) {
    zip_file_t* file = libzip().zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file)
        fail(QString());
    // Chunks of up to 64 KiB are read into this stack buffer and handed to the sink, which must
    // copy what it keeps before the next read overwrites it.
    char buffer[64 * 1024];
    bool complete = true;
    for (;;) {
        // A negative count is a read error; its message and code are taken from the file's error
        // before zip_fclose frees the file.
        const zip_int64_t n = libzip().zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            zip_error_t* error = libzip().zip_file_get_error(file);
            const int code = libzip().zip_error_code_zip(error);
            const QString message = libzipMessage(error);
            libzip().zip_fclose(file);
            throw Error(message, code);
        }
        if (n == 0)
            break;
        if (!sink(buffer, n)) {
            complete = false;
            break;
        }
    }
    // The result of zip_fclose is raised only after a full read; when the sink stopped early it is
    // not looked at and false is returned.
    const int closed = libzip().zip_fclose(file);
    if (complete && closed != 0)
        throwCode(closed);
    return complete;
}

void ZipArchive::addFile(const QString& filePath, const QString& entryName) {
    // Start 0 and length -1 take the whole file, which libzip reads only when close() writes the
    // archive.
    zip_source_t* source = libzip().zip_source_file(archive, QFile::encodeName(filePath).constData(), 0, -1);
    if (!source)
        fail(QDir::toNativeSeparators(filePath));
    const zip_int64_t index = libzip().zip_file_add(archive, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    // libzip takes ownership of a source only when zip_file_add succeeds, so a failed add frees it
    // here before raising.
    if (index < 0) {
        libzip().zip_source_free(source);
        fail(entryName);
    }
    // After a successful add the source belongs to the archive, so a failure here frees nothing.
    if (libzip().zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0)
        fail(entryName);
}

void ZipArchive::addData(const QByteArray& data, const QString& entryName, bool compress, const QDateTime& modified) {
    // The buffer source is made with freep 0: libzip neither frees the bytes nor reads them before
    // close(), so heldData keeps them alive until then.
    heldData.append(data);
    zip_source_t* source = libzip().zip_source_buffer(archive, heldData.last().constData(), zip_uint64_t(data.size()), 0);
    if (!source)
        fail(entryName);
    const zip_int64_t index = libzip().zip_file_add(archive, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        libzip().zip_source_free(source);
        fail(entryName);
    }
    if (libzip().zip_set_file_compression(archive, zip_uint64_t(index), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 compress ? 9 : 0) != 0)
        fail(entryName);
    // Only a valid modified is set, as seconds since the epoch.
    if (modified.isValid() && libzip().zip_file_set_mtime(archive, zip_uint64_t(index), time_t(modified.toSecsSinceEpoch()), 0) != 0)
        fail(entryName);
}

// The sink appends every chunk and never stops, so the entry is read to its end and its errors
// raise.
QByteArray ZipArchive::readAll(int index) {
    QByteArray data;
    readEntry(index, [&data](const char* chunk, qint64 size) {
        data.append(chunk, size);
        return true;
    });
    return data;
}

void ZipArchive::close(const std::function<void(double)>& progress) {
    progressSink = progress;
    // The lambda captures nothing, so it converts to the plain function pointer libzip takes; this
    // goes in as its state, and 0.01 makes libzip report each change of at least one hundredth.
    if (progressSink)
        libzip().zip_register_progress_callback_with_state(
            archive, 0.01,
            [](zip_t*, double fraction, void* self) {
                auto* me = static_cast<ZipArchive*>(self);
                if (me->progressSink)
                    me->progressSink(fraction);
            },
            nullptr, this);
    if (libzip().zip_close(archive) != 0) {
        // The archive stays open after a failed close; the destructor discards it.
        fail(QString());
    }
    // Only after a successful close is the handle dropped, so the destructor does not discard the
    // written archive; the held data and the sink are then released.
    archive = nullptr;
    progressSink = {};
    heldData.clear();
}
