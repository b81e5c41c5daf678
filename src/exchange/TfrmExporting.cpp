#include "exchange/TfrmExporting.h"

#include "datastore/platform/Choosers.h"
#include "datastore/platform/PlainSaveChoice.h"
#include "datastore/platform/Services.h"
#include "exchange/ExchangeFolders.h"

#include <QLabel>

TfrmExporting::TfrmExporting(const QString& caption, Database& database, QWidget* parent)
    : PackageProgressWindow(caption, parent), db(database) {}

QString TfrmExporting::choosePackage(PackageKind kind, const QString& title) {
    Choosers::FileRequest request;
    request.title = title;
    request.folder = ExchangeFolders::lastExportPath();
    // The dialog starts without a name: the filter shows the kind's files, and a pattern in the name box would be
    // taken for the name of the package.
    request.filters = PackageFormat::exportFilters(kind);
    request.defaultSuffix = PackageFormat::extension(kind);
    const Choosers::FileChoice choice = PlainSaveChoice::choose(request);
    if (choice.cancelled())
        return QString();
    ExchangeFolders::rememberExportPackage(choice.path);
    return choice.path;
}

bool TfrmExporting::runShown(const std::function<void()>& work) {
    show();
    Services::instance().beginBusy();
    // The progress goes before an error box shows, and after the work when none does.
    const auto endProgress = [this] {
        Services::instance().endBusy();
        lblProgress->clear();
        hide();
    };
    const bool done = Services::runShowingErrors(work, endProgress);
    if (done)
        endProgress();
    return done;
}

void TfrmExporting::tellExported(const QString& text) {
    Services::instance().messageBoxWithHelp(text, Services::MessageKind::Information, Services::Button::Ok,
                                            ExchangeHelpContext);
}
