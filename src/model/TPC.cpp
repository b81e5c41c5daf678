/*
 * Holds one character: its header values, its advantage, skill, possession and quirk lists, its
 * template data and an optional race, which is a second TPC loaded from the race code. Load reads
 * into a fresh TPC and swaps the result in through takeOver. Save writes every part in one
 * transaction through CharacterRows. Cost, default, modifier and template rules go to helper
 * objects built on this character for each call. Several members share state: the modified flag;
 * the loading flag, which holds back race application and change marking; and SkillsCostCache,
 * which is set to -1 whenever the cached skill total stops holding.
 */
#include "model/TPC.h"

#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/sql/Transaction.h"
#include "datastore/text/Clipper.h"
#include "model/AdvDisadCosts.h"
#include "model/AttributeCostRules.h"
#include "model/CharacterRows.h"
#include "model/CharacterUserValues.h"
#include "model/CostTotal.h"
#include "model/InPlay.h"
#include "model/PreRequisites.h"
#include "model/RaceRules.h"
#include "model/SkillCostRules.h"
#include "model/SkillDefaultRules.h"
#include "model/SkillLevelRules.h"
#include "model/SkillModifierRules.h"
#include "model/TemplateGroupRules.h"

#include <QHash>
#include <QSet>

namespace {

// Stored as the name when the trimmed name is empty at save time. If the save fails, writeRows
// restores the earlier name.
const QString kUndefinedName = QStringLiteral("<undefined name>");
const QString kSaveQuestion = QStringLiteral("Changes have been made.  Do you want to save them?");

// Runs the work when the scope ends, also when an exception leaves it.
template <typename Work> class AtScopeEnd {
public:
    // Runs the work exactly once, in the destructor. Copying is deleted so that a copy cannot run
    // it a second time.
    explicit AtScopeEnd(Work work) : work(std::move(work)) {}
    ~AtScopeEnd() { work(); }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

private:
    Work work;
};

} // namespace

// Clear sets a new character's defaults: code -1 (not yet stored), 100 points, every attribute at
// 10 and tech level 7.
TPC::TPC(TDM1& dataModule, const ModelPreferences& preferences)
    : AdvDisads(dataModule), Skills(dataModule), Possessions(dataModule), dm(dataModule), preferences(preferences) {
    Clear();
}

TPC::~TPC() = default;

// The records read by HoldCatalogPossessions: the codes asked and the records of those the catalog holds.
struct TPC::HeldPossessions {
    QSet<int> codes;
    QHash<int, PossessionRecord> records;
};

// A held code is answered from the cache, and the pointer stays valid until the cache is released
// or replaced. Any other code costs one catalog query; the record is copied into scratch and the
// result points at scratch.
const PossessionRecord* TPC::CatalogPossessionRecord(int code, PossessionRecord& scratch) const {
    if (heldPossessions && heldPossessions->codes.contains(code)) {
        const auto found = heldPossessions->records.constFind(code);
        return found == heldPossessions->records.cend() ? nullptr : &*found;
    }
    const QHash<int, PossessionRecord> records = dm.LoadPossessions({code});
    const auto found = records.constFind(code);
    if (found == records.cend())
        return nullptr;
    scratch = *found;
    return &scratch;
}

// The cache is used only when every asked code is held, since QSet::contains with a set tests for
// a subset. For example, with {3, 5} held, asking {3, 7} runs a query. Codes the catalog lacks get
// no entry.
QHash<int, double> TPC::CatalogPossessionWeights(const QSet<int>& codes) const {
    if (!heldPossessions || !heldPossessions->codes.contains(codes))
        return dm.PossessionWeights(codes);
    QHash<int, double> weights;
    for (int code : codes)
        if (const auto found = heldPossessions->records.constFind(code); found != heldPossessions->records.cend())
            weights.insert(code, found->Weight);
    return weights;
}

// When the record was loaded straight into record, found already points at it, so the copy is
// skipped.
bool TPC::CatalogPossession(int code, PossessionRecord& record) const {
    const PossessionRecord* found = CatalogPossessionRecord(code, record);
    if (!found) {
        record = PossessionRecord();
        return false;
    }
    if (found != &record)
        record = *found;
    return true;
}

// Possessions added after this call are not in codes, so they fall back to single queries. The new
// cache replaces the old one only after LoadPossessions returns, so a throwing load leaves the old
// cache in place.
void TPC::HoldCatalogPossessions() {
    auto held = std::make_unique<HeldPossessions>();
    for (int i = 0; i < Possessions.Count(); ++i)
        held->codes.insert(Possessions.Items(i)->PossessionCode);
    held->records = dm.LoadPossessions(held->codes);
    heldPossessions = std::move(held);
}

void TPC::ReleaseCatalogPossessions() {
    heldPossessions.reset();
}

// Fires no event. SkillsCostCache -1 means the skill total must be computed again.
void TPC::Clear() {
    const QDateTime now = QDateTime::currentDateTime();
    Code = -1;
    Name.clear();
    PlayerName.clear();
    Description.clear();
    GameName.clear();
    DateCreated = now;
    LastModified = now;
    UseAsTemplate = false;
    UseAsRace = false;
    RaceCode = -1;
    race.reset();
    UseEnhancedST = false;
    SocietyLiteracy = 2;
    PointTotal = 100;
    ST = DX = IQ = HT = 10;
    UseInPlay = false;
    InPlayST = InPlayDX = InPlayIQ = InPlayHT = 10;
    OriginalST = OriginalDX = OriginalIQ = OriginalHT = 10;
    OriginalPointTotal = 100;
    OriginalSkillsCost = 0;
    OriginalADCost = 0;
    CustomSTcost = CustomDXcost = CustomIQcost = CustomHTcost = 0;
    HasCustomSTcost = HasCustomDXcost = HasCustomIQcost = HasCustomHTcost = false;
    UnspentPoints = 100;
    Money = 1000;
    TechLevel = 7;
    AdvDisads.Clear();
    Skills.Clear();
    Possessions.Clear();
    Quirks.Clear();
    TemplatePicks.clear();
    TemplateGroups.clear();
    UserValues.clear();
    // A pending page edit belongs to the character being cleared, so it is dropped rather than
    // posted later.
    if (pendingPageEdit.Discard)
        pendingPageEdit.Discard();
    modified = false;
    Annotate = false;
    ParryWeapon = PossessionRecord();
    SkillsCostCache = -1;
}

// OnChange fires even when the flag keeps its value.
void TPC::SetModified(bool value) {
    modified = value;
    fireEvent(OnChange);
}

// With AutoSave on there is no question. If the user declines, the changes stay unsaved and the
// caller goes on, so Reset and Load then drop them.
void TPC::SaveIfModified() {
    if (!modified)
        return;
    if (preferences.AutoSave || Services::confirm(kSaveQuestion))
        Save();
}

void TPC::Reset() {
    SaveIfModified();
    Clear();
}

// The rows are read into a separate TPC. If reading throws, this character stays as it was. If the
// header is missing, this character is cleared and false is returned. The fresh object takes the
// owner chain so that LoadRace can refuse cycles.
bool TPC::Load(int code) {
    SaveIfModified();
    TPC fresh(dm, preferences);
    fresh.ownerCodes = ownerCodes;
    QString badValues;
    if (!fresh.readRows(code, badValues)) {
        Clear();
        return false;
    }
    takeOver(fresh);
    modified = false;
    // The race was loaded while loading, so it is not applied again: the stored rows already hold its bonuses.
    if (race)
        fireEvent(OnListsChanged);
    // The character is marked modified so that the next save stores it as it now reads.
    if (!badValues.isEmpty()) {
        Services::warning(badValues);
        SetModified(true);
    }
    return true;
}

// While loading is set, LoadRace does not apply the race and raceChanged does not mark the
// character modified. The Loaded flags stay false while each list is read. Returns false only when
// ReadHeader finds no header.
bool TPC::readRows(int code, QString& badValues) {
    loading = true;
    // Clears loading and modified also when a read throws.
    AtScopeEnd done([this] {
        loading = false;
        modified = false;
    });
    CharacterRows rows(dm.dbQIRO());
    if (!rows.ReadHeader(code, *this))
        return false;
    AdvDisads.Loaded = false;
    rows.ReadAdvDisads(Code, AdvDisads);
    AdvDisads.Loaded = true;
    rows.ReadQuirks(Code, Quirks);
    Skills.Loaded = false;
    rows.ReadSkills(Code, Skills);
    Skills.Loaded = true;
    rows.ReadPossessions(Code, Possessions);
    if (UseAsTemplate)
        rows.ReadTemplateInfo(Code, TemplatePicks, TemplateGroups);
    badValues = rows.BadValuesText(Name);
    // The race is loaded after all lists are read, under the loading flag.
    LoadRace();
    return true;
}

// Clear runs first, then the header values are copied and the lists swapped, so other ends up
// holding this character's cleared lists. ownerCodes is not copied: this character keeps its own
// chain.
void TPC::takeOver(TPC& other) {
    Clear();
    Code = other.Code;
    Name = other.Name;
    PlayerName = other.PlayerName;
    Description = other.Description;
    GameName = other.GameName;
    DateCreated = other.DateCreated;
    LastModified = other.LastModified;
    UseAsTemplate = other.UseAsTemplate;
    UseAsRace = other.UseAsRace;
    RaceCode = other.RaceCode;
    race = std::move(other.race);
    UseEnhancedST = other.UseEnhancedST;
    SocietyLiteracy = other.SocietyLiteracy;
    PointTotal = other.PointTotal;
    ST = other.ST;
    DX = other.DX;
    IQ = other.IQ;
    HT = other.HT;
    UseInPlay = other.UseInPlay;
    InPlayST = other.InPlayST;
    InPlayDX = other.InPlayDX;
    InPlayIQ = other.InPlayIQ;
    InPlayHT = other.InPlayHT;
    OriginalST = other.OriginalST;
    OriginalDX = other.OriginalDX;
    OriginalIQ = other.OriginalIQ;
    OriginalHT = other.OriginalHT;
    OriginalPointTotal = other.OriginalPointTotal;
    OriginalSkillsCost = other.OriginalSkillsCost;
    OriginalADCost = other.OriginalADCost;
    CustomSTcost = other.CustomSTcost;
    CustomDXcost = other.CustomDXcost;
    CustomIQcost = other.CustomIQcost;
    CustomHTcost = other.CustomHTcost;
    HasCustomSTcost = other.HasCustomSTcost;
    HasCustomDXcost = other.HasCustomDXcost;
    HasCustomIQcost = other.HasCustomIQcost;
    HasCustomHTcost = other.HasCustomHTcost;
    UnspentPoints = other.UnspentPoints;
    Money = other.Money;
    TechLevel = other.TechLevel;
    AdvDisads.SwapEntries(other.AdvDisads);
    Skills.SwapEntries(other.Skills);
    Possessions.SwapEntries(other.Possessions);
    Quirks.SwapEntries(other.Quirks);
    TemplatePicks.swap(other.TemplatePicks);
    TemplateGroups.swap(other.TemplateGroups);
    UserValues.swap(other.UserValues);
    // The race keeps the chain of its owners; this character now owns it.
    if (race)
        race->ownerCodes = ownerCodes + QList<int>{Code};
}

// OnChange fires whether the save succeeds or throws, so listeners see the outcome either way.
void TPC::Save() {
    try {
        saveRows();
    } catch (...) {
        fireEvent(OnChange);
        throw;
    }
    fireEvent(OnChange);
}

// The cost cache is dropped even when there is nothing to store.
void TPC::saveRows() {
    SkillsCostCache = -1;
    if (!modified && !pageEditPending())
        return;

    const bool inserted = writeRows();
    // Cleared before Load, so Load's SaveIfModified neither asks nor saves again.
    modified = false;
    if (inserted) {
        // A newly inserted character is read back under its new code.
        Load(Code);
        fireEvent(OnInserted);
    }
    // The character lists shown over the browse cursor take the new or changed row; the cursor stays on its row.
    if (TableCursor* browse = dm.tblPCinfo; browse && browse->state() == RecordSet::State::Browse)
        browse->refresh();
    modified = false;
    fireEvent(OnSaved);
}

bool TPC::writeRows() {
    // A save that stores nothing leaves the character's header as it was: the name it gives an unnamed character
    // and the date of the last save are taken back with the code.
    const int previousCode = Code;
    const QString previousName = Name;
    const QDateTime previousLastModified = LastModified;
    // The header is written first so that a new character has its Code before the lists are
    // written under it. Each page callback runs just before its list is written, so whatever it
    // changes in that list is stored.
    Database& db = dm.dbQIRO();
    try {
        Transaction transaction(db);
        CharacterRows rows(db);
        if (Trim(Name).isEmpty())
            Name = kUndefinedName;
        LastModified = QDateTime::currentDateTime();
        const bool inserted = rows.WriteHeader(*this);
        const bool pagePosted = pageEditPending();
        if (pagePosted)
            pendingPageEdit.Post(*this);
        runCallback(adsPageCallback);
        rows.WriteAdvDisads(Code, AdvDisads);
        runCallback(quirksPageCallback);
        rows.WriteQuirks(Code, Quirks);
        runCallback(skillsPageCallback);
        rows.WriteSkills(Code, Skills);
        runCallback(equipPageCallback);
        rows.WritePossessions(Code, Possessions);
        if (UseAsTemplate) {
            UpdateTemplateGroups();
            rows.WriteTemplateInfo(Code, TemplatePicks, TemplateGroups);
        }
        transaction.commit();
        // The pending edit is dropped only after the commit, so a failed save keeps it for the
        // next try.
        if (pagePosted && pendingPageEdit.Discard)
            pendingPageEdit.Discard();
        return inserted;
    } catch (...) {
        // Nothing was stored: the character keeps the code it had (-1 when it is still new).
        Code = previousCode;
        Name = previousName;
        LastModified = previousLastModified;
        throw;
    }
}

// -1 means no race. A race code equal to this character's code or to any owner's code is refused.
// For example, if A has race B and B has race A, loading A loads B with owners {A}, and B then
// drops its race. An existing race object is reused.
void TPC::LoadRace() {
    if (RaceCode == -1)
        return;
    if (RaceCode == Code || ownerCodes.contains(RaceCode)) {
        race.reset();
        return;
    }
    if (!race)
        race = std::make_unique<TPC>(dm, preferences);
    race->ownerCodes = ownerCodes;
    race->ownerCodes << Code;
    race->Load(RaceCode);
    // A reloaded race costs its skills anew.
    SkillsCostCache = -1;
    if (!loading)
        ApplyRace();
    fireEvent(OnListsChanged);
}

// The race gets the same preferences, so its costs follow the same switches.
void TPC::SetPreferences(const ModelPreferences& value) {
    preferences = value;
    // The cached skill total was costed under the old rule switches.
    SkillsCostCache = -1;
    if (race)
        race->SetPreferences(value);
}

// ---- Cost, default and modifier rules.

void TPC::AttributeCosts(float& stCost, float& dxCost, float& iqCost, float& htCost, bool forOriginal) {
    // Each rule helper is built on this character for the one call and not kept; every wrapper
    // below follows this pattern.
    AttributeCostRules(*this).AttributeCosts(stCost, dxCost, iqCost, htCost, forOriginal);
}
int TPC::AttributeBonus(const QString& attributeName, int value) {
    return AttributeCostRules(*this).AttributeBonus(attributeName, value);
}
bool TPC::FindSplitST(SplitST& split) const {
    return AttributeCostRules::FindSplitST(*this, split);
}
float TPC::SkillCost(int index) {
    return SkillCostRules(*this).SkillCost(index);
}
float TPC::SkillsCost() {
    return SkillCostRules(*this).SkillsCost();
}
void TPC::SpendPoints(float points) {
    // Negative points give points back. There is no lower bound, so UnspentPoints can go below
    // zero.
    UnspentPoints -= points;
}
int TPC::BestDefault(int index, bool maneuver, const TSkill& catalogSkill) {
    return SkillDefaultRules(*this).BestDefault(index, maneuver, catalogSkill);
}
int TPC::SkillModifierLevel(int index, int level, SkillCostAdjustment& adjustment) {
    return SkillModifierRules(*this).SkillModifierLevel(index, level, adjustment);
}
qint16 TPC::Modifier(const QString& name) {
    return SkillModifierRules(*this).Modifier(name);
}
void TPC::BuySkillWithPoints(int index, float points) {
    SkillLevelRules(*this).BuySkillWithPoints(index, points);
}
void TPC::RaiseSkillToCost(int index, float points) {
    SkillLevelRules(*this).RaiseSkillToCost(index, points);
}
void TPC::SetMinimumSkillLevel(int index) {
    SkillLevelRules(*this).SetMinimumSkillLevel(index);
}
void TPC::SkillDefaultOrder(QList<int>& order, int startIndex) {
    SkillDefaultRules(*this).SkillDefaultOrder(order, startIndex);
}

// An unset event or callback is skipped.
void TPC::fireEvent(const Event& event) {
    if (event)
        event(*this);
}

void TPC::runCallback(const Event& callback) {
    if (callback)
        callback(*this);
}

bool TPC::pageEditPending() const {
    // Post is checked too because writeRows calls it whenever this returns true.
    return pendingPageEdit.IsPending && pendingPageEdit.Post && pendingPageEdit.IsPending();
}

void TPC::CheckPreReq(TAbilities& /*list*/, TAbility& entry, int kind) {
    PreRequisites(*this).Check(entry, kind);
}

// Setting the same code does nothing. RemoveRace runs before race.reset so that it still sees the
// old race. raceChanged at the end marks the change even for code -1, where LoadRace returns at
// once.
void TPC::SetRace(int code) {
    if (code == RaceCode)
        return;
    RemoveRace();
    // The old race goes also when no new one comes, so nothing counts or shows a race the character left.
    race.reset();
    RaceCode = code;
    LoadRace();
    raceChanged();
}

void TPC::ApplyRace() {
    // RaceRules::Apply runs in every case; raceChanged follows only when a race is held and the
    // code is set.
    const bool applies = race && RaceCode != -1;
    RaceRules(*this).Apply();
    if (applies)
        raceChanged();
}

void TPC::RemoveRace() {
    const bool removes = race && RaceCode != -1;
    RaceRules(*this).Remove();
    if (removes)
        raceChanged();
}

void TPC::raceChanged() {
    // The skills a race knows cost the character nothing, so the cached total no longer holds.
    SkillsCostCache = -1;
    if (!loading)
        SetModified(true);
}

QString TPC::RaceSummary() const {
    // The helper takes a non-const character, hence the cast.
    return RaceRules(const_cast<TPC&>(*this)).Summary();
}

void TPC::SetInPlay(bool on) {
    // Costs are gathered only when in-play turns on from off; otherwise InPlay::Set gets
    // default-constructed costs. The advantage figure is the sum of advantages, disadvantages and
    // quirks.
    InPlay::Costs costs;
    if (on && !UseInPlay) {
        costs.total = GetTotalCost();
        costs.skills = SkillsCost();
        qint32 advantages = 0, disadvantages = 0, quirks = 0;
        AdvDisadQuirkCosts(advantages, disadvantages, quirks);
        costs.advDisads = float(advantages + disadvantages + quirks);
    }
    InPlay::Set(*this, on, costs);
}

bool TPC::IsInTemplateGroup(const QString& code, const QString& description, const QString& groupValue,
                            int& position) const {
    // Reads only its arguments, never this character's state.
    return TemplateGroupRules::IsInGroup(code, description, groupValue, position);
}

bool TPC::TemplateGroupOf(const QString& code, const QString& description, QString& groupName) {
    return TemplateGroupRules(*this).GroupOf(code, description, groupName);
}

void TPC::AddToTemplateGroup(const QString& groupName, const QString& code, const QString& description) {
    TemplateGroupRules(*this).Add(groupName, code, description);
}

void TPC::RemoveFromTemplateGroup(const QString& groupName, const QString& code, const QString& description) {
    TemplateGroupRules(*this).Remove(groupName, code, description);
}

void TPC::UpdateTemplateGroups() {
    TemplateGroupRules(*this).Update();
}

void TPC::CreateTemplateInfo() {
    TemplateGroupRules(*this).CreateTemplateInfo();
}

QStringList TPC::UserValueList() {
    return CharacterUserValues(*this).List();
}

QString TPC::UserValue(const QString& name) {
    return CharacterUserValues(*this).Value(name);
}

qint32 TPC::AdvDisadCost(int index) {
    return AdvDisadCosts(*this).AdvDisadCost(index);
}

void TPC::AdvDisadQuirkCosts(qint32& advantages, qint32& disadvantages, qint32& quirks) {
    AdvDisadCosts(*this).AdvDisadQuirkCosts(advantages, disadvantages, quirks);
}

void TPC::Recalculate() {
    CostTotal(*this).Recalculate();
}

float TPC::GetTotalCost() {
    return CostTotal(*this).GetTotalCost();
}
