/*
 * Notes the window's placement at each activation change and saves it on deactivation only when it
 * differs from the last noted placement.
 */
#include "datastore/ui/ActivationPlacement.h"

#include "datastore/ui/FormPlacement.h"

#include <QWidget>

ActivationPlacement::Placement ActivationPlacement::of(const QWidget& window) {
    const bool maximized = window.windowState().testFlag(Qt::WindowMaximized);
    // A maximized window's normal bounds are not saved, so they do not count.
    return {maximized, maximized ? QRect() : QRect(window.pos(), window.size())};
}

void ActivationPlacement::activationChanged(const QString& basePath, const QWidget& window, bool active) {
    const Placement now = of(window);
    if (!last) {
        last = now;
        return;
    }
    if (active || *last == now)
        return;
    // A failed save leaves last unchanged, so the next deactivation tries again.
    if (SaveFormPlacement(basePath, &window))
        last = now;
}
