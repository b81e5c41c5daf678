/*
 * Shows the eight optional-information flags as check boxes, filled from
 * PrintAdditionalOptions::read() when the dialog is built and written back to the program's INI
 * file in the destructor, however the dialog was closed. Position i in definitions, in boxes and
 * in the flag list all name the same option.
 */
#include "output/TfrmPrintAdditionalOptions.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/ui/FormPlacement.h"
#include "output/PrintAdditionalOptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

// Customizing the hints and giving only WindowTitleHint asks for a title bar without the system
// menu or close button, which leaves OK as the visible way out.
TfrmPrintAdditionalOptions::TfrmPrintAdditionalOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmPrintAdditionalOptions"));
    setWindowTitle(QStringLiteral("Additional Output Information"));
    auto* layout = new QVBoxLayout(this);
    struct Box {
        QCheckBox** member;
        const char* name;
        const char* caption;
    };
    const Box definitions[] = {
        {&cbMiscellaneous, "cbMiscellaneous", "Miscellaneous Info"},
        {&cbAdvDisadSpecs, "cbAdvDisadSpecs", "Adv/Disad specifications"},
        {&cbSkillsSpecs, "cbSkillsSpecs", "Skills specifications"},
        {&cbPossessionsSpecs, "cbPossessionsSpecs", "Possessions specifications"},
        {&cbShowCostBreakdown, "cbShowCostBreakdown", "Annotated cost breakdown"},
        {&cbShowStory, "cbShowStory", "Story"},
        {&cbShowNote, "cbShowNote", "Note"},
        {&cbShowRace, "cbShowRace", "Race Specifications"},
    };
    const PrintAdditionalOptions stored = PrintAdditionalOptions::read();
    // Row i of definitions becomes flag i, so the count of 8 has to match both the table above and
    // the flags PrintAdditionalOptions holds.
    for (int i = 0; i < 8; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(definitions[i].caption), this);
        box->setObjectName(QString::fromLatin1(definitions[i].name));
        box->setChecked(stored.flag(i));
        *definitions[i].member = box;
        // boxes keeps the creation order that the destructor relies on to map each box back to its
        // flag index.
        boxes << box;
        layout->addWidget(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    FitTitle(*this);
}

// Starts from a default-built PrintAdditionalOptions and sets every flag from boxes, so what gets
// saved is what the screen showed, even when the dialog was closed with Escape.
TfrmPrintAdditionalOptions::~TfrmPrintAdditionalOptions() {
    PrintAdditionalOptions options;
    for (int i = 0; i < 8; ++i)
        options.flag(i) = boxes.at(i)->isChecked();
    IniFile ini = IniFile::forBasePath(IniBasePath);
    options.write(ini);
}
