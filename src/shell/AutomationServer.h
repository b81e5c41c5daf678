#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QDBusMessage;
class QDBusServiceWatcher;
class TDM1;
class TfrmMain;

// The automation service on the user's session bus: the name org.qiro.QIRO with the root object /org/qiro/QIRO
// (interface org.qiro.QIRO.Server), through which other programs create Genus and GenusSkill objects
// (/org/qiro/QIRO/Genus/<n>, /org/qiro/QIRO/GenusSkill/<n>; no n is used twice in a run).
//
// Every object belongs to the unique bus name of the connection that created it: only that connection may release
// it, and the objects of a connection that leaves the bus are freed. One connection holds at most kMaxObjectsPerOwner
// objects at a time; a call that would create one more fails with an error reply. Objects are found by path, by
// object and by owner in constant time, however many live. The server owns the objects and frees them,
// before the data module, when it goes. While objects live, closing the main window first asks the user; after an
// automation start the main window closes the normal way once the last object is gone (after any open modal window).
class AutomationServer : public QObject, public QDBusContext {
    Q_OBJECT

public:
    static inline const QString kRootPath = QStringLiteral("/org/qiro/QIRO");
    static inline const QString kInterface = QStringLiteral("org.qiro.QIRO.Server");
    static constexpr int kMaxObjectsPerOwner = 10000;

    // The question asked when the main window closes while objects live.
    static QString closeQuestion();

    // The program's service, once the start has made the data module and the main window: registered on the session
    // bus and serving the main window. Nothing (and one line on the error output saying why) when there is no session
    // bus or the name is taken; nothing after a database error.
    static std::unique_ptr<AutomationServer> serve(TDM1* dataModule, TfrmMain* mainWindow, bool automationStart);

    explicit AutomationServer(TDM1& dataModule);
    // Frees every object.
    ~AutomationServer() override;
    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;

    // Registers the root object, then takes the service name (never queued, never replacing its owner). False, with
    // nothing left registered and the reason in `error`, when the connection is not there or the name is taken.
    bool publish(const QDBusConnection& connection, QString& error);

    // While objects live, closing the window first asks closeQuestion(); with closeWhenUnused (an automation start)
    // the window is closed once the number of objects falls to none and no modal window is open.
    void serveMainWindow(TfrmMain& window, bool closeWhenUnused);

    // The members of org.qiro.QIRO.Server: a new object owned by the caller.
    QDBusObjectPath CreateGenus();
    QDBusObjectPath CreateGenusSkill();

    // The objects, for the objects themselves and in-process callers. The owner is a unique bus name (empty in
    // process); the result is the object's path.
    QString addGenus(const QString& owner);
    QString addGenusSkill(const QString& owner, const QString& name, int level);
    int ObjectCount() const { return int(objects.size()); }
    QObject* object(const QString& path) const;
    QString pathOf(const QObject& object) const;
    // The caller's release of an object: refused unless the caller owns it; otherwise the reply is sent, the path
    // unregistered and the object freed once the call has returned.
    void release(QObject& object, QDBusContext& call);
    // The refusal of a release by a caller that does not own the object.
    static QString refusal(const QString& path);
    // Unregisters the path and frees its object once control is back in the event loop (an object served on the
    // bus's thread is freed there).
    void remove(const QString& path);

Q_SIGNALS:
    // The number of live objects changed.
    void objectCountChanged(int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        std::unique_ptr<QObject> object;
        QString owner;
    };

    // Raises an AutomationError when the owner holds kMaxObjectsPerOwner objects already.
    void checkRoomFor(const QString& owner) const;
    QString add(std::unique_ptr<QObject> object, const QString& kind, const QString& owner);
    // A new object for the caller of CreateGenus or CreateGenusSkill; over the bus, registered and answered with its
    // path once the call has returned.
    QDBusObjectPath createForCaller(const std::function<QString(const QString&)>& create);
    void registerAfterCall(const QString& path, const QDBusMessage& call);
    void registerCreated(const QString& path, const QDBusMessage& call);
    static QString registrationFailure(const QString& path);
    void watchOwner(const QString& owner);
    void freeObjectsOf(const QString& owner);
    void freeRemoved();
    // Frees an object on its own thread.
    static void dispose(std::unique_ptr<QObject> object);
    void closeMainWindowWhenFree();
    QString callerOf(QDBusContext& call) const;

    TDM1& dm;
    QDBusConnection bus{QString()};
    bool published = false;
    bool registeringAfterCall = false; // add() leaves the registration to registerCreated
    QDBusServiceWatcher* ownerWatcher = nullptr;
    std::unordered_map<QString, Entry> objects;
    std::unordered_map<const QObject*, QString> pathByObject;
    std::unordered_map<QString, QSet<QString>> pathsByOwner;
    std::vector<std::unique_ptr<QObject>> removed;
    int lastGenus = 0;
    int lastGenusSkill = 0;
    QPointer<TfrmMain> mainWindow;
    bool closeWhenUnused = false;
    QPointer<QWidget> awaitedModal;
};
