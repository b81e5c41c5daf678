/*
 * Shows a modal lookup made of an editable combo of sorted abbreviations and a label with the
 * meaning of whatever text the combo holds. Execute loads the abbreviation list from the program
 * folder, builds the window around it and runs it. Every change to the combo's text, whether typed
 * or picked, runs icCodeChange, which asks the list for the meaning.
 */
#include "catalogs/TfrmSourceCodes.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Services.h"
#include "pages/DialogParts.h"
#include "shell/ColorScheme.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSourceCodes::TfrmSourceCodes(SourceAbbreviations abbreviations, QWidget* parent)
    : QDialog(parent), list(std::move(abbreviations)) {
    setObjectName(QStringLiteral("frmSourceCodes"));
    setWindowTitle(QStringLiteral("Source Codes"));
    // These flags give a title bar with only a title and a close button, without minimise or
    // maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    auto* codeRow = new QHBoxLayout;
    auto* codeLabel = new QLabel(QStringLiteral("Abbreviation:"), this);
    icCode = new QComboBox(this);
    icCode->setObjectName(QStringLiteral("icCode"));
    icCode->setEditable(true);
    // NoInsert keeps typed text out of the item list, so the items remain exactly the loaded
    // abbreviations.
    icCode->setInsertPolicy(QComboBox::NoInsert);
    icCode->addItems(list.sortedAbbreviations());
    // While the user types, inline completion fills in the rest of the first matching abbreviation
    // as selected text, ignoring letter case.
    icCode->completer()->setCompletionMode(QCompleter::InlineCompletion);
    icCode->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    icCode->setMinimumContentsLength(12);
    codeLabel->setBuddy(icCode);
    codeRow->addWidget(codeLabel);
    codeRow->addWidget(icCode, 1);
    layout->addLayout(codeRow);

    rlDescription = new QLabel(this);
    rlDescription->setObjectName(QStringLiteral("rlDescription"));
    rlDescription->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    rlDescription->setWordWrap(true);
    rlDescription->setMinimumHeight(rlDescription->fontMetrics().lineSpacing() * 2 + 8);
    rlDescription->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(rlDescription);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    bbClose = new QPushButton(QStringLiteral("Close"), this);
    bbClose->setObjectName(QStringLiteral("bbClose"));
    // Enter in the combo stays there; Esc and the button close.
    bbClose->setAutoDefault(false);
    buttons->addWidget(bbClose);
    layout->addLayout(buttons);
    connect(bbClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(icCode, &QComboBox::editTextChanged, this, &TfrmSourceCodes::icCodeChange);

    // An empty list leaves the combo with no current item and empty text.
    if (icCode->count() > 0)
        icCode->setCurrentIndex(0);
    // What is typed first replaces the abbreviation shown.
    icCode->lineEdit()->selectAll();
    // This direct call fills the label even when no signal fired, as with an empty list where the
    // text never changed.
    icCodeChange();
    resize(420, sizeHint().height());
    CentreOnScreen(*this);
    ColorScheme::current().ApplyColorScheme(*this);
}

bool TfrmSourceCodes::Execute(QWidget* parent) {
    SourceAbbreviations abbreviations;
    QString error;
    // On failure the message that load filled in is shown, and no window is built.
    if (!abbreviations.load(AppPaths::programFolder(), error)) {
        Services::error(error);
        return false;
    }
    // The abbreviations are moved into the window, which holds them for as long as it is shown.
    TfrmSourceCodes window(std::move(abbreviations), parent);
    window.exec();
    // Returns true whichever way the window was closed; the result tells only whether it was
    // shown.
    return true;
}

void TfrmSourceCodes::icCodeChange() {
    rlDescription->setText(list.meaningOf(icCode->currentText()));
}
