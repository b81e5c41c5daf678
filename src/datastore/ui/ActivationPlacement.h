#pragma once

#include <QRect>
#include <QString>

#include <optional>

class QWidget;

// Saves a window's placement (SaveFormPlacement) when the window stops being active, so that where the user put it
// is kept even if the program does not end normally, but only when its position, size or maximized state changed
// since it was last saved here or first seen: a mere change of the active window (a dialog, a tool window, the window
// system's activations as the windows are shown) writes nothing. Visibility is left to the save at the window's end.
class ActivationPlacement {
public:
    // To be called on every activation change of the window. The first call only notes where the window is.
    void activationChanged(const QString& basePath, const QWidget& window, bool active);

private:
    struct Placement {
        bool maximized = false;
        QRect bounds;
        bool operator==(const Placement&) const = default;
    };
    static Placement of(const QWidget& window);

    std::optional<Placement> last;
};
