#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// Keeps a user from running two copies at once. The running copy holds a lock file in the user's runtime folder and
// listens there on a local socket (user access only) for one fixed request: raise the main window. A second copy
// fails to take the lock, sends that request and ends. A connection that sends anything else, or not the whole
// request within two seconds, is closed.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The lock and the socket live in runtimeFolder (an existing folder private to the user).
    explicit SingleInstance(const QString& runtimeFolder = defaultRuntimeFolder(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock without waiting and starts serving raise requests. False when another copy holds the lock. When
    // the lock cannot be taken for another reason (the folder is not writable) the program runs unguarded rather than
    // not at all: true.
    bool acquire();

    // Asks the running copy to raise its main window; true when the request was delivered.
    bool requestRaise() const;

    QString lockPath() const;
    QString serverPath() const;

    // $XDG_RUNTIME_DIR when it names an existing folder; otherwise a folder of the user's own, created with access for
    // the user only: $XDG_CACHE_HOME (or ~/.cache) + "/QIRO-run".
    static QString defaultRuntimeFolder();

Q_SIGNALS:
    // The running copy received the request of a second copy.
    void raiseRequested();

private:
    void acceptConnections();
    void readRequest(QLocalSocket* connection);

    QString folder;
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<QLocalServer> server;
};
