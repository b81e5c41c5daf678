#pragma once

#include "datastore/platform/IniFile.h"

#include <QObject>
#include <QPointer>
#include <optional>

class QWidget;

// Gathers what the program stores as it ends into one write of the configuration file: from the moment the window
// is asked to close until the object is freed (after every window is gone), the writes made through the file and its
// copies wait for one write. A close the window refuses writes what it stored at once, when the message loop next
// runs.
class ClosingUpdate : public QObject {
    Q_OBJECT

public:
    ClosingUpdate(QWidget* window, IniFile file);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void endIfRefused();

    QPointer<QWidget> window;
    IniFile file;
    std::optional<IniFileUpdate> update;
};
