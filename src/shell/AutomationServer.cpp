#include "shell/AutomationServer.h"

#include "datastore/TDM1.h"
#include "shell/AutomationCall.h"
#include "shell/AutomationRegistration.h"
#include "shell/GenusAdaptor.h"
#include "shell/GenusSkillAdaptor.h"
#include "shell/ServerAdaptor.h"
#include "shell/TGenus.h"
#include "shell/TGenusSkill.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QEvent>
#include <QThread>
#include <cstdio>

QString AutomationServer::closeQuestion() {
    return QStringLiteral("Other programs are still using QIRO's automation objects.  If you close QIRO now, they "
                          "will lose them.  Close QIRO anyway?");
}

std::unique_ptr<AutomationServer> AutomationServer::serve(TDM1* dataModule, TfrmMain* mainWindow,
                                                          bool automationStart) {
    if (!dataModule || !mainWindow || dataModule->DatabaseOpenFailed)
        return nullptr;
    auto server = std::make_unique<AutomationServer>(*dataModule);
    QString error;
    if (!server->publish(QDBusConnection::sessionBus(), error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return nullptr;
    }
    server->serveMainWindow(*mainWindow, automationStart);
    return server;
}

AutomationServer::AutomationServer(TDM1& dataModule) : dm(dataModule) {
    new ServerAdaptor(this);
}

AutomationServer::~AutomationServer() {
    if (mainWindow)
        mainWindow->AutomationObjectsAlive = nullptr;
    if (published) {
        for (const auto& [path, entry] : objects)
            bus.unregisterObject(path);
        bus.unregisterObject(kRootPath);
        bus.unregisterService(AutomationRegistration::serviceName());
    }
    for (auto& [path, entry] : objects)
        dispose(std::move(entry.object));
    objects.clear();
    pathByObject.clear();
    pathsByOwner.clear();
    freeRemoved();
}

bool AutomationServer::publish(const QDBusConnection& connection, QString& error) {
    const QString name = AutomationRegistration::serviceName();
    if (!connection.isConnected()) {
        error = QStringLiteral("No automation: there is no D-Bus session bus (%1).").arg(connection.lastError().message());
        return false;
    }
    QDBusConnection target = connection;
    if (!target.registerObject(kRootPath, this, QDBusConnection::ExportAdaptors)) {
        error = QStringLiteral("No automation: the object %1 cannot be registered on the session bus.").arg(kRootPath);
        return false;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = target.interface()->registerService(
        name, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        target.unregisterObject(kRootPath);
        error = reply.isValid()
                    ? QStringLiteral("No automation: another program owns the name %1 on the session bus.").arg(name)
                    : QStringLiteral("No automation: the name %1 cannot be taken on the session bus (%2).")
                          .arg(name, reply.error().message());
        return false;
    }
    bus = target;
    published = true;
    ownerWatcher = new QDBusServiceWatcher(this);
    ownerWatcher->setConnection(bus);
    ownerWatcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(ownerWatcher, &QDBusServiceWatcher::serviceUnregistered, this, &AutomationServer::freeObjectsOf);
    return true;
}

void AutomationServer::serveMainWindow(TfrmMain& window, bool closeUnused) {
    mainWindow = &window;
    closeWhenUnused = closeUnused;
    window.AutomationObjectsAlive = [this] { return ObjectCount() > 0; };
}

QDBusObjectPath AutomationServer::CreateGenus() {
    return createForCaller([this](const QString& owner) { return addGenus(owner); });
}

QDBusObjectPath AutomationServer::CreateGenusSkill() {
    return createForCaller([this](const QString& owner) { return addGenusSkill(owner, {}, 0); });
}

// While a call runs, the bus library keeps a copy of the called object's node of its object tree, which shares the
// lists of that node's children. An object registered below the root object during a call on the root therefore
// makes the library copy the whole list of its siblings first: a cost growing with every object alive. So an object
// created over the bus is registered once the call has returned, and the reply, with its path, follows the
// registration: the caller can use the object as soon as it has the path.
QDBusObjectPath AutomationServer::createForCaller(const std::function<QString(const QString&)>& create) {
    const bool later = published && calledFromDBus();
    registeringAfterCall = later;
    const QDBusObjectPath path =
        AutomationCall::answer(*this, [&] { return QDBusObjectPath(create(callerOf(*this))); });
    registeringAfterCall = false;
    if (later && !path.path().isEmpty()) {
        setDelayedReply(true);
        registerAfterCall(path.path(), message());
    }
    return path;
}

void AutomationServer::registerAfterCall(const QString& path, const QDBusMessage& call) {
    // The bus thread lets go of its copy before it handles its next event: that event hands the work back here.
    const QPointer<AutomationServer> self(this);
    QMetaObject::invokeMethod(
        bus.interface(),
        [self, path, call] {
            if (AutomationServer* server = self.data())
                QMetaObject::invokeMethod(
                    server, [server, path, call] { server->registerCreated(path, call); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void AutomationServer::registerCreated(const QString& path, const QDBusMessage& call) {
    QObject* created = object(path);
    if (!created)
        return; // freed already: its owner left the bus
    if (!bus.registerObject(path, created, QDBusConnection::ExportAdaptors)) {
        bus.send(call.createErrorReply(AutomationCall::kFailed, registrationFailure(path)));
        remove(path);
        return;
    }
    bus.send(call.createReply(QVariant::fromValue(QDBusObjectPath(path))));
}

QString AutomationServer::registrationFailure(const QString& path) {
    return QStringLiteral("The object %1 cannot be registered on the session bus.").arg(path);
}

void AutomationServer::checkRoomFor(const QString& owner) const {
    const auto held = pathsByOwner.find(owner);
    if (held != pathsByOwner.end() && held->second.size() >= kMaxObjectsPerOwner)
        throw AutomationError(QStringLiteral("A program may hold at most %1 automation objects at a time; release some "
                                             "before creating more.")
                                  .arg(kMaxObjectsPerOwner));
}

QString AutomationServer::addGenus(const QString& owner) {
    checkRoomFor(owner);
    auto genus = std::make_unique<TGenus>(dm, *this);
    new GenusAdaptor(genus.get());
    return add(std::move(genus), QStringLiteral("Genus"), owner);
}

QString AutomationServer::addGenusSkill(const QString& owner, const QString& name, int level) {
    checkRoomFor(owner);
    auto skill = std::make_unique<TGenusSkill>(*this, owner);
    skill->Assign(name, level);
    new GenusSkillAdaptor(skill.get());
    // Its name and level never change: the bus's own thread answers for it, without handing each call over to this
    // thread and back.
    if (published)
        skill->moveToThread(bus.interface()->thread());
    return add(std::move(skill), QStringLiteral("GenusSkill"), owner);
}

QString AutomationServer::add(std::unique_ptr<QObject> object, const QString& kind, const QString& owner) {
    const int number = kind == QLatin1String("Genus") ? ++lastGenus : ++lastGenusSkill;
    const QString path = kRootPath + u'/' + kind + u'/' + QString::number(number);
    if (published && !registeringAfterCall && !bus.registerObject(path, object.get(), QDBusConnection::ExportAdaptors))
        throw AutomationError(registrationFailure(path));
    pathByObject[object.get()] = path;
    pathsByOwner[owner].insert(path);
    objects[path] = Entry{std::move(object), owner};
    watchOwner(owner);
    Q_EMIT objectCountChanged(ObjectCount());
    return path;
}

void AutomationServer::watchOwner(const QString& owner) {
    if (!published || owner.isEmpty() || ownerWatcher->watchedServices().contains(owner))
        return;
    ownerWatcher->addWatchedService(owner);
    // A caller that left before the watch began is never reported: ask once whether it is still there.
    if (!bus.interface()->isServiceRegistered(owner).value())
        QMetaObject::invokeMethod(this, [this, owner] { freeObjectsOf(owner); }, Qt::QueuedConnection);
}

void AutomationServer::freeObjectsOf(const QString& owner) {
    if (ownerWatcher)
        ownerWatcher->removeWatchedService(owner);
    const auto held = pathsByOwner.find(owner);
    if (held == pathsByOwner.end())
        return;
    const QSet<QString> paths = held->second;
    for (const QString& path : paths)
        remove(path);
}

QObject* AutomationServer::object(const QString& path) const {
    const auto found = objects.find(path);
    return found == objects.end() ? nullptr : found->second.object.get();
}

QString AutomationServer::pathOf(const QObject& object) const {
    const auto found = pathByObject.find(&object);
    return found == pathByObject.end() ? QString() : found->second;
}

QString AutomationServer::callerOf(QDBusContext& call) const {
    return call.calledFromDBus() ? call.message().service() : QString();
}

void AutomationServer::release(QObject& object, QDBusContext& call) {
    const QString path = pathOf(object);
    const auto found = objects.find(path);
    if (found == objects.end())
        return;
    if (found->second.owner != callerOf(call)) {
        if (!call.calledFromDBus())
            throw AutomationError(refusal(path));
        call.sendErrorReply(AutomationCall::kAccessDenied, refusal(path));
        return;
    }
    if (call.calledFromDBus()) {
        call.setDelayedReply(true);
        // The path goes before the reply, so no call the caller makes once it has the reply finds the object.
        if (published)
            bus.unregisterObject(path);
        call.connection().send(call.message().createReply());
    }
    remove(path);
}

QString AutomationServer::refusal(const QString& path) {
    return QStringLiteral("The object %1 belongs to another program; only its owner can release it.").arg(path);
}

void AutomationServer::remove(const QString& path) {
    const auto found = objects.find(path);
    if (found == objects.end())
        return;
    if (published)
        bus.unregisterObject(path);
    pathByObject.erase(found->second.object.get());
    const auto held = pathsByOwner.find(found->second.owner);
    if (held != pathsByOwner.end()) {
        held->second.remove(path);
        if (held->second.isEmpty())
            pathsByOwner.erase(held);
    }
    // The object may be the one whose member is running: it goes once control is back in the event loop.
    removed.push_back(std::move(found->second.object));
    objects.erase(found);
    if (removed.size() == 1)
        QMetaObject::invokeMethod(this, &AutomationServer::freeRemoved, Qt::QueuedConnection);
    const int count = ObjectCount();
    Q_EMIT objectCountChanged(count);
    if (count == 0 && closeWhenUnused)
        QMetaObject::invokeMethod(this, &AutomationServer::closeMainWindowWhenFree, Qt::QueuedConnection);
}

void AutomationServer::freeRemoved() {
    for (std::unique_ptr<QObject>& object : removed)
        dispose(std::move(object));
    removed.clear();
}

void AutomationServer::dispose(std::unique_ptr<QObject> object) {
    if (object && object->thread() != QThread::currentThread()) {
        // Its path is gone already: the bus needs no word of its end (which it would wait for on its own thread).
        QObject::disconnect(object.get(), &QObject::destroyed, nullptr, nullptr);
        object.release()->deleteLater();
    }
}

void AutomationServer::closeMainWindowWhenFree() {
    if (!mainWindow || ObjectCount() > 0)
        return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // Closing under a modal window would end the program inside that window's own loop: wait until it is gone.
        if (awaitedModal != modal) {
            awaitedModal = modal;
            modal->installEventFilter(this);
        }
        return;
    }
    mainWindow->close();
}

bool AutomationServer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == awaitedModal && (event->type() == QEvent::Hide || event->type() == QEvent::Close)) {
        watched->removeEventFilter(this);
        awaitedModal = nullptr;
        QMetaObject::invokeMethod(this, &AutomationServer::closeMainWindowWhenFree, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
