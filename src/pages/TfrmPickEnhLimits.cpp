/*
 * Builds the picker of enhancements and limitations. CatalogLines turns catalog rows into pairs of
 * text and code, and the constructor shows each pair as an unchecked, checkable item that keeps
 * its code under Qt::UserRole. After the dialog closes, CheckedLines reads the checked texts back.
 * The multiplier button and the "*" and "+" keys both end in bbMutlClick, which rewrites the
 * selected item's text in place, so CheckedLines returns the multiplied text.
 */
#include "pages/TfrmPickEnhLimits.h"

#include "datastore/platform/Services.h"
#include "datastore/sql/TableCursor.h"
#include "pages/EnhLimitItems.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Returns an empty list for a closed table. For example, a row named "Fast" with percentage 20
// gives the line "Fast {20%}".
QList<TfrmPickEnhLimits::Line> TfrmPickEnhLimits::CatalogLines(TableCursor& catalog) {
    QList<Line> lines;
    if (!catalog.isOpen())
        return lines;
    const int kept = catalog.recNo();
    for (catalog.first(); !catalog.eof(); catalog.next())
        lines.append({catalog.value(QStringLiteral("Name")).toString() + QStringLiteral(" {") +
                          catalog.value(QStringLiteral("Percentage")).toString() + QStringLiteral("%}"),
                      catalog.value(QStringLiteral("Code")).toInt()});
    // The cursor's record is restored only when it had one, that is a record number above zero.
    if (kept > 0)
        catalog.setRecNo(kept);
    return lines;
}

TfrmPickEnhLimits::TfrmPickEnhLimits(const QList<Line>& lines, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPickEnhLimits"));
    setWindowTitle(QStringLiteral("Add Enhancements/Limitations"));

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    for (const Line& line : lines) {
        auto* item = new QListWidgetItem(line.text, CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, line.code);
    }
    // "*" and "+" multiply before the list's type-ahead search sees them.
    CheckListBox1->installEventFilter(this);

    bbMutl = new QPushButton(QStringLiteral("x"), this);
    bbMutl->setObjectName(QStringLiteral("bbMutl"));
    bbMutl->setToolTip(QStringLiteral("Multiply the selected line (* or +)"));
    connect(bbMutl, &QPushButton::clicked, this, &TfrmPickEnhLimits::bbMutlClick);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(bbMutl);
    row->addStretch();
    row->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckListBox1);
    layout->addLayout(row);
    resize(360, 400);
}

QStringList TfrmPickEnhLimits::CheckedLines() const {
    QStringList lines;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            lines.append(CheckListBox1->item(i)->text());
    return lines;
}

void TfrmPickEnhLimits::bbMutlClick() {
    QListWidgetItem* item = CheckListBox1->currentItem();
    if (!item)
        return;
    // If MultiplyEnhLimit throws, setText is never reached and runShowingErrors shows the error.
    Services::runShowingErrors([&] { item->setText(MultiplyEnhLimit(item->text())); });
}

// Any other key, and any event from other objects, goes on to QDialog's own filter.
bool TfrmPickEnhLimits::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CheckListBox1 && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text == QStringLiteral("*") || text == QStringLiteral("+")) {
            bbMutlClick();
            // Returning true consumes the key, so the list never receives it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
