/*
 * Builds a titled group box holding a column of radio buttons and returns their exclusive button
 * group.
 */
#include "shell/ChoiceGroup.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

QButtonGroup* AddChoiceGroup(QWidget* parent, const QString& name, const QString& title, const QStringList& captions) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions.at(i), box);
        button->setChecked(i == 0);
        // Each button's id is its caption's index, so checkedId() gives the chosen caption's
        // position.
        group->addButton(button, i);
        layout->addWidget(button);
    }
    return group;
}
