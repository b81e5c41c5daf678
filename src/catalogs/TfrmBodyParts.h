#pragma once

#include "model/CoversText.h"

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QPushButton;
class QSvgWidget;

// "Body Parts": the hit locations an armour covers, ticked on a picture of a body. Each of the twelve boxes stands
// for one item of the Covers text ("3-4", "5", ... "17-18"); SetCovers ticks the boxes whose locations the text
// covers, GetCovers writes the ticked items in box order, joined by ", ". "&Help" shows the help page about the window.
class TfrmBodyParts : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBodyParts(QWidget* parent = nullptr);

    // Ticks each box whose locations an item of the text covers; unticks the others. Ranges are compared with the
    // boxes' locations, never expanded, so any range is cheap. Raises a ConversionError (with the item's text) when a
    // range's ends are not whole numbers; the boxes are then left as they were.
    void SetCovers(const QString& covers);
    // The items of the ticked boxes in box order, joined by ", "; empty when none is ticked.
    QString GetCovers() const;

    // One item of a Covers text read as the locations it covers; raises a ConversionError for a range whose ends are
    // not whole numbers. A reversed range covers nothing; an item that is no number covers nothing.
    static CoverItem ExpandCoverRange(const QString& piece);
    // Adds an item to a Covers text, with ", " before it unless the text is empty.
    static void AppendCoverItem(QString& covers, const QString& item);

    QSvgWidget* imgBody = nullptr;
    QCheckBox* chk3_4 = nullptr;
    QCheckBox* chk5 = nullptr;
    QCheckBox* chk6 = nullptr;
    QCheckBox* chk7 = nullptr;
    QCheckBox* chk8 = nullptr;
    QCheckBox* chk9 = nullptr;
    QCheckBox* chk10 = nullptr;
    QCheckBox* chk11 = nullptr;
    QCheckBox* chk12 = nullptr;
    QCheckBox* chk13_14 = nullptr;
    QCheckBox* chk15_16 = nullptr;
    QCheckBox* chk17_18 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

    // The boxes in the order their items are written.
    QList<QCheckBox*> boxes() const;
};
