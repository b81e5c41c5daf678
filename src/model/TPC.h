#pragma once

#include "datastore/catalog/PossessionRecord.h"
#include "model/ModelPreferences.h"
#include "model/TPCAdvDisads.h"
#include "model/TPCQuirks.h"
#include "model/TPCSkills.h"
#include "model/TPossessions.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class TDM1;
class TAbility;
class ModifierGivers;
class TSkill;
struct SkillCostAdjustment;
struct SplitST;

// One character, race or template in memory: its header fields, attributes, points, money, the four owned lists,
// the template's pick and group lines, its user values, the race it is built on, and the events by which it reports
// to the main window and the pages. It is read from and written to the character tables of the data module's
// setting, every statement keyed by its Code; it moves none of the data module's cursors.
class TPC {
public:
    // An event or page callback receives the character.
    using Event = std::function<void(TPC&)>;

    // An edit a page keeps of the character's own row outside the model (the story and notes texts): whether one is
    // pending, writing it and dropping it. Save runs the writing inside its transaction, once the row exists (Code is
    // set), and drops the edit once the transaction has committed; a failed save leaves it pending. Clear drops it.
    struct PendingPageEdit {
        std::function<bool()> IsPending;
        Event Post;
        std::function<void()> Discard;
    };

    TPC(TDM1& dataModule, const ModelPreferences& preferences = {});
    ~TPC();
    TPC(const TPC&) = delete;
    TPC& operator=(const TPC&) = delete;

    // ---- Header (Clear gives the defaults written here).
    int Code = -1; // code of the character's row; -1 until first saved
    QString Name;
    QString PlayerName;
    QString Description;
    QString GameName;
    QDateTime DateCreated;  // now
    QDateTime LastModified; // now
    bool UseAsTemplate = false;
    bool UseAsRace = false;
    int RaceCode = -1; // code of the race's row; -1 for none
    bool UseEnhancedST = false;
    qint16 SocietyLiteracy = 2;
    qint32 PointTotal = 100;
    qint16 ST = 10;
    qint16 DX = 10;
    qint16 IQ = 10;
    qint16 HT = 10;
    bool UseInPlay = false;
    qint16 InPlayST = 10;
    qint16 InPlayDX = 10;
    qint16 InPlayIQ = 10;
    qint16 InPlayHT = 10;
    qint16 OriginalST = 10;
    qint16 OriginalDX = 10;
    qint16 OriginalIQ = 10;
    qint16 OriginalHT = 10;
    qint16 OriginalPointTotal = 100;
    float OriginalSkillsCost = 0;
    float OriginalADCost = 0;
    float CustomSTcost = 0;
    float CustomDXcost = 0;
    float CustomIQcost = 0;
    float CustomHTcost = 0;
    bool HasCustomSTcost = false;
    bool HasCustomDXcost = false;
    bool HasCustomIQcost = false;
    bool HasCustomHTcost = false;
    float UnspentPoints = 100;
    float TotalCost = 0; // last total of the cost run; not reset by Clear
    double Money = 1000; // currency, four decimals
    qint16 TechLevel = 7;

    // ---- The owned lists.
    TPCAdvDisads AdvDisads;
    TPCSkills Skills;
    TPossessions Possessions;
    TPCQuirks Quirks;
    QStringList TemplatePicks;  // the template's pick lines
    QStringList TemplateGroups; // the template's group lines: name=members
    QStringList UserValues;     // name=value lines

    // ---- Events; each is called only when set. Clear keeps them.
    Event OnChange;       // after every SetModified and at the end of every Save
    Event OnListsChanged; // entries were added or removed by the model itself (a race loaded or removed, ...)
    Event OnInserted;     // a Save stored a new character
    Event OnSaved;        // a Save wrote the character

    // ---- Working values of the cost and derived-value rules.
    QString ParrySkill;           // skill of the last Parry; not reset by Clear
    bool Annotate = false;        // cost and value operations append explanation lines to Breakdown
    QStringList Breakdown;        // the annotated cost breakdown; not reset by Clear
    PossessionRecord ParryWeapon; // catalog record of the weapon last examined by Parry
    float SkillsCostCache = -1;   // cached total skill cost; -1 when invalid

    // ---- Life cycle.
    // Every field back to its default: lists, template lines and user values emptied, the race freed, Modified,
    // Annotate false, SkillsCostCache -1. Events, page callbacks and preferences stay.
    void Clear();
    bool Modified() const { return modified; }
    // Modified := value, then OnChange (also when the value did not change).
    void SetModified(bool value);
    // A modified character is saved: at once with AutoSave, otherwise when the user answers Yes to "Changes have
    // been made.  Do you want to save them?".
    void SaveIfModified();
    // SaveIfModified, then Clear.
    void Reset();
    // Loads the character, race or template stored under the code (after SaveIfModified), and its race without
    // applying it again. Everything is read into a fresh character first and taken over only once every row was
    // read: a database error passes to the caller and leaves this character as it was. False, leaving the character
    // cleared, when no row has the code. Stored values that do not read as their fields' kinds take their defaults;
    // they are named in one warning and the character is left modified, so the user sees the change before saving.
    bool Load(int code);
    // Writes the character when it is modified (or a page edit is pending): the header row, the rows of the four
    // lists (each list first rebuilt by its page callback) and, for a template, its template-info row, in one
    // transaction. A new character gets its Code and is loaded again from what was written. On a database error
    // everything stored stays as it was, Modified stays set, Code keeps its previous value and the error passes to
    // the caller. OnChange fires at the end in every case.
    void Save();
    // True while Load runs.
    bool Loading() const { return loading; }

    // The callbacks Save runs before writing each list (the list pages rebuild the lists from their grids there).
    void SetSkillsPageCallback(Event callback) { skillsPageCallback = std::move(callback); }
    void SetADsPageCallback(Event callback) { adsPageCallback = std::move(callback); }
    void SetQuirksPageCallback(Event callback) { quirksPageCallback = std::move(callback); }
    void SetEquipPageCallback(Event callback) { equipPageCallback = std::move(callback); }
    void SetPendingPageEdit(PendingPageEdit edit) { pendingPageEdit = std::move(edit); }

    // ---- The race.
    // The loaded race, or nullptr.
    TPC* Race() const { return race.get(); }
    // Loads the race of RaceCode into Race (nothing for -1), applies it unless the character is loading, and fires
    // OnListsChanged. A race that is the character itself, or one of the characters this one is the race of, is not
    // loaded again, so a cycle of races ends.
    void LoadRace();

    // ---- Costs of advantages, disadvantages and quirks, and the cost total (AdvDisadCosts, CostTotal).
    qint32 AdvDisadCost(int index);
    void AdvDisadQuirkCosts(qint32& advantages, qint32& disadvantages, qint32& quirks);
    // Every cost again: TotalCost := the four attribute costs + the skills + the three sections. With Annotate set,
    // Breakdown is emptied first and receives the blocks "Attributes", "Skills" and "Advantages/Disadvantages/Quirks".
    void Recalculate();
    // Recalculate, then TotalCost.
    float GetTotalCost();

    // ---- Preferences the rules read; a race shares its character's. Setting them drops the skill cost cache.
    const ModelPreferences& Preferences() const { return preferences; }
    void SetPreferences(const ModelPreferences& value);

    // The data module whose catalog the character is costed against.
    TDM1& DataModule() const { return dm; }

    // ---- Cost, default and modifier rules; each delegates to its rule class (AttributeCostRules, SkillCostRules,
    // SkillDefaultRules, SkillModifierRules, SkillLevelRules), which says more.
    void AttributeCosts(float& stCost, float& dxCost, float& iqCost, float& htCost, bool forOriginal);
    int AttributeBonus(const QString& attributeName, int value);
    bool FindSplitST(SplitST& split) const;
    float SkillCost(int index);
    float SkillsCost();
    // UnspentPoints := UnspentPoints - points.
    void SpendPoints(float points);
    int BestDefault(int index, bool maneuver, const TSkill& catalogSkill);
    int SkillModifierLevel(int index, int level, SkillCostAdjustment& adjustment);
    qint16 Modifier(const QString& name);
    void BuySkillWithPoints(int index, float points);
    void RaiseSkillToCost(int index, float points);
    void SetMinimumSkillLevel(int index);
    void SkillDefaultOrder(QList<int>& order, int startIndex);

    // ---- Prerequisites, races, in-play mode, template groups and user values; each delegates to its rule class
    // (PreRequisites, RaceRules, InPlay, TemplateGroupRules, CharacterUserValues), which says more.
    // Checks the prerequisites of an entry (kind 0: a skill of Skills, 1: an advantage of AdvDisads) once and
    // fulfils what is missing, asking through the services; the cost runs call it for every entry.
    void CheckPreReq(TAbilities& list, TAbility& entry, int kind);
    // Nothing for the current race's code; otherwise RemoveRace, the old race freed, RaceCode := code, LoadRace.
    // Setting, applying and removing a race drop the skill cost cache and mark the character modified.
    void SetRace(int code);
    void ApplyRace();
    void RemoveRace();
    QString RaceSummary() const;
    // Switching on takes the in-play snapshot of attributes, points and costs; then UseInPlay := on.
    void SetInPlay(bool on);
    bool IsInTemplateGroup(const QString& code, const QString& description, const QString& groupValue,
                           int& position) const;
    bool TemplateGroupOf(const QString& code, const QString& description, QString& groupName);
    void AddToTemplateGroup(const QString& groupName, const QString& code, const QString& description);
    void RemoveFromTemplateGroup(const QString& groupName, const QString& code, const QString& description);
    void UpdateTemplateGroups();
    void CreateTemplateInfo();
    QStringList UserValueList();
    QString UserValue(const QString& name);

    // ---- Derived values (DerivedValues, ActiveDefences, Encumbrance, ArmourProtection, CharacterFormula). A user
    // value of a value's name overrides it; with Annotate each adds its line to Breakdown.
    float Speed();
    int Move();
    qint16 Dodge();
    int Swim();
    float Fatigue();
    int Will();
    int HitPoints();
    int Hearing();
    int Vision();
    int Smelling();
    int Tasting();
    int Perception();
    int Block();
    int Parry();
    int ParryWithWeapon(int possessionIndex, bool keep); // -1: without weapon
    QString ParrySkillName();
    QString ThrustDamage();
    QString SwingDamage();
    QString CrushDamage();
    QString Kick();
    double EvaluateFormula(const QString& text);
    std::array<qint16, 5> EncumbranceThresholds();
    int EncumbranceLevel();
    // Per location group: (1) head and face, (2) body, (3) arms, (4) legs, (5) hands, (6) feet.
    std::array<int, 6> ArmourPD();
    std::array<int, 6> ArmourPDvsImpaling();
    std::array<int, 6> ArmourDR();
    std::array<int, 6> ArmourDRvsImpaling();
    QString ShieldText();
    bool HasShield();
    QString SkillLevelText(const TAbility& entry, const TSkill& skill, bool brackets);
    QString AttributeText(const QString& text);

    // ---- Catalog records of possessions, as the derived values above read them.
    // The record of the possession code; false, the record emptied, when the catalog has none (never a message).
    // While held, the records of the codes that were in the list at HoldCatalogPossessions come from memory.
    bool CatalogPossession(int code, PossessionRecord& record) const;
    // The same record without a copy: the held one, or else the one read into `scratch`; null when the catalog has
    // none.
    const PossessionRecord* CatalogPossessionRecord(int code, PossessionRecord& scratch) const;
    // The catalog weight of each possession of the codes that the catalog holds; from the held records while every
    // code asked is held.
    QHash<int, double> CatalogPossessionWeights(const QSet<int>& codes) const;
    // Reads the record of every possession in the list once and keeps them until ReleaseCatalogPossessions (or
    // the next hold). A run that reads every value of the character many times (a printed sheet) holds them; nothing
    // may edit the catalog's possessions while they are held.
    void HoldCatalogPossessions();
    void ReleaseCatalogPossessions();
    bool CatalogPossessionsHeld() const { return heldPossessions != nullptr; }

    // ---- The entries that give modifiers, held by a run that costs every skill (see ModifierGivers); nullptr when
    // none is held. The holder sets them and sets nullptr again when it ends.
    ModifierGivers* HeldModifierGivers() const { return heldModifierGivers; }
    void HoldModifierGivers(ModifierGivers* givers) { heldModifierGivers = givers; }

private:
    void fireEvent(const Event& event);
    // A race was applied, removed or set: the skill cost cache is dropped and, unless loading, the character is
    // modified.
    void raceChanged();
    void runCallback(const Event& callback);
    bool pageEditPending() const;
    void saveRows();
    // Reads the rows of the code into this (cleared) character; false when there is none. The warning text of
    // values that did not read goes to badValues.
    bool readRows(int code, QString& badValues);
    // Takes over the record, lists and race of the other character; events, callbacks, preferences and the chain of
    // race owners stay.
    void takeOver(TPC& other);
    // Writes every row in one transaction; true when the header row was inserted.
    bool writeRows();

    TDM1& dm;
    ModelPreferences preferences;
    bool modified = false;
    bool loading = false;
    std::unique_ptr<TPC> race;
    struct HeldPossessions;
    std::unique_ptr<const HeldPossessions> heldPossessions;
    ModifierGivers* heldModifierGivers = nullptr;
    // Codes of the characters this one is (through races) the race of, outermost first.
    QList<int> ownerCodes;

    Event skillsPageCallback;
    Event adsPageCallback;
    Event quirksPageCallback;
    Event equipPageCallback;
    PendingPageEdit pendingPageEdit;
};
