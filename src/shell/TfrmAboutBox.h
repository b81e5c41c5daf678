#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The about box: a borderless, elliptic window with the program's name and version, the credits image and an OK
// button. A click on the credits image names the libraries QIRO is built with and their licences. At start the box
// serves as the splash window, with OK hidden and the progress bar shown (see Splash).
class TfrmAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutBox(QWidget* parent = nullptr);

    // The libraries QIRO is built with and their licences.
    static QString CreditsText();
    // A click on the credits image: the credits in an information box.
    void imgCreditsClick();

    QLabel* lblVersion = nullptr;
    QLabel* imgCredits = nullptr;
    // Hidden on the about box; the splash shows it.
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
