/*
 * Builds the PC Filter dialog in code. It has a group box of three check box and line edit pairs,
 * two three-choice groups from AddChoiceGroup for templates and races, and Set and Cancel buttons
 * that accept or reject. A small lambda builds each pair, puts it on a new grid row and wires the
 * two together. The widgets are exposed as public members.
 */
#include "shell/TfrmPCFilter.h"

#include "shell/ChoiceGroup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmPCFilter::TfrmPCFilter(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPCFilter"));
    setWindowTitle(QStringLiteral("PC Filter"));

    auto* fields = new QGroupBox(QStringLiteral("Filter on:"), this);
    fields->setObjectName(QStringLiteral("gbFilterOn"));
    auto* grid = new QGridLayout(fields);
    // Typing in a name checks its box; checking a box puts the focus in its name.
    const auto row = [this, fields, grid](const char* boxName, const char* editName, const QString& caption,
                                          QCheckBox*& box, QLineEdit*& edit) {
        box = new QCheckBox(caption, fields);
        box->setObjectName(QString::fromLatin1(boxName));
        edit = new QLineEdit(fields);
        edit->setObjectName(QString::fromLatin1(editName));
        // Each call appends a row below the previous ones, so the pairs stack in call order.
        const int at = grid->rowCount();
        grid->addWidget(box, at, 0);
        grid->addWidget(edit, at, 1);
        // textEdited fires only for user typing, not for setText in code, so filling a name
        // programmatically leaves its box as it is.
        connect(edit, &QLineEdit::textEdited, box, [box] { box->setChecked(true); });
        // Fires on any check, including the one typing causes; the edit then already has the
        // focus.
        connect(box, &QCheckBox::toggled, edit, [edit](bool checked) {
            if (checked)
                edit->setFocus();
        });
    };
    row("cbPCName", "edPCName", QStringLiteral("PC Name:"), cbPCName, edPCName);
    row("cbPlayerName", "edPlayerName", QStringLiteral("Player Name:"), cbPlayerName, edPlayerName);
    row("cbGameName", "edGameName", QStringLiteral("Game Name:"), cbGameName, edGameName);

    rgTemplates = AddChoiceGroup(
        this, QStringLiteral("rgTemplates"), QStringLiteral("Templates"),
        {QStringLiteral("Both"), QStringLiteral("Templates Only"), QStringLiteral("Non-Templates Only")});
    rgRaces = AddChoiceGroup(this, QStringLiteral("rgRaces"), QStringLiteral("Races"),
                             {QStringLiteral("Both"), QStringLiteral("Races Only"), QStringLiteral("Non-Races Only")});

    btnSet = new QPushButton(QStringLiteral("&Set"), this);
    btnSet->setObjectName(QStringLiteral("btnSet"));
    // Enter in a name field presses Set, which accepts.
    btnSet->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnSet, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSet);
    buttons->addWidget(btnCancel);
    auto* layout = new QGridLayout(this);
    layout->addWidget(fields, 0, 0, 1, 2);
    // The layout places the group's parent widget; templates and races sit side by side under the
    // name fields, which span both columns.
    layout->addWidget(qobject_cast<QWidget*>(rgTemplates->parent()), 1, 0);
    layout->addWidget(qobject_cast<QWidget*>(rgRaces->parent()), 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);
}
