#pragma once

#include <QList>
#include <QToolBar>

class QAction;
class QFrame;
class QLabel;
class QToolButton;

// The main window's toolbar: the command buttons, the three toggles of the side windows, the available points and
// the program version, with spacers rs1..rs7 between the groups. Buttons show captions under their icons or icons
// only, and are flat or raised, as applyStyle says.
class MainToolbar : public QToolBar {
    Q_OBJECT

public:
    // Height of the button row with and without captions.
    static constexpr int labelledRowHeight = 40;
    static constexpr int plainRowHeight = 25;
    // Below this width the version label gives way to the buttons.
    static constexpr int versionMinimumToolbarWidth = 650;
    static constexpr int versionWidth = 64;

    explicit MainToolbar(QWidget* parent = nullptr);

    QToolButton* sbNew = nullptr;
    QToolButton* btnOpen = nullptr;
    QToolButton* sbSave = nullptr;
    QToolButton* sbPrint = nullptr;
    // Down while the Summary, Additional Information and Quick Roll windows are shown; down at creation.
    QToolButton* ebSummary = nullptr;
    QToolButton* ebAddInfo = nullptr;
    QToolButton* ebQuickRoll = nullptr;
    QToolButton* sbQuickView = nullptr;
    QToolButton* sbAnnotatedCostBreakdown = nullptr;
    QToolButton* rtbRecalculate = nullptr;
    QToolButton* sbPreferences = nullptr;
    QToolButton* sbClose = nullptr;
    // The available points, after the caption "Avail. Points: ".
    QLabel* lblAvailPoints = nullptr;
    // The short program version.
    QLabel* rlVersion = nullptr;

    // The buttons in toolbar order, and the spacers rs1..rs7.
    const QList<QToolButton*>& buttons() const { return buttonList; }
    const QList<QFrame*>& spacers() const { return spacerList; }

    // With labels: row height 40, buttons at least 38 wide and 39 high with their captions; without: row height 25,
    // buttons at least 25 by 24 without captions. Where the font and the style need more (a large font, a high screen
    // resolution), every button is as wide as its icon and caption need, all as high as the highest needs, and the
    // row grows with them. Every button flat or raised as asked; the spacers take the buttons' height and are drawn
    // grooved exactly when the buttons are flat. A later change of font or style applies the sizes again.
    void applyStyle(bool showLabels, bool flat);

    // Lets the button show the action: the action takes the button's icon, hint and caption, and the button then
    // follows the action's checked and enabled state and triggers it.
    void showAction(QToolButton* button, QAction* action);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The icon is named by its file in the toolbar icons (":/icons/<name>.svg").
    QToolButton* addButton(const QString& name, const QString& hint, const char* icon);
    void addSpacer();
    void addPointsPanel();
    void placeVersion();

    QList<QToolButton*> buttonList;
    QList<QFrame*> spacerList;
    QAction* versionAction = nullptr;
    bool labelsShown = false;
    bool flatButtons = true;
};
