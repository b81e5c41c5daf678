/*
 * Builds a dialog that picks a skill as a prerequisite, optionally with a minimum level. When the
 * dialog opens, every skill is loaded with its category name into a two-column model. That model
 * backs an editable combo whose popup is a table view. skillName resolves the combo's text to the
 * catalog's spelling and gates the OK button. item() then joins that name with the level from the
 * spin box when "Min Level:" is chosen.
 */
#include "catalogs/TfrmPreReqSkills.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/sql/Database.h"
#include "datastore/ui/FormPlacement.h"
#include "pages/DialogParts.h"
#include "shell/ColorScheme.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TfrmPreReqSkills::TfrmPreReqSkills(const Database& db, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPreReqSkills"));
    setWindowTitle(QStringLiteral("Add/Modify Item Prerequisite"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    skills = new QStandardItemModel(0, 2, this);
    skills->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Category")});
    // The LEFT JOIN keeps skills with no matching category, which show an empty category; names
    // sort case-insensitively, and the code breaks ties between equal names.
    QSqlQuery rows = db.select(QStringLiteral("SELECT s.\"Name\", c.\"Name\" FROM \"skills\" s LEFT JOIN "
                                              "\"skillcategories\" c ON c.\"Code\" = s.\"CategoryCode\" "
                                              "ORDER BY s.\"Name\" COLLATE NOCASE, s.\"Code\""));
    while (rows.next()) {
        auto* name = new QStandardItem(rows.value(0).toString());
        auto* category = new QStandardItem(rows.value(1).toString());
        // The cells are read-only, so the popup only selects.
        name->setEditable(false);
        category->setEditable(false);
        skills->appendRow({name, category});
    }

    auto* layout = new QVBoxLayout(this);
    auto* skillLabel = new QLabel(QStringLiteral("Skill:"), this);
    icItems = new QComboBox(this);
    icItems->setObjectName(QStringLiteral("icItems"));
    icItems->setEditable(true);
    icItems->setInsertPolicy(QComboBox::NoInsert);
    // The table view as the popup shows both columns, while setModelColumn(0) makes the name the
    // combo's text.
    icItemsList = new QTableView(icItems);
    icItemsList->setObjectName(QStringLiteral("icItemsList"));
    icItemsList->verticalHeader()->hide();
    icItemsList->verticalHeader()->setDefaultSectionSize(icItemsList->fontMetrics().height() + 6);
    icItemsList->setShowGrid(true);
    icItemsList->setSelectionBehavior(QAbstractItemView::SelectRows);
    icItemsList->setSelectionMode(QAbstractItemView::SingleSelection);
    icItemsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    icItems->setModel(skills);
    icItems->setView(icItemsList);
    icItems->setModelColumn(0);
    icItems->setMaxVisibleItems(14);
    icItemsList->horizontalHeader()->setStretchLastSection(true);
    icItemsList->resizeColumnToContents(0);
    // The popup is as wide as the name column plus 160 pixels for the category column.
    icItemsList->setMinimumWidth(icItemsList->columnWidth(0) + 160);
    icItems->completer()->setCompletionMode(QCompleter::InlineCompletion);
    // Typing "ste" fills in the rest of the first matching name, whatever its letter case.
    icItems->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    icItems->setMinimumContentsLength(28);
    // Nothing is preselected, so OK starts disabled.
    icItems->setCurrentIndex(-1);
    skillLabel->setBuddy(icItems);
    layout->addWidget(skillLabel);
    layout->addWidget(icItems);

    gbOptions = new QGroupBox(QStringLiteral("Options"), this);
    gbOptions->setObjectName(QStringLiteral("gbOptions"));
    auto* options = new QGridLayout(gbOptions);
    rbNoMinLevel = new QRadioButton(QStringLiteral("No Min Level"), gbOptions);
    rbNoMinLevel->setObjectName(QStringLiteral("rbNoMinLevel"));
    rbNoMinLevel->setChecked(true);
    rbMinLevel = new QRadioButton(QStringLiteral("Min Level:"), gbOptions);
    rbMinLevel->setObjectName(QStringLiteral("rbMinLevel"));
    editMinLevel = new QSpinBox(gbOptions);
    editMinLevel->setObjectName(QStringLiteral("editMinLevel"));
    // The minimum level ranges from 1 to 10000 and starts at 12; it is used only when "Min Level:"
    // is checked.
    editMinLevel->setRange(1, 10000);
    editMinLevel->setValue(12);
    editMinLevel->setWrapping(false);
    options->addWidget(rbNoMinLevel, 0, 0, 1, 2);
    options->addWidget(rbMinLevel, 1, 0);
    options->addWidget(editMinLevel, 1, 1);
    options->setColumnStretch(2, 1);
    layout->addWidget(gbOptions);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bbOk = buttons->button(QDialogButtonBox::Ok);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbCancel = buttons->button(QDialogButtonBox::Cancel);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    layout->addWidget(buttons);
    // OK only while the combo names a skill.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!skillName().isEmpty())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each change to the combo's text, typed or picked, rechecks whether OK may be enabled.
    connect(icItems, &QComboBox::editTextChanged, this, &TfrmPreReqSkills::itemsChange);

    // Sets OK's starting state before the window is sized.
    itemsChange();
    adjustSize();
    // Wide enough for the whole caption beside the title bar's buttons.
    resize(qMax(width(), fontMetrics().horizontalAdvance(windowTitle()) + 160), height());
    // Centring comes first, so a saved placement, when present, overrides it.
    CentreOnScreen(*this);
    RestoreFormPlacement(IniBasePath, this);
    ColorScheme::current().ApplyColorScheme(*this);
}

TfrmPreReqSkills::~TfrmPreReqSkills() {
    SaveFormPlacement(IniBasePath, this);
}

QString TfrmPreReqSkills::skillName() const {
    const QString text = icItems->currentText().trimmed();
    if (text.isEmpty())
        return {};
    // Example: the text "  stealth " is trimmed to "stealth", and MatchFixedString matches it
    // exactly but case-insensitively, so "Stealth" is returned; with duplicate names the first row
    // in the list wins.
    const int row = icItems->findText(text, Qt::MatchFixedString);
    return row < 0 ? QString() : icItems->itemText(row);
}

QString TfrmPreReqSkills::item() const {
    const QString name = skillName();
    // Without a skill the result is empty whatever the level option; with "No Min Level" it is the
    // bare name.
    if (name.isEmpty() || !rbMinLevel->isChecked())
        return name;
    // Example: "Stealth" with "Min Level:" set to 12 gives "Stealth@12".
    return name + u'@' + QString::number(editMinLevel->value());
}

void TfrmPreReqSkills::itemsChange() {
    bbOk->setEnabled(!skillName().isEmpty());
}
