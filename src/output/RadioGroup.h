#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

// A titled group of radio buttons answering with the index of the checked one (-1 for none). The buttons are named
// after the group with their index appended ("rgBitmapFormat0").
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& name, const QString& title, const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const;
    // An index outside the items leaves every button unchecked.
    void setItemIndex(int index);
    QRadioButton* button(int index) const { return buttons.value(index); }

private:
    QList<QRadioButton*> buttons;
};
