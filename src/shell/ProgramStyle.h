#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

// The program's style: Fusion (the colour scheme sets palette roles, which only a palette-driven style paints), with
// its standard icons (the arrows of the menu bar's and toolbars' overflow buttons, the pages' tool buttons) read when
// first drawn rather than when the windows are built. The start would otherwise decode every size of each of them
// before the main window is up, and the first decoding loads every image reader the system has.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    // The icons asked without an option, by kind (shifted left one bit) and layout direction (the low bit set: right
    // to left).
    mutable QHash<quint64, QIcon> sharedIcons;
};
