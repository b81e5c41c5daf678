#pragma once

#include "shell/ColorScheme.h"
#include "shell/MainPreferences.h"

#include <QDialog>
#include <array>
#include <memory>

class MemTable;
class MemTableModel;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class SchemeShape;
class TfrmMain;

// The preferences dialog: every preference the main window holds, the tip of the day's "Show" and the colour scheme,
// on the tabs "Interface", "Rules", "Performance" and "Colors".
//
// It opens with the main window's preferences, [TipOfTheDay] Show and the section "Colors" of QIRO.INI. OK stores
// [TipOfTheDay] Show and the section "Colors", hands the preferences to the main window, loads the colour scheme again
// and applies it to every open window, then recalculates: the whole character when a preference its costs read
// changed, else the point summary. When QIRO.INI cannot be written OK changes nothing and the dialog stays open.
// Cancel changes nothing.
class TfrmPreferences : public QDialog {
    Q_OBJECT

public:
    // The seven custom colours of the form roles, in the order of their buttons.
    static constexpr int ShapeCount = 7;
    static const std::array<ColorScheme::Role, ShapeCount> shapeRoles;

    explicit TfrmPreferences(TfrmMain& mainWindow);
    ~TfrmPreferences() override;

    // The preferences as the controls show them (the main window's for whatever the dialog does not edit).
    MainPreferences shownPreferences() const;
    // The Windows colour value of a custom colour shape, and of a row of the list colours (by role).
    qint32 shapeColor(int shape) const { return shapeColors[shape]; }
    qint32 listColor(ColorScheme::Role role) const;

    // Stores the choices and applies them (see the class); false, after telling the user, when QIRO.INI could not be
    // written, in which case nothing changed.
    bool bbOkClick();

    QTabWidget* PageControl1 = nullptr;

    // Interface.
    QCheckBox* cbAutoAdjustLevels = nullptr;
    QCheckBox* cbShowTips = nullptr;
    QCheckBox* cbWarnPreReqs = nullptr;
    QCheckBox* cbAutoSave = nullptr;
    QCheckBox* cbShowClock = nullptr;
    QCheckBox* cbShowBtnLabels = nullptr;
    QCheckBox* cbShowFlatButtons = nullptr;
    QCheckBox* cbUseDeleteKey = nullptr;
    QCheckBox* cbAutoUseADWizards = nullptr;
    QCheckBox* cbShowDefaultBlock = nullptr;
    QCheckBox* cbAlwaysUseEnhLimits = nullptr;
    QButtonGroup* rgNameChange = nullptr;
    QCheckBox* cbAutoQPSelect = nullptr;
    QButtonGroup* prevSelectionGroup = nullptr;
    QRadioButton* rbDontRemember = nullptr;
    QRadioButton* rbRememberSession = nullptr;
    QRadioButton* rbRememberAlways = nullptr;
    QCheckBox* cbImportConfirmAction = nullptr;
    QCheckBox* cbShowImportErrors = nullptr;
    QButtonGroup* rgAddBehavior = nullptr;
    QCheckBox* cbAutoHidePossessionItems = nullptr;

    // Rules.
    QCheckBox* cbSpellCostLessThan1 = nullptr;
    QCheckBox* cbDoubleInPlayAttributeCost = nullptr;
    QCheckBox* cbLimitMax75 = nullptr;
    QCheckBox* cbRacialAttributeBonuses = nullptr;
    QComboBox* cbWillAttribute = nullptr;
    QSpinBox* seWillModifier = nullptr;
    QComboBox* cbFatigueAttribute = nullptr;
    QSpinBox* seFatigueModifier = nullptr;
    QComboBox* cbHitPointsAttribute = nullptr;
    QSpinBox* seHitPointsModifier = nullptr;

    // Performance.
    QCheckBox* cbCheckDefaults = nullptr;
    QCheckBox* cbCheckManeuverDefaults = nullptr;
    QCheckBox* cbCheckModifiers = nullptr;

    // Colors.
    QRadioButton* rbUsePredefined = nullptr;
    QComboBox* cbPredefinedScheme = nullptr;
    QRadioButton* rbUseCustom = nullptr;
    std::array<QPushButton*, ShapeCount> colorButtons{};
    std::array<SchemeShape*, ShapeCount> colorShapes{};
    // The twelve list colours (fields Code, Name, ItemColor of the in-memory table "inmemColors").
    QTableView* tblColors = nullptr;

    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbHelp = nullptr;

private:
    QWidget* createInterfaceTab();
    QWidget* createRulesTab();
    QWidget* createPerformanceTab();
    QWidget* createColorsTab();
    void FormCreate();
    void chooseShapeColor(int shape);
    void tblColorsDblClick(int row);
    bool writeConfiguration() const;

    TfrmMain& main;
    std::unique_ptr<MemTable> colorTable;
    MemTableModel* colorModel = nullptr;
    std::array<qint32, ShapeCount> shapeColors{};
};
