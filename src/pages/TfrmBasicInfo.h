#pragma once

#include "model/SkillLevelSnapshot.h"
#include "pages/TfrmBaseAbility.h"

#include <QList>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SchemeShape;
class TTmEdit;
class UpDownButtons;

// The first tab: the header of the current character (names, dates, race, template and race flags, the four
// attributes with their custom costs, point total, unspent points in play, money, tech level, society literacy,
// enhanced ST). Every value lives in the character; ShowPC fills the controls without running their change handlers,
// which act on the user's edits only, and never changes whether the character is modified.
//
// The page owns the character's inserted and saved events, applies a race chosen in the race combo once the combo is
// left, and re-levels the dependent skills after an attribute change once the change handler has returned. Every
// edit that changes a cost or the point total ends with the main window's summary recalculation, which writes the
// cost labels, refills the race combo and shows the in-play state through SummaryRecalculated.
class TfrmBasicInfo : public TfrmBaseAbility {
    Q_OBJECT

public:
    // The attributes in their order on the page.
    enum Attribute { AttrST, AttrDX, AttrIQ, AttrHT };
    static constexpr int AttributeCount = 4;

    explicit TfrmBasicInfo(TfrmMain& mainWindow, QWidget* parent = nullptr);
    ~TfrmBasicInfo() override;

    void ShowPC() override;
    // A full refresh shows the character again; the page keeps no rows of its own.
    void RefreshPage(bool) override { ShowPC(); }
    // Every edit reaches the character as it is typed; only the re-levelling of the skills after an attribute change
    // may still wait for its turn, and runs now.
    void CommitPendingEdit() override;
    void ApplyToolbarStyle(bool showLabels, bool flat) override;
    void SummaryRecalculated(const PointSummary& summary) override;

    // The character's events: a new character was stored (shown again), a character was saved (summary, this page
    // and the four list pages brought up to date).
    void PCInserted();
    void PCSaved();
    // Applies the race the combo names: an item chosen, or no race when its text was cleared. A text that names no
    // race puts the combo back to the character's race; the character's own race changes nothing.
    void ApplyRaceChange();
    // Action > Jump to 'Name'.
    void FocusName() override;

    // The lines of the tech level list, the item index being the level; and of the society literacy list.
    static QStringList techLevelItems();
    static QStringList literacyItems();

    TTmEdit* edName = nullptr;
    TTmEdit* edPlayerName = nullptr;
    TTmEdit* edAppearance = nullptr;
    TTmEdit* edGameName = nullptr;
    QLabel* lblDateCreated = nullptr;
    QCheckBox* cbTemplate = nullptr;
    QCheckBox* cbRace = nullptr;
    QFrame* pnlRace = nullptr;
    QComboBox* icRace = nullptr;
    QLabel* lblRaceCost = nullptr;
    QToolButton* sbShowRaceInfo = nullptr;

    TTmEdit* edST = nullptr;
    TTmEdit* edDX = nullptr;
    TTmEdit* edIQ = nullptr;
    TTmEdit* edHT = nullptr;
    UpDownButtons* udST = nullptr;
    UpDownButtons* udDX = nullptr;
    UpDownButtons* udIQ = nullptr;
    UpDownButtons* udHT = nullptr;
    SchemeShape* shpCosts = nullptr;
    QLabel* lblST = nullptr;
    QLabel* lblDX = nullptr;
    QLabel* lblIQ = nullptr;
    QLabel* lblHT = nullptr;
    TTmEdit* edNewCostST = nullptr;
    TTmEdit* edNewCostDX = nullptr;
    TTmEdit* edNewCostIQ = nullptr;
    TTmEdit* edNewCostHT = nullptr;
    TTmEdit* edInPlayST = nullptr;
    TTmEdit* edInPlayDX = nullptr;
    TTmEdit* edInPlayIQ = nullptr;
    TTmEdit* edInPlayHT = nullptr;
    UpDownButtons* udInPlayST = nullptr;
    UpDownButtons* udInPlayDX = nullptr;
    UpDownButtons* udInPlayIQ = nullptr;
    UpDownButtons* udInPlayHT = nullptr;
    QLabel* lblTemp = nullptr;

    TTmEdit* edPointTotal = nullptr;
    UpDownButtons* udPointTotal = nullptr;
    QFrame* pnlUnspent = nullptr;
    TTmEdit* edUnspent = nullptr;
    QPushButton* btnChangeUnspent = nullptr;
    TTmEdit* edMoney = nullptr;

    QToolButton* mbTemplateOptions = nullptr;
    QToolButton* sbUserValues = nullptr;
    QFrame* rpPicture = nullptr;
    QFrame* shpPicture = nullptr;
    QToolButton* sbPicture = nullptr;
    QComboBox* icTL = nullptr;
    QComboBox* icLiteracy = nullptr;
    QCheckBox* cbUseEnhancedST = nullptr;
    QCheckBox* cbUseInPlay = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createToolbar();
    void connectEdits();
    // Binds a button to the main window's item (or item-less command) of that name: a click runs it, and the button
    // is enabled as the item is; without a command the button stays disabled.
    void bindToItem(QToolButton* button, const QString& itemName);
    void followItem(QToolButton* button, const QString& itemName);

    void applyFlagRules();
    // The unspent points, the point total and their colours as the "In Play" state asks.
    void applyInPlayDisplay();
    void showRaceCost();
    void selectRace();
    // The code the race combo names: true with -1 for an empty text, false for a text that names no race.
    bool chosenRaceCode(int& code) const;
    void requestRaceChange();

    void attributeEdited(int attribute);
    // The re-levelling of the skills queued by an attribute change, when it has not run yet.
    void runQueuedSkillAdjustment();
    // The attribute box was left: its edit is over, and the next one starts from the skills as they are then.
    void endAttributeEdit();
    void inPlayEdited(int attribute);
    void pointTotalEdited();
    void customCostEdited(int attribute);
    void moneyEdited();
    void changeUnspentClick();
    void inPlayClick();
    // A number of a 16-bit field from the text; false (after reporting why) when it is none.
    static bool readSmallInteger(const QString& text, qint16& value);
    // The main window's summary recalculation.
    void recalculate();

    std::array<TTmEdit*, AttributeCount> attributeEdits{};
    std::array<TTmEdit*, AttributeCount> inPlayEdits{};
    std::array<TTmEdit*, AttributeCount> customCostEdits{};
    std::array<QLabel*, AttributeCount> costLabels{};
    bool raceChangePending = false;
    // The skills as they were when the edit of the attribute box with the focus began (typing, pasting, arrows: all
    // changes until the box is left); every re-levelling during that edit starts from it. None between edits. It is
    // taken again when the character's skills were replaced meanwhile (another character loaded).
    std::optional<SkillLevelSnapshot> attributeEditStart;
    bool skillAdjustmentQueued = false;
};
