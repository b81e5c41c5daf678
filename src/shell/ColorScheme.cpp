#include "shell/ColorScheme.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "shell/SchemeGridDelegate.h"
#include "shell/SchemeShape.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QWidget>
#include <initializer_list>
#include <typeinfo>
#include <utility>

const char* const ColorScheme::TagProperty = "schemeTag";

namespace {

constexpr quint32 systemColorFlag = 0x80000000u;

struct RoleInfo {
    const char* name;
    qint32 customDefault;
};

// The roles in declared order with the defaults of their "Custom" keys.
constexpr RoleInfo roles[ColorScheme::RoleCount] = {
    {"EditBoxBackground", 0xFFFFFF},
    {"EditBoxText", 0xFF0000},
    {"TitleBackground1", 0x00FFFF},
    {"TitleBackground2", 0xFFFF00},
    {"TitleText", 0x000000},
    {"ReadOnlyText", 0xFF0000},
    {"ReadOnlyBackground", 0x00FF00},
    {"AvailableItemsNormalText", 0x000000},
    {"AvailableItemsNormalBackground", 0xFFFFFF},
    {"AvailableItemsShadedBackground", 0xF5FBE6},
    {"AvailableItemsNormalExtraInfo1", 0x008000},
    {"AvailableItemsBrightExtraInfo1", 0x00FF00},
    {"AvailableItemsNormalExtraInfo2", 0x006060}, // a dark olive: reads on the white and the shaded rows
    {"AvailableItemsBrightExtraInfo2", 0x00FFFF},
    {"CurrentItemsNormalText", 0x000000},
    {"CurrentItemsNormalBackground", 0xFFFFFF},
    {"CurrentItemsShadedBackground", 0xFFF0F0},
    {"CurrentItemsReadOnlyText", 0x000000},
    {"CurrentItemsReadOnlyBackground", 0xC0C0C0},
};

constexpr qint32 sys(int index) {
    return qint32(systemColorFlag | quint32(index));
}

// The seven form roles of each predefined scheme, EditBoxBackground to ReadOnlyBackground.
constexpr qint32 predefinedSchemes[ColorScheme::PredefinedSchemeCount][ColorScheme::FirstListRole] = {
    {0xFFFFFF, 0xFF0000, 0x00FFFF, 0xFFFF00, 0x000000, 0xFF0000, 0x00FF00},
    {0x800000, 0xFFFF00, 0x000000, 0x800080, 0xFFFFFF, 0x00FFFF, 0x404040}, // yellow values on dark grey
    {0xFFFFFF, 0xFF0000, 0x80FFFF, 0xFFFF80, 0x000000, 0xFF0000, 0x80FF80},
    {0xFFFF00, 0x800000, 0xFF0000, 0x800000, 0xFFFF00, 0xFFFFFF, 0x808000},
    // Window, window text, button face twice, button text, tool-tip text and background.
    {sys(0x05), sys(0x08), sys(0x0F), sys(0x0F), sys(0x12), sys(0x17), sys(0x18)},
};

// Where each system colour index is found in the palette. Indexes the palette has no counterpart for give the text
// colour.
struct SystemColor {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
constexpr SystemColor systemColors[] = {
    {0x00, QPalette::Active, QPalette::Button},          // scroll bar
    {0x01, QPalette::Active, QPalette::Window},          // desktop
    {0x02, QPalette::Active, QPalette::Highlight},       // active caption
    {0x03, QPalette::Active, QPalette::Mid},             // inactive caption
    {0x04, QPalette::Active, QPalette::Window},          // menu
    {0x05, QPalette::Active, QPalette::Base},            // window
    {0x06, QPalette::Active, QPalette::Shadow},          // window frame
    {0x07, QPalette::Active, QPalette::WindowText},      // menu text
    {0x08, QPalette::Active, QPalette::Text},            // window text
    {0x09, QPalette::Active, QPalette::HighlightedText}, // caption text
    {0x0A, QPalette::Active, QPalette::Window},          // active border
    {0x0B, QPalette::Active, QPalette::Window},          // inactive border
    {0x0C, QPalette::Active, QPalette::Mid},             // application workspace
    {0x0D, QPalette::Active, QPalette::Highlight},       // highlight
    {0x0E, QPalette::Active, QPalette::HighlightedText}, // highlighted text
    {0x0F, QPalette::Active, QPalette::Button},          // button face
    {0x10, QPalette::Active, QPalette::Dark},            // button shadow
    {0x11, QPalette::Disabled, QPalette::Text},          // grey text
    {0x12, QPalette::Active, QPalette::ButtonText},      // button text
    {0x13, QPalette::Disabled, QPalette::WindowText},    // inactive caption text
    {0x14, QPalette::Active, QPalette::Light},           // button highlight
    {0x15, QPalette::Active, QPalette::Shadow},          // 3D dark shadow
    {0x16, QPalette::Active, QPalette::Midlight},        // 3D light
    {0x17, QPalette::Active, QPalette::ToolTipText},     // tool-tip text
    {0x18, QPalette::Active, QPalette::ToolTipBase},     // tool-tip background
    {0x1A, QPalette::Active, QPalette::Link},            // hot-tracked item
    {0x1B, QPalette::Active, QPalette::Highlight},       // active caption gradient
    {0x1C, QPalette::Active, QPalette::Mid},             // inactive caption gradient
    {0x1D, QPalette::Active, QPalette::Highlight},       // highlighted menu item
    {0x1E, QPalette::Active, QPalette::Window},          // menu bar
};

int tagOf(const QWidget& control) {
    return control.property(ColorScheme::TagProperty).toInt();
}

// A frame (not a label) marked with a tag of its own. Untagged frames are mere containers.
bool isTaggedFrame(const QWidget& control) {
    return qobject_cast<const QFrame*>(&control) && !qobject_cast<const QLabel*>(&control) &&
           control.property(ColorScheme::TagProperty).isValid();
}

// The colour of a role for the active and inactive window; the disabled look stays the palette's own.
// The colours of the roles, active and inactive, set with one change of the control's palette.
void setPaletteColors(QWidget& control, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colors) {
    QPalette palette = control.palette();
    for (const auto& [role, color] : colors) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    }
    control.setPalette(palette);
}

void setPaletteColor(QWidget& control, QPalette::ColorRole role, const QColor& color) {
    setPaletteColors(control, {{role, color}});
}

} // namespace

QString ColorScheme::roleName(Role role) {
    return QString::fromLatin1(roles[role].name);
}

qint32 ColorScheme::customDefault(Role role) {
    return roles[role].customDefault;
}

QStringList ColorScheme::predefinedSchemeNames() {
    return {QStringLiteral("Defaults"), QStringLiteral("Midnight Madness"), QStringLiteral("Pale Pastels"),
            QStringLiteral("Water World"), QStringLiteral("Windows Defaults")};
}

qint32 ColorScheme::systemColor(int index) {
    return sys(index);
}

QColor ColorScheme::toQColor(qint32 value) {
    const auto bits = quint32(value);
    if (bits & systemColorFlag) {
        const int index = int(bits & 0xFF);
        const QPalette palette = QApplication::palette();
        for (const SystemColor& s : systemColors)
            if (s.index == index)
                return palette.color(s.group, s.role);
        return palette.color(QPalette::Active, QPalette::Text);
    }
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

qint32 ColorScheme::fromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return qint32(quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16);
}

ColorScheme::ColorScheme() {
    for (int r = 0; r < RoleCount; ++r)
        colors[r] = roles[r].customDefault;
}

ColorScheme& ColorScheme::current() {
    static ColorScheme scheme;
    return scheme;
}

QColor ColorScheme::qColor(Role role) const {
    return toQColor(colors[role]);
}

void ColorScheme::LoadColorScheme(const IniFile& ini) {
    PredefinedSchemeIndex = PredefinedSchemeKey.read(ini);
    if (UseCustomKey.read(ini)) {
        for (int r = 0; r < RoleCount; ++r)
            colors[r] = customColorKey(Role(r)).read(ini);
    } else {
        SetPredefinedColorScheme();
    }
}

IniKey<int> ColorScheme::customColorKey(Role role) {
    return IniKey<int>(PredefinedSchemeKey.section, QStringLiteral("Custom") + roleName(role), customDefault(role));
}

void ColorScheme::LoadColorScheme() {
    LoadColorScheme(IniFile::forBasePath(IniBasePath));
}

void ColorScheme::SetPredefinedColorScheme() {
    for (int r = FirstListRole; r < RoleCount; ++r)
        colors[r] = roles[r].customDefault;
    if (PredefinedSchemeIndex < 0 || PredefinedSchemeIndex >= PredefinedSchemeCount)
        return;
    for (int r = 0; r < FirstListRole; ++r)
        colors[r] = predefinedSchemes[PredefinedSchemeIndex][r];
}

void ColorScheme::ApplyColorScheme(QWidget& form) const {
    const QColor editBackground = qColor(EditBoxBackground);
    const QColor editText = qColor(EditBoxText);
    auto colourEdit = [&](QWidget& control) {
        setPaletteColors(control, {{QPalette::Base, editBackground}, {QPalette::Text, editText}});
    };

    for (QObject* child : form.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow())
            continue;
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractSpinBox*>(control) ||
            qobject_cast<QTextEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
            qobject_cast<QTableWidget*>(control)) {
            colourEdit(*control);
        } else if (auto* grid = qobject_cast<QTableView*>(control)) {
            colourEdit(*grid);
            // A grid with a delegate of its own keeps it; the plain default one gives way to the scheme's (and stays
            // with the grid, which owns it).
            QAbstractItemDelegate* delegate = grid->itemDelegate();
            if (!delegate || typeid(*delegate) == typeid(QStyledItemDelegate))
                grid->setItemDelegate(new SchemeGridDelegate(grid));
            grid->viewport()->update();
        } else if (qobject_cast<QComboBox*>(control)) {
            colourEdit(*control);
        } else if (auto* shape = qobject_cast<SchemeShape*>(control)) {
            if (const std::optional<QColor> brush = shapeColor(tagOf(*shape)))
                shape->setBrushColor(*brush);
            // Text laid on a shape may be its child.
            ApplyColorScheme(*shape);
        } else if (isTaggedFrame(*control)) {
            // A plain frame that fills its background and carries a tag is a shape as well.
            if (const std::optional<QColor> brush = shapeColor(tagOf(*control)))
                setPaletteColor(*control, QPalette::Window, *brush);
            ApplyColorScheme(*control);
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            switch (tagOf(*label)) {
            case 1:
                setPaletteColor(*label, label->foregroundRole(), qColor(TitleText));
                break;
            case 2:
                setPaletteColor(*label, label->foregroundRole(), qColor(ReadOnlyText));
                break;
            default:
                break;
            }
        } else {
            ApplyColorScheme(*control);
        }
    }
}

std::optional<QColor> ColorScheme::shapeColor(int tag) const {
    switch (tag) {
    case 0:
        return qColor(TitleBackground1);
    case 1:
        return qColor(TitleBackground2);
    case 2:
        return qColor(ReadOnlyBackground);
    default:
        return std::nullopt;
    }
}

void ColorScheme::ApplyToOpenWindows(const QWidget* except) const {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != except)
            ApplyColorScheme(*window);
}
