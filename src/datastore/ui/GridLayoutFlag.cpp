#include "datastore/ui/GridLayoutFlag.h"

#include "datastore/platform/IniFile.h"

#include <QWidget>

namespace {

const QString SectionGridFlag = QStringLiteral("GridFlag");
const QString LayoutVersion = QStringLiteral("1.3");

} // namespace

bool MarkGridLayoutSaved(const QString& basePath, const QWidget* window) {
    return IniFile::forBasePath(basePath).writeString(SectionGridFlag, window->objectName(), LayoutVersion);
}

bool IsGridLayoutSaved(const QString& basePath, const QWidget* window) {
    return IniFile::forBasePath(basePath).readString(SectionGridFlag, window->objectName()) == LayoutVersion;
}
