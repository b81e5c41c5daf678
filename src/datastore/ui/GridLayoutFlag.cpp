#include "datastore/ui/GridLayoutFlag.h"

#include "datastore/platform/IniKey.h"

#include <QWidget>

namespace {

// Each window's key, named after the window, holds the version of the grid layout it saved.
const IniKey<QString> LayoutSaved{QStringLiteral("GridFlag"), QString()};
const QString LayoutVersion = QStringLiteral("1.3");

IniKey<QString> layoutSavedOf(const QWidget* window) {
    return LayoutSaved.named(window->objectName());
}

} // namespace

bool MarkGridLayoutSaved(const QString& basePath, const QWidget* window) {
    return layoutSavedOf(window).write(IniFile::forBasePath(basePath), LayoutVersion);
}

bool IsGridLayoutSaved(const QString& basePath, const QWidget* window) {
    return layoutSavedOf(window).read(IniFile::forBasePath(basePath)) == LayoutVersion;
}
