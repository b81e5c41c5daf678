/*
 * Implements the Genus automation object; each member runs its work through AutomationCall::answer
 * with this object as context. FindID reads through the data module's database, while Load fills
 * the object's own TPC and afterwards announces the changed properties to a D-Bus caller. Skills
 * asks the server for a new GenusSkill object owned by the caller, named from the skill catalog.
 */
#include "shell/TGenus.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/TSkill.h"
#include "datastore/sql/TableCursor.h"
#include "model/GenusRows.h"
#include "model/TAbility.h"
#include "model/TPC.h"
#include "shell/AutomationCall.h"
#include "shell/AutomationServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

TGenus::TGenus(TDM1& dataModule, AutomationServer& server)
    : dm(dataModule), server(server), pc(std::make_unique<TPC>(dataModule)) {}

TGenus::~TGenus() = default;

void TGenus::requireOpenTables() const {
    // A missing cursor and one not open both count as closed; FindID and Load check this before
    // reading, so the caller gets the retry message instead of a database error.
    if (!dm.workPCinfo || !dm.workPCinfo->isOpen())
        throw AutomationError(QStringLiteral("The character tables are closed; try again in a moment."));
}

int TGenus::FindID(const QString& GenusName) {
    return AutomationCall::answer(*this, [&] {
        requireOpenTables();
        return GenusRows::FindCode(dm.dbQIRO(), GenusName);
    });
}

int TGenus::FindRaceID() {
    return AutomationCall::answer(*this, [&] { return pc->RaceCode; });
}

void TGenus::Load(int ID) {
    AutomationCall::answer(*this, [&] {
        requireOpenTables();
        pc->Load(ID);
    });
    // A failed load may have cleared the character part-way; the client learns the values it now has.
    announceLoaded();
}

QDBusObjectPath TGenus::Skills(int index) {
    return AutomationCall::answer(*this, [&] {
        const int count = pc->Skills.Count();
        // The empty case is told apart so the message never shows the range 0 to -1.
        if (count == 0)
            throw AutomationError(QStringLiteral("Skill %1 does not exist: the character has no skills.").arg(index));
        if (index < 0 || index >= count)
            throw AutomationError(QStringLiteral("Skill %1 does not exist: the skills are numbered 0 to %2.")
                                      .arg(index)
                                      .arg(count - 1));
        const TAbility& entry = *pc->Skills.Items(index);
        const QString name = dm.GetSkill(entry.Code)->Name;
        // A D-Bus caller's unique name becomes the new object's owner, so only that connection can
        // release it; an in-process call passes an empty owner.
        return QDBusObjectPath(server.addGenusSkill(calledFromDBus() ? message().service() : QString(), name,
                                                    entry.Level));
    });
}

void TGenus::Release() {
    server.release(*this, *this);
}

QString TGenus::PlayerName() const {
    return pc->PlayerName;
}

QString TGenus::GenusName() const {
    return pc->Name;
}

int TGenus::SkillCount() const {
    return pc->Skills.Count();
}

void TGenus::announceLoaded() {
    // In process there is no message to answer and no bus to signal on, so nothing is sent.
    if (!calledFromDBus())
        return;
    const QString path = server.pathOf(*this);
    // With no path from the server there is no object to emit the signal from, so nothing is
    // announced.
    if (path.isEmpty())
        return;
    QDBusMessage changed = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("PropertiesChanged"));
    const QVariantMap values{{QStringLiteral("PlayerName"), PlayerName()},
                             {QStringLiteral("GenusName"), GenusName()},
                             {QStringLiteral("SkillCount"), SkillCount()}};
    // The standard PropertiesChanged arguments: the interface, the changed values, and an empty
    // list of properties invalidated without a value.
    changed << kInterface << values << QStringList();
    connection().send(changed);
}
