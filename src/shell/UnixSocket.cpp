#include "shell/UnixSocket.h"

#include <QFile>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

// Connections that may wait to be accepted before further ones are refused.
constexpr int listenBacklog = 50;

// The socket address of path; false when path does not fit into one. A path is never cut short: the shorter path
// would name another file.
bool socketAddress(const QByteArray& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path) || path.contains('\0'))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

QString tooLong(const QByteArray& path) {
    return QStringLiteral("the path is too long for a local socket (%1 bytes, at most %2)")
        .arg(path.size())
        .arg(sizeof(sockaddr_un::sun_path) - 1);
}

} // namespace

UnixSocket::UnixSocket(int descriptor, QString socketFile, QObject* parent)
    : QObject(parent), descriptor(descriptor), socketFile(std::move(socketFile)),
      notifier(new QSocketNotifier(qintptr(descriptor), QSocketNotifier::Read, this)) {
    connect(notifier, &QSocketNotifier::activated, this, &UnixSocket::readable);
}

UnixSocket::~UnixSocket() {
    close();
}

std::unique_ptr<UnixSocket> UnixSocket::listen(const QString& path, QString* error) {
    const QByteArray target = QFile::encodeName(path);
    sockaddr_un address;
    if (!socketAddress(target, address)) {
        *error = tooLong(target);
        return nullptr;
    }
    // The socket is bound in a new folder that only the user can enter, given its permissions there, and only then
    // moved to its path: no one else can connect in between.
    QByteArray privateFolder = target.left(target.lastIndexOf('/') + 1) + ".socket-XXXXXX";
    if (!::mkdtemp(privateFolder.data())) {
        *error = qt_error_string(errno);
        return nullptr;
    }
    const QByteArray bound = privateFolder + "/s";
    if (!socketAddress(bound, address)) {
        *error = tooLong(bound);
        ::rmdir(privateFolder.constData());
        return nullptr;
    }
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0 || ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(bound.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(descriptor, listenBacklog) != 0 ||
        ::rename(bound.constData(), target.constData()) != 0) {
        *error = qt_error_string(errno);
        if (descriptor >= 0)
            ::close(descriptor);
        ::unlink(bound.constData());
        ::rmdir(privateFolder.constData());
        return nullptr;
    }
    ::rmdir(privateFolder.constData());
    return std::unique_ptr<UnixSocket>(new UnixSocket(descriptor, path, nullptr));
}

bool UnixSocket::sendTo(const QString& path, const QByteArray& data, int timeoutMs) {
    sockaddr_un address;
    if (!socketAddress(QFile::encodeName(path), address))
        return false;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    // A blocking socket whose connect (to a listener with a full queue) and send (to one that reads nothing) give up
    // after the timeout.
    const timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    bool sent = ::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) == 0;
    if (sent) {
        int result;
        do
            result = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        while (result != 0 && errno == EINTR);
        sent = result == 0;
    }
    for (qsizetype done = 0; sent && done < data.size();) {
        // A listener that has gone away ends the request with an error, not with SIGPIPE.
        const ssize_t written =
            ::send(descriptor, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
        if (written > 0)
            done += written;
        else if (written == 0 || errno != EINTR)
            sent = false;
    }
    ::close(descriptor);
    return sent;
}

UnixSocket* UnixSocket::accept(QObject* parent) {
    while (descriptor >= 0) {
        const int connection = ::accept4(descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection >= 0)
            return new UnixSocket(connection, QString(), parent);
        // A client that gave up before it was accepted is passed over; anything else (nothing waits) ends the loop.
        if (errno != EINTR && errno != ECONNABORTED)
            break;
    }
    return nullptr;
}

bool UnixSocket::readAvailable(qsizetype maxBytes) {
    while (descriptor >= 0 && receivedBytes.size() < maxBytes) {
        char buffer[256];
        const size_t wanted = size_t(std::min<qsizetype>(qsizetype(sizeof buffer), maxBytes - receivedBytes.size()));
        const ssize_t read = ::recv(descriptor, buffer, wanted, 0);
        if (read > 0)
            receivedBytes.append(buffer, read);
        else if (read < 0 && errno == EINTR)
            continue;
        else
            return read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return descriptor >= 0;
}

void UnixSocket::close() {
    if (descriptor < 0)
        return;
    // The notifier lets go of the descriptor before it is closed.
    notifier->setEnabled(false);
    ::close(descriptor);
    descriptor = -1;
    if (!socketFile.isEmpty())
        QFile::remove(socketFile);
}
