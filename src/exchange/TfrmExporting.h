#pragma once

#include "exchange/PackageFormat.h"
#include "exchange/ProgressSink.h"

#include <QDialog>

#include <functional>

class Database;
class QLabel;
class QProgressBar;

// The progress window of a package export: its label and gauge follow the writer, and the message loop runs at
// every step. The kinds' windows add the writer they run.
class TfrmExporting : public QDialog, public ProgressSink {
    Q_OBJECT
public:
    TfrmExporting(const QString& caption, Database& db, QWidget* parent);

    void setLabel(const QString& label) override;
    void setMaximum(int maximum) override;
    void step() override;

    QProgressBar* Gauge1 = nullptr;
    QLabel* lblProgress = nullptr;

protected:
    // The save dialog of the kind, starting in [Export] LastPath, whose folder it remembers; empty on cancel.
    static QString choosePackage(PackageKind kind, const QString& title);
    // Runs the writer with the window shown and the busy cursor. A failure shows its message and gives false; the
    // success box is the caller's, after the package is whole.
    bool runShown(const std::function<void()>& work);
    // The information box that ends an export of characters or books, with OK and Help (the exchange packages'
    // help).
    static void tellExported(const QString& text);

    // The help context of the exchange packages.
    static constexpr int ExchangeHelpContext = 21;

    Database& db;
};
