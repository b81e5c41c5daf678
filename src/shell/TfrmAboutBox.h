#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The about box: a borderless, elliptic window with the program's name and version and an OK button. At start it
// serves as the splash window, with OK hidden and the progress bar shown (see Splash).
class TfrmAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutBox(QWidget* parent = nullptr);

    QLabel* lblVersion = nullptr;
    // Hidden on the about box; the splash shows it.
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};
