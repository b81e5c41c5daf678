/*
 * Builds the "Setting Cleanup" dialog, which lists the given book names with every checkbox
 * ticked. The user unticks the books to drop, and "Clear All" unticks them all. "Clean Up!" builds
 * a confirmation text from the unticked books; the dialog accepts only when the user answers Yes.
 * When nothing is unticked, it shows a notice instead and stays open.
 */
#include "catalogs/TfrmRemoveBooks.h"

#include "datastore/platform/Services.h"
#include "pages/DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The separator goes between book names on one line, and the indent starts each line of the list.
const QString kSeparator = QStringLiteral("  /  ");
const QString kIndent = QStringLiteral("    ");

} // namespace

TfrmRemoveBooks::TfrmRemoveBooks(const QString& settingName, const QStringList& sourceNames, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      setting(settingName) {
    setObjectName(QStringLiteral("frmRemoveBooks"));
    setWindowTitle(QStringLiteral("Setting Cleanup"));

    auto* settingRow = new QHBoxLayout;
    settingRow->addWidget(new QLabel(QStringLiteral("Setting:"), this));
    lblSetting = new QLabel(settingName, this);
    lblSetting->setObjectName(QStringLiteral("lblSetting"));
    QFont bold = lblSetting->font();
    bold.setBold(true);
    lblSetting->setFont(bold);
    settingRow->addWidget(lblSetting, 1);

    auto* text = new QLabel(QStringLiteral("Remove the checkmark next to books which you do not want to use in this "
                                           "setting."),
                            this);
    text->setWordWrap(true);
    auto* note = new QLabel(QStringLiteral("Note: Unusused book's will be removed from the setting."), this);
    note->setWordWrap(true);

    chkSources = new QListWidget(this);
    chkSources->setObjectName(QStringLiteral("chkSources"));
    for (const QString& name : sourceNames) {
        auto* item = new QListWidgetItem(name, chkSources);
        // Each item is user-checkable, and all start checked, meaning every book is kept.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }

    btnClearAll = new QPushButton(QStringLiteral("Clear All"), this);
    btnClearAll->setObjectName(QStringLiteral("btnClearAll"));
    btnCleanup = new QPushButton(QStringLiteral("Clean Up!"), this);
    btnCleanup->setObjectName(QStringLiteral("btnCleanup"));
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClearAll, &QPushButton::clicked, this, &TfrmRemoveBooks::btnClearAllClick);
    connect(btnCleanup, &QPushButton::clicked, this, &TfrmRemoveBooks::btnCleanupClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnClearAll);
    buttons->addStretch(1);
    buttons->addWidget(btnCleanup);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settingRow);
    layout->addWidget(text);
    layout->addWidget(note);
    layout->addWidget(chkSources, 1);
    layout->addLayout(buttons);
    resize(420, 420);
    CentreOnScreen(*this);
}

void TfrmRemoveBooks::btnClearAllClick() {
    for (int i = 0; i < chkSources->count(); ++i)
        chkSources->item(i)->setCheckState(Qt::Unchecked);
}

QString TfrmRemoveBooks::CleanupMessage() const {
    QString message = QStringLiteral("The following book(s) and all associated data will be removed from the \"") +
                      setting + QStringLiteral("\" setting.\n\n") + kIndent;
    int removed = 0;
    for (int i = 0; i < chkSources->count(); ++i) {
        // Checked books are kept, so only unchecked ones are listed and counted.
        if (chkSources->item(i)->checkState() == Qt::Checked)
            continue;
        message += chkSources->item(i)->text() + kSeparator;
        // Five books to a line.
        if (i != 0 && i % 5 == 0) {
            // The trailing separator is dropped before the line break, so no line ends in "/".
            message.chop(kSeparator.size());
            message += QLatin1Char('\n') + kIndent;
        }
        ++removed;
    }
    // An empty result tells btnCleanupClick that there is nothing to remove.
    if (removed == 0)
        return {};
    // This drops the separator left after the last listed book.
    if (message.endsWith(kSeparator))
        message.chop(kSeparator.size());
    message += QStringLiteral("\n\nAre you sure you want to remove ") +
               (removed == 1 ? QStringLiteral("this book") : QStringLiteral("these %1 books").arg(removed)) +
               QLatin1Char('?');
    return message;
}

void TfrmRemoveBooks::btnCleanupClick() {
    const QString message = CleanupMessage();
    if (message.isEmpty()) {
        Services::information(QStringLiteral("No books were removed from the list. Nothing to do!"));
        return;
    }
    // Only a Yes answer accepts; Cancel leaves the dialog open with its checkmarks as they are.
    if (Services::confirm(message, Services::Buttons(Services::Button::Yes) | Services::Button::Cancel))
        accept();
}
