#pragma once

#include <QString>
#include <QStringList>

class TAbility;
class TDM1;
class TPC;

// Checks a character's skill or advantage against the prerequisite text of its catalog entry and fulfils what is
// missing: it adds or raises skills and advantages, warns about attributes that are too low, and asks the user
// through the services when the text offers a choice (one group of several, or candidates of a pick item).
class PreRequisites {
public:
    static constexpr int kSkill = 0;
    static constexpr int kAdvDisad = 1;

    explicit PreRequisites(TPC& character);

    // Checks the entry once (nothing when its IgnorePreRequisites or PreReqsChecked is set) and marks it checked.
    // The warnings of one check (attributes too low, levels no entry can hold) come in one message at its end; a
    // level or attribute value outside what the character can store is not applied.
    // `kind` is kSkill or kAdvDisad; any other raises std::invalid_argument with the text "Unknown ability type in
    // TAbilities.CheckPreReq.  Contact company.".
    void Check(TAbility& entry, int kind);

private:
    struct Candidate;

    // Whether every item of a group holds; each is tested (and with `fulfil` fulfilled), also after one failed.
    bool groupHolds(const QStringList& items, bool fulfil);
    bool itemHolds(const QString& item, bool fulfil);
    // An entry of the skills (skill true) or advantages: present and at least at the level (any level with
    // `anyLevel`). With `fulfil`, a missing entry is added and a low one raised.
    bool entryHolds(bool skill, const QString& name, int level, bool anyLevel, bool fulfil);
    bool attributeHolds(const QString& attribute, int value, bool fulfil);
    bool pickHolds(const QString& item, bool fulfil);
    QList<Candidate> candidatesOf(const QString& piece) const;
    bool candidateMet(const Candidate& candidate) const;
    void fulfilCandidate(const Candidate& candidate);
    int catalogCode(bool skill, const QString& name) const;
    qint16* attribute(const QString& name) const;
    // Whether the entry can hold a level asked of the named entry; otherwise the bad rule text is noted as a warning.
    bool levelStorable(const QString& name, int level);
    // "Skill" or "Adv./Disad.", as the warnings name the checked entry.
    QString kindName() const;
    // The warnings of the fulfilled check, in one message.
    void showWarnings();

    TPC& pc;
    TDM1& dm;
    int kind = kSkill;
    QString entryName;
    QStringList warnings; // gathered while a check fulfils its items
};
