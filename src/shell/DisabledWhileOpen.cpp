/*
 * Records and disables each direct child control, and counts guards in a dynamic property that
 * isHeld reads.
 */
#include "shell/DisabledWhileOpen.h"

namespace {

const char* const heldProperty = "qiroDisabledWhileOpen";

} // namespace

DisabledWhileOpen::DisabledWhileOpen(QWidget& window) : window(&window) {
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        // WA_ForceDisabled is set by an explicit setEnabled(false), so a control an earlier guard
        // disabled is recorded as disabled and stays so when this guard ends.
        controls << Disabled{child, !child->testAttribute(Qt::WA_ForceDisabled)};
        child->setEnabled(false);
    }
    window.setProperty(heldProperty, window.property(heldProperty).toInt() + 1);
}

DisabledWhileOpen::~DisabledWhileOpen() {
    for (const Disabled& d : controls)
        if (d.control)
            d.control->setEnabled(d.wasEnabled);
    if (window)
        window->setProperty(heldProperty, window->property(heldProperty).toInt() - 1);
}

bool DisabledWhileOpen::isHeld(const QWidget& window) {
    return window.property(heldProperty).toInt() > 0;
}
