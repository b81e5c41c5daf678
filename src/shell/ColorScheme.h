#pragma once

#include "datastore/platform/IniKey.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <optional>

class QWidget;

// The colours every form gives its edit boxes, title shapes and read-only values, and the list pages give their rows:
// nineteen roles, loaded from the section "Colors" of QIRO.INI and applied to a form by ApplyColorScheme.
//
// Colours are held as the configuration file stores them: 0x00BBGGRR for an RGB colour, or 0x80000000 + the index of
// a system colour (kept as the signed 32-bit integer, e.g. -2147483643 for the window colour). A system colour is
// resolved from the application's palette whenever it is applied, so it follows the desktop theme.
//
// There is one current scheme; the main window loads it at its creation and again after the preferences dialog's OK.
class ColorScheme {
public:
    // The roles in their declared order. The first seven colour forms; the twelve list roles colour the list pages.
    enum Role {
        EditBoxBackground,
        EditBoxText,
        TitleBackground1,
        TitleBackground2,
        TitleText,
        ReadOnlyText,
        ReadOnlyBackground,
        AvailableItemsNormalText,
        AvailableItemsNormalBackground,
        AvailableItemsShadedBackground,
        AvailableItemsNormalExtraInfo1,
        AvailableItemsBrightExtraInfo1,
        AvailableItemsNormalExtraInfo2,
        AvailableItemsBrightExtraInfo2,
        CurrentItemsNormalText,
        CurrentItemsNormalBackground,
        CurrentItemsShadedBackground,
        CurrentItemsReadOnlyText,
        CurrentItemsReadOnlyBackground,
    };
    static constexpr int RoleCount = CurrentItemsReadOnlyBackground + 1;
    static constexpr int FirstListRole = AvailableItemsNormalText;
    static constexpr int PredefinedSchemeCount = 5;
    // The name of the dynamic property by which a form marks a control for the scheme (its tag).
    static const char* const TagProperty;

    // The role's name as the configuration file's keys use it after "Custom" ("EditBoxBackground").
    static QString roleName(Role role);
    // The section "Colors" of the configuration file: the chosen predefined scheme, whether the custom colours or the
    // predefined scheme apply, and each role's custom colour ("Custom" + its name, its custom default when missing).
    inline static const IniKey<int> PredefinedSchemeKey{QStringLiteral("Colors"), QStringLiteral("PredefinedScheme"), 0};
    inline static const IniKey<bool> UseCustomKey{QStringLiteral("Colors"), QStringLiteral("UseCustom"), false};
    inline static const IniKey<bool> UsePredefinedKey{QStringLiteral("Colors"), QStringLiteral("UsePredefined"), true};
    static IniKey<int> customColorKey(Role role);
    // The colour a role takes from its "Custom" key when the file has none; the same as the scheme "Defaults".
    static qint32 customDefault(Role role);
    // "Defaults", "Midnight Madness", "Pale Pastels", "Water World", "Windows Defaults".
    static QStringList predefinedSchemeNames();

    // The stored value of a system colour (0x80000000 + index) as the signed integer the file holds.
    static qint32 systemColor(int index);
    // A stored colour as the screen shows it now; system colours from the application's palette.
    static QColor toQColor(qint32 value);
    // An RGB colour as the file stores it.
    static qint32 fromQColor(const QColor& color);

    // Every role at its custom default, scheme index 0.
    ColorScheme();

    // The one scheme the program's forms use.
    static ColorScheme& current();

    // The chosen predefined scheme.
    int PredefinedSchemeIndex = 0;

    qint32 color(Role role) const { return colors[role]; }
    void setColor(Role role, qint32 value) { colors[role] = value; }
    QColor qColor(Role role) const;

    // Reads the section "Colors": the scheme index from PredefinedScheme; with UseCustom every role from its "Custom"
    // key (its custom default where the key is missing), otherwise the roles of the predefined scheme.
    void LoadColorScheme(const IniFile& ini);
    // The same from QIRO.INI.
    void LoadColorScheme();
    // The twelve list roles take their custom defaults; a scheme index of 0 to 4 sets the seven form roles as well,
    // any other index leaves them as they are.
    void SetPredefinedColorScheme();

    // Applies the roles to the form's controls, recursively, in child order, by their class (the first rule that
    // matches): edit-like controls (line edits, spin boxes, text edits, string grids) and combo boxes take
    // EditBoxBackground and EditBoxText as their palette's Base and Text; a data grid (QTableView) the same, with its
    // first column bold and the others plain; a shape its brush by tag (0 TitleBackground1, 1 TitleBackground2,
    // 2 ReadOnlyBackground), a shape being a SchemeShape (tag 0 when it has none) or a plain frame with a tag (its
    // palette's Window), and the labels laid on it are coloured as well; a label its text colour by tag (1 TitleText,
    // 2 ReadOnlyText). Other tags keep their colours. Any other control is searched for such controls among its
    // children; windows of their own are left to apply the scheme themselves.
    void ApplyColorScheme(QWidget& form) const;

    // Applies the scheme to every window the application has open (each searched as ApplyColorScheme does), except
    // the one given.
    void ApplyToOpenWindows(const QWidget* except = nullptr) const;

private:
    // The brush of a shape with the tag; none for tags that keep their colour.
    std::optional<QColor> shapeColor(int tag) const;

    std::array<qint32, RoleCount> colors;
};
