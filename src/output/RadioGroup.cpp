/*
 * A group box that builds one radio button per item, in a QButtonGroup with ids equal to the item
 * index.
 */
#include "output/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString& name, const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    // A QButtonGroup is exclusive by default, so checking one button unchecks the others.
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        button->setObjectName(name + QString::number(i));
        group->addButton(button, i);
        layout->addWidget(button);
        buttons << button;
    }
}

int RadioGroup::itemIndex() const {
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.at(i)->isChecked())
            return i;
    return -1;
}

void RadioGroup::setItemIndex(int index) {
    if (index >= 0 && index < buttons.size()) {
        buttons.at(index)->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button be unchecked. Exclusivity is therefore
    // switched off while every button is cleared, then switched back on.
    auto* group = buttons.isEmpty() ? nullptr : buttons.constFirst()->group();
    if (group)
        group->setExclusive(false);
    for (QRadioButton* button : buttons)
        button->setChecked(false);
    if (group)
        group->setExclusive(true);
}
