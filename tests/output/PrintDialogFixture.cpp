/*
 * Opens the print dialog and reads back what it stored in the INI file at IniBasePath.
 */
#include "PrintDialogFixture.h"

#include "datastore/platform/AppPaths.h"
#include "output/PrintOptions.h"

std::unique_ptr<TfrmPrintOptions> PrintDialogFixture::open(const OutputWriters& writers, const QString& name) {
    return std::make_unique<TfrmPrintOptions>(writers, name);
}

IniFile PrintDialogFixture::ini() const {
    return IniFile::forBasePath(IniBasePath);
}

QString PrintDialogFixture::stored(const QString& key) const {
    return ini().readString(PrintOptions::section, key, QStringLiteral("<none>"));
}
