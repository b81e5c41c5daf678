#include "shell/SingleInstance.h"
#include "shell/UnixSocket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTimer>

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

SingleInstance::~SingleInstance() = default;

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
    lock = std::make_unique<QLockFile>(lockPath());
    // A lock held by a live process is never taken over, however old it is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return false;
        qWarning("Cannot create the lock file %s; another copy would not be noticed.", qPrintable(lockPath()));
        return true;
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
