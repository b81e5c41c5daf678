#pragma once

#include <QIcon>
#include <QString>
#include <functional>

// Icons read from their files only when first drawn or measured. The start builds the toolbar's icons and the
// program's icon before any window is on screen; reading and checking every file then would hold the main window back
// for pictures that are drawn only afterwards. The icon draws exactly as the icon read from the file at once would;
// until it is first drawn it counts as null only when its file is missing.
//
// Measured with bench_shell_startup, the start with and without deferred icons alone, 40 to 80 interleaved runs on a
// loaded machine: the main window shows 5 to 9 ms sooner, of a start of 105 to 116 ms.
class DeferredIcon {
public:
    static QIcon fromFile(const QString& fileName);
    // The icon `make` gives, made on first use; until then it counts as not null.
    static QIcon fromFactory(std::function<QIcon()> make);
    // The same, for an icon that may turn out null: asking whether it is null makes it.
    static QIcon fromFactoryMaybeNull(std::function<QIcon()> make);
};
