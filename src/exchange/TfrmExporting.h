#pragma once

#include "exchange/PackageFormat.h"
#include "exchange/PackageProgressWindow.h"
#include "shell/TfrmHelp.h"

#include <functional>

class Database;

// The progress window of a package export: its label and gauge follow the writer. The kinds' windows add the writer
// they run.
class TfrmExporting : public PackageProgressWindow {
    Q_OBJECT
public:
    TfrmExporting(const QString& caption, Database& db, QWidget* parent);

protected:
    // The save dialog of the kind, starting in [Export] LastPath without a name, whose folder it remembers; empty on
    // cancel. A name holding a wildcard is refused.
    static QString choosePackage(PackageKind kind, const QString& title);
    // Runs the writer with the window shown and the busy cursor. A failure shows its message and gives false; the
    // success box is the caller's, after the package is whole.
    bool runShown(const std::function<void()>& work);
    // The information box that ends an export of characters or books, with OK and Help (the exchange packages'
    // help).
    static void tellExported(const QString& text);

    // The help context of the exchange packages.
    static constexpr int ExchangeHelpContext = TfrmHelp::ExchangeContext;

    Database& db;
};
