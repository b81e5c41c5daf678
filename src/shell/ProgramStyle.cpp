#include "shell/ProgramStyle.h"

#include "shell/DeferredIcon.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleOption>
#include <QStyleFactory>
#include <QWidget>
#include <optional>

namespace {

// The kinds the program's buttons show, each of which the style draws from a picture of its own when the desktop's
// icon theme has none: their icons are never null, so a button laid out before its icon is read needs no reading.
bool hasBuiltInPicture(QStyle::StandardPixmap standardIcon) {
    switch (standardIcon) {
    case QStyle::SP_ArrowRight:
    case QStyle::SP_BrowserReload:
    case QStyle::SP_DialogApplyButton:
    case QStyle::SP_DialogSaveButton:
    case QStyle::SP_DirOpenIcon:
    case QStyle::SP_FileDialogContentsView:
    case QStyle::SP_FileDialogDetailedView:
    case QStyle::SP_FileDialogInfoView:
    case QStyle::SP_FileDialogListView:
    case QStyle::SP_FileDialogNewFolder:
    case QStyle::SP_FileIcon:
    case QStyle::SP_TrashIcon:
        return true;
    default:
        return false;
    }
}

} // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (option && option->type != QStyleOption::SO_Default)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    QPointer<QStyle> base = baseStyle();
    // The bars' overflow arrows: their direction follows the option's.
    if (standardIcon == SP_ToolBarHorizontalExtensionButton || standardIcon == SP_ToolBarVerticalExtensionButton) {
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
    if (option || standardIcon >= SP_CustomBase)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // Asked without an option, an icon depends only on the program's layout direction: one deferred icon per kind
    // and direction serves every button, so each is read once.
    const quint64 key = quint64(standardIcon) << 1 | (QGuiApplication::isRightToLeft() ? 1 : 0);
    auto shared = sharedIcons.constFind(key);
    if (shared == sharedIcons.constEnd()) {
        auto make = [base, standardIcon] { return base ? base->standardIcon(standardIcon) : QIcon(); };
        shared = sharedIcons.insert(key, hasBuiltInPicture(standardIcon) ? DeferredIcon::fromFactory(make)
                                                                          : DeferredIcon::fromFactoryMaybeNull(make));
    }
    return *shared;
}
