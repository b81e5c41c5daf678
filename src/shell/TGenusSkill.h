#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>

class AutomationServer;

// The automation object of one skill: its name and level, set once by Assign when Genus.Skills makes it; one a client
// creates directly has an empty name and level 0. The AutomationServer owns it and serves it as
// org.qiro.QIRO.GenusSkill.
class TGenusSkill : public QObject, public QDBusContext {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(int Level READ Level)

public:
    static inline const QString kInterface = QStringLiteral("org.qiro.QIRO.GenusSkill");

    explicit TGenusSkill(AutomationServer& server);

    void Assign(const QString& name, int level);
    QString Name() const { return name; }
    int Level() const { return level; }
    // The caller gives the object up; only its owner may.
    void Release();

private:
    AutomationServer& server;
    QString name;
    int level = 0;
};
