#include "shell/TGenusSkill.h"

#include "shell/AutomationCall.h"
#include "shell/AutomationServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QThread>

TGenusSkill::TGenusSkill(AutomationServer& server, const QString& owner) : server(server), owner(owner) {}

void TGenusSkill::Assign(const QString& name, int level) {
    this->name = name;
    this->level = level;
}

void TGenusSkill::Release() {
    if (thread() == server.thread()) {
        server.release(*this, *this);
        return;
    }
    // Served on the bus's thread: the owner is checked here and the path goes before the reply, so no later call
    // finds the object; the server forgets and frees it on its own thread.
    const QString path = message().path();
    if (message().service() != owner) {
        sendErrorReply(AutomationCall::kAccessDenied, AutomationServer::refusal(path));
        return;
    }
    setDelayedReply(true);
    QDBusConnection bus = connection();
    bus.unregisterObject(path);
    bus.send(message().createReply());
    QMetaObject::invokeMethod(&server, [server = &server, path] { server->remove(path); }, Qt::QueuedConnection);
}
