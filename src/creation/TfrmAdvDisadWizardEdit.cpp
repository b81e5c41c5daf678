/*
 * Builds the wizard script editor window in code and moves its text to and from files. The
 * highlighter is attached to the editor's document, so it is made after the editor. After the
 * color scheme is applied, the highlighter takes the editor's base color as its background. The
 * window's placement is restored when it is built and saved when it is destroyed, under the
 * program's ini path.
 */
#include "creation/TfrmAdvDisadWizardEdit.h"

#include "creation/ScriptEdit.h"
#include "creation/WizardScriptHighlighter.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Services.h"
#include "datastore/platform/TextFileLines.h"
#include "datastore/platform/WriteFileAtomically.h"
#include "datastore/ui/FormPlacement.h"
#include "pages/DialogParts.h"
#include "shell/ColorScheme.h"
#include "shell/TfrmHelp.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAdvDisadWizardEdit::TfrmAdvDisadWizardEdit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAdvDisadWizardEdit"));
    setWindowTitle(QStringLiteral("Advantages/Disadvantages/Quirks Wizard Editor"));

    smWizards = new ScriptEdit(this);
    smWizards->setObjectName(QStringLiteral("smWizards"));
    highlighter = new WizardScriptHighlighter(smWizards->document());

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("&Help"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    // Return makes a new line in the script: no button closes the window by it.
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3})
        button->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { TfrmHelp::ShowWindowHelp(*this); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(smWizards, 1);
    layout->addLayout(buttons);

    resize(620, 450);
    ColorScheme::current().ApplyColorScheme(*this);
    // Set after the color scheme is applied, so highlighted text uses the scheme's base color
    // rather than the default one.
    highlighter->setBackground(smWizards->palette().color(QPalette::Base));
    CentreOnScreen(*this);
    // Restored after centring, so a stored placement wins over the centred position.
    RestoreFormPlacement(IniBasePath, this);
}

TfrmAdvDisadWizardEdit::~TfrmAdvDisadWizardEdit() {
    SaveFormPlacement(IniBasePath, this);
}

bool TfrmAdvDisadWizardEdit::LoadFromFile(const QString& fileName) {
    QStringList lines;
    QString error;
    if (!TextFileLines::read(fileName, lines, error)) {
        Services::error(QStringLiteral("The file \"%1\" could not be read: %2").arg(fileName, error));
        return false;
    }
    // The lines are joined with "\n" as the editor expects, and highlighting is run again over the
    // whole new text.
    smWizards->setPlainText(lines.join(u'\n'));
    highlighter->rehighlight();
    return true;
}

bool TfrmAdvDisadWizardEdit::SaveToFile(const QString& fileName) {
    QByteArray bytes;
    // Every line ends in CR LF, the last one included.
    for (const QString& line : TextFileLines::split(smWizards->toPlainText()))
        bytes += line.toUtf8() + "\r\n";
    return WriteFileAtomicallyOrShowError(fileName, bytes);
}
