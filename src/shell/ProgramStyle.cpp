#include "shell/ProgramStyle.h"

#include "shell/DeferredIcon.h"

#include <QPointer>
#include <QStyleOption>
#include <QStyleFactory>
#include <QWidget>
#include <optional>

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
    // The bars ask for these with a plain style option or none; the arrow's direction follows the option's.
    if ((standardIcon == SP_ToolBarHorizontalExtensionButton || standardIcon == SP_ToolBarVerticalExtensionButton) &&
        (!option || option->type == QStyleOption::SO_Default)) {
        QPointer<QStyle> base = baseStyle();
        QPointer<QWidget> owner = const_cast<QWidget*>(widget);
        std::optional<QStyleOption> kept;
        if (option) {
            kept = *option;
            // Only the direction and palette are read; the widget may be gone by the time the arrow is drawn.
            kept->styleObject = nullptr;
        }
        return DeferredIcon::fromFactory([base, owner, standardIcon, kept] {
            return base ? base->standardIcon(standardIcon, kept ? &*kept : nullptr, owner.data()) : QIcon();
        });
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
