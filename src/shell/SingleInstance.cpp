#include "shell/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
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

SingleInstance::~SingleInstance() {
    // The socket file goes while the lock is still held, so it is never one a new copy has made.
    server.reset();
    lock.reset();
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
    lock = std::make_unique<QLockFile>(lockPath());
    // A lock held by a running process is never taken over, however old it is; one left by a process that has ended
    // is free.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return false;
        qWarning("Cannot create the lock file %s; another copy would not be noticed.", qPrintable(lockPath()));
        return true;
    }
    server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, a socket file left by a copy that crashed is ours to replace.
    QLocalServer::removeServer(serverPath());
    if (server->listen(serverPath()))
        connect(server.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    else
        qWarning("Cannot listen on %s: %s", qPrintable(serverPath()), qPrintable(server->errorString()));
    return true;
}

bool SingleInstance::requestRaise() const {
    QLocalSocket socket;
    socket.connectToServer(serverPath());
    if (!socket.waitForConnected(requestTimeoutMs))
        return false;
    socket.write(raiseRequest);
    const bool written = socket.waitForBytesWritten(requestTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(requestTimeoutMs);
    return written;
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* connection = server->nextPendingConnection()) {
        connect(connection, &QLocalSocket::readyRead, this, [this, connection] { readRequest(connection); });
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        // A connection that has not sent the whole request in time is closed, so that an idle or slow client holds
        // nothing open for long; the timer goes with the connection.
        QTimer::singleShot(requestTimeoutMs, connection, [connection] {
            connection->abort();
            connection->deleteLater();
        });
    }
}

void SingleInstance::readRequest(QLocalSocket* connection) {
    // Looks at no more than the request is long; anything that is not the request ends the connection.
    const QByteArray received = connection->peek(raiseRequest.size());
    if (!raiseRequest.startsWith(received)) {
        connection->abort();
        connection->deleteLater();
        return;
    }
    if (received.size() < raiseRequest.size())
        return;
    connection->read(raiseRequest.size());
    connection->abort();
    connection->deleteLater();
    Q_EMIT raiseRequested();
}
