#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

// A Unix-domain stream socket: one listening at a socket file, or the running side of a connection it accepted. The
// descriptor is non-blocking and closed on exec, and it is closed with the object; a listening socket removes its
// socket file as it closes. Made for the small local requests between copies of the program, without a network
// library.
class UnixSocket : public QObject {
    Q_OBJECT
public:
    ~UnixSocket() override;

    // A socket listening at path. The socket file is readable and writable by the user only from the moment it
    // appears at path, and it replaces any file there. Null when it cannot listen (a path too long for a socket
    // address among the reasons), with the reason in *error.
    static std::unique_ptr<UnixSocket> listen(const QString& path, QString* error);

    // Connects to the socket at path, sends data and closes the connection; connecting and sending each wait at most
    // timeoutMs. True when all of data was handed to the connection.
    static bool sendTo(const QString& path, const QByteArray& data, int timeoutMs);

    // On a listening socket: the next connection waiting, owned by parent; null when none waits.
    UnixSocket* accept(QObject* parent);

    // On a connection: adds to received() what has arrived, until received() holds maxBytes. False once the other
    // side has closed the connection (or it failed); what arrived before that is in received().
    bool readAvailable(qsizetype maxBytes);
    const QByteArray& received() const { return receivedBytes; }

    // Closes the descriptor now (the other side sees the connection end); the object stays until deleted.
    void close();

Q_SIGNALS:
    // A connection waits to be accepted, or data or the end of the connection can be read.
    void readable();

private:
    UnixSocket(int descriptor, QString socketFile, QObject* parent);

    int descriptor;
    QString socketFile; // the listening socket's file, removed on close
    QSocketNotifier* notifier;
    QByteArray receivedBytes;
};
