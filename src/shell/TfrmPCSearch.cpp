/*
 * Builds the Search for PC dialog in code. It has a form of three labelled line edits, a
 * three-choice templates group and three untitled two-choice groups for origin, direction and
 * match, all from AddChoiceGroup. Start and Cancel accept or reject. The widgets are exposed as
 * public members.
 */
#include "shell/TfrmPCSearch.h"

#include "shell/ChoiceGroup.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmPCSearch::TfrmPCSearch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPCSearch"));
    setWindowTitle(QStringLiteral("Search for PC"));

    auto* fields = new QGroupBox(QStringLiteral("Search for:"), this);
    fields->setObjectName(QStringLiteral("gbSearchFor"));
    auto* form = new QFormLayout(fields);
    // Builds one line edit in the group box and adds it with its caption as a new form row.
    const auto edit = [fields, form](const char* name, const QString& caption) {
        auto* line = new QLineEdit(fields);
        line->setObjectName(QString::fromLatin1(name));
        form->addRow(caption, line);
        return line;
    };
    edPCName = edit("edPCName", QStringLiteral("PC Name:"));
    edPlayerName = edit("edPlayerName", QStringLiteral("Player Name:"));
    edGameName = edit("edGameName", QStringLiteral("Game Name:"));

    rgTemplates = AddChoiceGroup(
        this, QStringLiteral("rgTemplates"), QStringLiteral("Templates"),
        {QStringLiteral("Both"), QStringLiteral("Templates Only"), QStringLiteral("Non-Templates Only")});
    // An empty title leaves the group box untitled.
    rgOrigin = AddChoiceGroup(this, QStringLiteral("rgOrigin"), QString(),
                              {QStringLiteral("Start from &top/bottom"), QStringLiteral("Start from &current")});
    rgDirection = AddChoiceGroup(this, QStringLiteral("rgDirection"), QString(),
                                 {QStringLiteral("Search &forward"), QStringLiteral("Search &backward")});
    rgMatch = AddChoiceGroup(this, QStringLiteral("rgMatch"), QString(),
                             {QStringLiteral("Match all (faster)"), QStringLiteral("Match parts (slower)")});

    btnStart = new QPushButton(QStringLiteral("&&Start"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    // Enter in a field presses Start, which accepts.
    btnStart->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnStart, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnStart);
    buttons->addWidget(btnCancel);
    auto* layout = new QGridLayout(this);
    layout->addWidget(fields, 0, 0, 1, 3);
    // Templates spans rows 1 to 3 of column 0, beside the three untitled groups stacked in column
    // 1; the fields and buttons span all three columns.
    layout->addWidget(qobject_cast<QWidget*>(rgTemplates->parent()), 1, 0, 3, 1);
    layout->addWidget(qobject_cast<QWidget*>(rgOrigin->parent()), 1, 1);
    layout->addWidget(qobject_cast<QWidget*>(rgDirection->parent()), 2, 1);
    layout->addWidget(qobject_cast<QWidget*>(rgMatch->parent()), 3, 1);
    layout->addLayout(buttons, 4, 0, 1, 3);
}
