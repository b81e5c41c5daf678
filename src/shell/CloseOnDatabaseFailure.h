#pragma once

#include <QObject>

class QWidget;

// Closes the main window when it becomes active while the data module could not open the setting's tables
// (DM1->DatabaseOpenFailed). The data module has already told the user why; closing the main window ends the program.
class CloseOnDatabaseFailure : public QObject {
    Q_OBJECT

public:
    // Watches the window's activation; the watcher belongs to the window.
    static void install(QWidget* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CloseOnDatabaseFailure(QWidget* mainWindow);

    QWidget* window;
};
