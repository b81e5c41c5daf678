#pragma once

#include <QProxyStyle>

// The program's style: Fusion (the colour scheme sets palette roles, which only a palette-driven style paints), with
// the arrows of the menu bar's and toolbars' overflow buttons read when first drawn rather than when the bars are
// built. Those are the only pictures the start would otherwise decode before the main window is up, and the first
// decoding loads every image reader the system has.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
