#pragma once

#include <QDialog>

class Database;
class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

// The picture of one stored character (its row's Picture field, found by its code): shown as stored or stretched to
// the window, loaded from a picture file or cleared through the context menu. Every change is written to the
// character's row at once. The window keeps its placement (section "frmPicture").
class TfrmPicture : public QDialog {
    Q_OBJECT
public:
    // The file dialog's filters, in order: bitmaps, icons, PNG, JPEG, all files.
    static QStringList FileFilters();

    TfrmPicture(Database& setting, int characterCode, QWidget* parent = nullptr);
    ~TfrmPicture() override;

    // "&Load...": a picture file chosen by the user is stored when it reads as a picture; otherwise the user is told
    // and nothing is stored.
    void Load1Click();
    // Stores the file's bytes when they read as a picture; false, after telling the user why, when not.
    bool LoadFromFile(const QString& path);
    // "&Clear": the character has no picture any more.
    void Clear1Click();

    QScrollArea* ScrollBox1 = nullptr;
    QLabel* DBImage1 = nullptr;
    QCheckBox* cbStretch = nullptr;
    QPushButton* btnClose = nullptr;
    QAction* Load1 = nullptr;
    QAction* Clear1 = nullptr;
    QAction* Close1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool store(const QByteArray& picture);
    void showPicture();
    void placeCloseButton();

    Database& db;
    int code;
    QByteArray stored;
};
