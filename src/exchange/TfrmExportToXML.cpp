/*
 * Exports the one character this dialog was given to an XML file. Button1Click asks for a file
 * name built from the character's name, applies edits still open elsewhere through the given
 * callback, and writes with CharacterXmlWriter into a QSaveFile. It then reports either the error
 * or "Exported.", and the dialog stays open for further exports.
 */
#include "exchange/TfrmExportToXML.h"

#include "datastore/platform/PlainSaveChoice.h"
#include "datastore/platform/Services.h"
#include "datastore/text/UDFs.h"
#include "datastore/ui/FormPlacement.h"
#include "exchange/CharacterXmlWriter.h"
#include "model/TPC.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

// The commit callback is moved into the member and may be empty, in which case Button1Click skips
// it.
TfrmExportToXML::TfrmExportToXML(TPC& character, std::function<void()> commitEdits, QWidget* parent)
    : QDialog(parent), pc(character), commitPendingEdits(std::move(commitEdits)) {
    setObjectName(QStringLiteral("frmExportToXML"));
    setWindowTitle(QStringLiteral("Export Current Character/Race/Template to XML"));

    GroupBox1 = new QGroupBox(QStringLiteral("Options"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    CheckBox1 = new QCheckBox(QStringLiteral("&Include details for items (not available yet)"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setEnabled(false);
    auto* options = new QVBoxLayout(GroupBox1);
    options->addWidget(CheckBox1);

    Button1 = new QPushButton(QStringLiteral("&Export"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Close"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, &TfrmExportToXML::Button1Click);
    // Escape rejects the dialog, as Close does.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addStretch();
    layout->addLayout(buttons);
    FitTitle(*this);
}

// Returning on cancel comes before the commit, so cancelling the file dialog leaves pending edits
// where they are.
void TfrmExportToXML::Button1Click() {
    Choosers::FileRequest request;
    request.title = QStringLiteral("Export to XML");
    request.fileName = NameToFileName(pc.Name) + QStringLiteral(".xml");
    request.filters = {QStringLiteral("XML Files (*.xml *.XML)"), QStringLiteral("All Files (*)")};
    request.defaultSuffix = QStringLiteral("xml");
    const Choosers::FileChoice choice = PlainSaveChoice::choose(request);
    if (choice.cancelled())
        return;
    // Commits after the file is chosen and before writing, so the document includes edits not yet
    // handed to the character.
    if (commitPendingEdits)
        commitPendingEdits();

    // The file is replaced only once the whole document is written, so a failed export keeps an older file. It is
    // written unbuffered: a buffered flush that writes part of the data (a full disk) is not reported as a failure,
    // whereas a direct write tells how much it wrote.
    QSaveFile file(choice.path);
    // Stays empty on success. Otherwise it holds the message of the first step that failed: open,
    // write or commit.
    QString reason;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        reason = file.errorString();
    else if (!CharacterXmlWriter::write(pc, file)) {
        // A false result from the writer with no device error is taken as a short write.
        // cancelWriting then drops the temporary file, so the target file is left as it was.
        reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                      : QStringLiteral("Only part of the document could be written; the disk may be full.");
        file.cancelWriting();
    } else if (!file.commit())
        reason = file.errorString();
    if (!reason.isEmpty()) {
        Services::error(QStringLiteral("The file \"%1\" could not be written: %2")
                            .arg(QDir::toNativeSeparators(choice.path), reason));
        return;
    }
    Services::information(QStringLiteral("Exported."));
}
