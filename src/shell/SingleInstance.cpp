#include "shell/SingleInstance.h"
#include "shell/UnixSocket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every copy of the program uses these names, so they find each other.
const QString instanceName = QStringLiteral("QIRO-5E2B7C41-9A3D-4F86-B1C0-7D94E3A6F218");
// The one request the running copy answers.
const QByteArray raiseRequest = QByteArrayLiteral("RAISE MAIN WINDOW\n");
constexpr int requestTimeoutMs = 2000;

constexpr QFile::Permissions userOnly =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

QString privateFallbackFolder() {
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    QDir().mkpath(cache);
    const QString folder = QDir::cleanPath(cache) + QStringLiteral("/QIRO-run");
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder, userOnly);
    QFile::setPermissions(folder, userOnly);
    return folder;
}

} // namespace

SingleInstance::SingleInstance(const QString& runtimeFolder, QObject* parent)
    : QObject(parent), folder(QDir::cleanPath(runtimeFolder)) {}

SingleInstance::~SingleInstance() {
    // The socket file goes while the lock is still held, so it is never one a new copy has made.
    server.reset();
    releaseLock();
}

QString SingleInstance::defaultRuntimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return QDir::cleanPath(runtime);
    return privateFallbackFolder();
}

QString SingleInstance::lockPath() const {
    return folder + u'/' + instanceName + QStringLiteral(".lock");
}

QString SingleInstance::serverPath() const {
    return folder + u'/' + instanceName;
}

bool SingleInstance::acquire() {
    switch (takeLock()) {
    case LockResult::HeldElsewhere:
        return false;
    case LockResult::Unusable:
        qWarning("Cannot create the lock file %s; another copy would not be noticed.", qPrintable(lockPath()));
        return true;
    case LockResult::Taken:
        break;
    }
    // Holding the lock, a socket file left by a copy that crashed is ours to replace.
    QString error;
    server = UnixSocket::listen(serverPath(), &error);
    if (server)
        connect(server.get(), &UnixSocket::readable, this, &SingleInstance::acceptConnections);
    else
        qWarning("Cannot listen on %s: %s", qPrintable(serverPath()), qPrintable(error));
    return true;
}

// The lock is an exclusive lock on the lock file, taken without waiting. The system releases it when the process ends,
// however it ends, so a file left by a copy that crashed is free again; what the file holds means nothing, and nothing
// of it needs to reach the disk. A copy that opened the file just before the copy holding it removed it would lock a
// file no longer there: the lock counts only while the path still names the locked file.
SingleInstance::LockResult SingleInstance::takeLock() {
    const QByteArray path = QFile::encodeName(lockPath());
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor < 0)
            return LockResult::Unusable;
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(descriptor);
            return held ? LockResult::HeldElsewhere : LockResult::Unusable;
        }
        struct stat locked {};
        struct stat named {};
        if (::fstat(descriptor, &locked) == 0 && ::stat(path.constData(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            lockDescriptor = descriptor;
            return LockResult::Taken;
        }
        ::close(descriptor);
    }
    return LockResult::Unusable;
}

void SingleInstance::releaseLock() {
    if (lockDescriptor < 0)
        return;
    // Removed while still locked: a copy that opened it meanwhile finds its path gone (see takeLock) and makes another.
    ::unlink(QFile::encodeName(lockPath()).constData());
    ::close(lockDescriptor);
    lockDescriptor = -1;
}

bool SingleInstance::requestRaise() const {
    return UnixSocket::sendTo(serverPath(), raiseRequest, requestTimeoutMs);
}

void SingleInstance::acceptConnections() {
    while (UnixSocket* connection = server->accept(this)) {
        connect(connection, &UnixSocket::readable, this, [this, connection] { readRequest(connection); });
        // A connection that has not sent the whole request in time is closed, so that an idle or slow client holds
        // nothing open for long; the timer goes with the connection.
        QTimer::singleShot(requestTimeoutMs, connection, [connection] {
            connection->close();
            connection->deleteLater();
        });
    }
}

void SingleInstance::readRequest(UnixSocket* connection) {
    // Reads no more than the request is long; anything that is not the request, or its end before the whole request,
    // ends the connection.
    const bool open = connection->readAvailable(raiseRequest.size());
    const bool complete = connection->received() == raiseRequest;
    if (complete || !open || !raiseRequest.startsWith(connection->received())) {
        connection->close();
        connection->deleteLater();
    }
    if (complete)
        Q_EMIT raiseRequested();
}
