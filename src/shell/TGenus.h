#pragma once

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <memory>

class AutomationServer;
class TDM1;
class TPC;

// The automation object through which another program finds a stored character by name, loads it into a character
// of its own (PC, independent of the main window's) and reads its name, player, race code and skills. It reaches the
// database only through the data module, writes nothing and moves none of the data module's cursors. The
// AutomationServer owns it and serves it as org.qiro.QIRO.Genus.
//
// A member that fails (a database error, an index outside the skills, the tables closed) answers a D-Bus caller with
// the error org.qiro.QIRO.Error.Failed; called in process it raises an AutomationError. The object stays usable.
class TGenus : public QObject, public QDBusContext {
    Q_OBJECT
    Q_PROPERTY(QString PlayerName READ PlayerName)
    Q_PROPERTY(QString GenusName READ GenusName)
    Q_PROPERTY(int SkillCount READ SkillCount)

public:
    static inline const QString kInterface = QStringLiteral("org.qiro.QIRO.Genus");

    TGenus(TDM1& dataModule, AutomationServer& server);
    ~TGenus() override;
    TGenus(const TGenus&) = delete;
    TGenus& operator=(const TGenus&) = delete;

    // The code of the stored character, race or template of that name, every letter compared without case; the
    // lowest code among rows of one name; -1 when there is none.
    int FindID(const QString& GenusName);
    // The loaded character's race code; -1 for none and before a load.
    int FindRaceID();
    // Loads the character of that code into PC; a code not stored leaves PC empty. Over D-Bus the properties
    // PlayerName, GenusName and SkillCount are announced as changed (before the reply).
    void Load(int ID);
    // A new GenusSkill object, owned by the caller, with the catalog name (empty when the catalog has no such skill)
    // and the level of the loaded character's skill at that position (from 0, in list order).
    QDBusObjectPath Skills(int index);
    // The caller gives the object up; only its owner may.
    void Release();

    // The loaded character's player name and name (empty before a load) and its number of skills.
    QString PlayerName() const;
    QString GenusName() const;
    int SkillCount() const;

    TPC& PC() const { return *pc; }

private:
    // Raises an AutomationError while the data module's character tables are closed.
    void requireOpenTables() const;
    void announceLoaded();

    TDM1& dm;
    AutomationServer& server;
    std::unique_ptr<TPC> pc;
};
