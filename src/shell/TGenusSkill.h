#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>

class AutomationServer;

// The automation object of one skill: its name and level, set once by Assign when Genus.Skills makes it; one a client
// creates directly has an empty name and level 0. The AutomationServer owns it and serves it as
// org.qiro.QIRO.GenusSkill. As nothing in it changes once it is served, the server may serve it on the bus's own
// thread; its release then checks the owner there and hands the rest to the server's thread.
class TGenusSkill : public QObject, public QDBusContext {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(int Level READ Level)

public:
    static inline const QString kInterface = QStringLiteral("org.qiro.QIRO.GenusSkill");

    // `owner`: the unique bus name of the connection that created it (empty in process).
    TGenusSkill(AutomationServer& server, const QString& owner);

    void Assign(const QString& name, int level);
    QString Name() const { return name; }
    int Level() const { return level; }
    // The caller gives the object up; only its owner may.
    void Release();

private:
    AutomationServer& server;
    const QString owner;
    QString name;
    int level = 0;
};
