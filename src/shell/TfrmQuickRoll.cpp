/*
 * Builds the quick-roll side window and rolls dice into it. The constructor lays out three dice
 * choices with 3d6 selected, the Roll! button, the result label and a note, then rolls once so the
 * window never opens empty. bbQuickRollClick reads the checked button through diceCount, draws one
 * face per die and keeps the sum in lastTotal. Copy1Click later puts only that stored sum on the
 * clipboard, so copying never rolls again.
 */
#include "shell/TfrmQuickRoll.h"

#include "shell/Dice.h"

#include <QAction>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmQuickRoll::TfrmQuickRoll()
    : SideWindow(QStringLiteral("frmQuickRoll"), QStringLiteral("Quick Roll"), QSize(185, 85)) {
    fitFont({{QStringLiteral("Use Control+Q to roll and copy"), 177}});

    rgDices = new QGroupBox(QStringLiteral(" Dices "), this);
    rgDices->setObjectName(QStringLiteral("rgDices"));
    auto* diceLayout = new QVBoxLayout(rgDices);
    diceLayout->setContentsMargins(6, 0, 6, 2);
    diceLayout->setSpacing(0);
    // Every button is a child of the same group box, so as sibling radio buttons only one can be
    // checked at a time.
    auto addDice = [this, diceLayout](const char* name, const QString& caption) {
        auto* button = new QRadioButton(caption, rgDices);
        button->setObjectName(QString::fromLatin1(name));
        diceLayout->addWidget(button);
        return button;
    };
    rb1d6 = addDice("rb1d6", QStringLiteral("1d6"));
    rb2d6 = addDice("rb2d6", QStringLiteral("2d6"));
    rb3d6 = addDice("rb3d6", QStringLiteral("3d6"));
    // The default choice; diceCount also falls back to three whenever neither 1d6 nor 2d6 is
    // checked.
    rb3d6->setChecked(true);

    bbQuickRoll = new QPushButton(QStringLiteral("Roll!"), this);
    bbQuickRoll->setObjectName(QStringLiteral("bbQuickRoll"));
    bbQuickRoll->setDefault(true);
    connect(bbQuickRoll, &QPushButton::clicked, this, &TfrmQuickRoll::bbQuickRollClick);

    auto* resultTitle = new QLabel(QStringLiteral("Result:"), this);
    lblResult = new QLabel(this);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* note = new QLabel(QStringLiteral("Use Control+Q to roll and copy total to clipboard"), this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The dice at the left, the whole height; at their right the button, the result and the note below them.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(2);
    // The dice group spans rows 0 to 2 of column 0; column 2 and row 2 stretch, so extra space
    // goes to the result and the note.
    layout->addWidget(rgDices, 0, 0, 3, 1);
    layout->addWidget(bbQuickRoll, 0, 1, 1, 2);
    layout->addWidget(resultTitle, 1, 1);
    layout->addWidget(lblResult, 1, 2);
    layout->addWidget(note, 2, 1, 1, 2);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);
    // The design size, or more where the font needs it.
    setFixedSize(size().expandedTo(layout->totalMinimumSize()));

    // A menu item that is never shown: Ctrl+C copies while the window is active.
    Copy1 = new QAction(QStringLiteral("Copy"), this);
    Copy1->setObjectName(QStringLiteral("Copy1"));
    Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(Copy1, &QAction::triggered, this, &TfrmQuickRoll::Copy1Click);
    addAction(Copy1);

    // An initial roll, so lblResult and lastTotal already hold a real result before the first
    // click or copy.
    bbQuickRollClick();
}

int TfrmQuickRoll::diceCount() const {
    return rb1d6->isChecked() ? 1 : rb2d6->isChecked() ? 2 : 3;
}

void TfrmQuickRoll::bbQuickRollClick() {
    QStringList faces;
    int total = 0;
    // One roll per chosen die; faces keep the order in which they were drawn.
    for (int i = diceCount(); i > 0; --i) {
        const int face = Dice::instance().roll();
        faces << QString::number(face);
        total += face;
    }
    lastTotal = total;
    // One die shows just its face, e.g. "4"; two or more show the faces and their sum, e.g. 3, 5
    // and 2 as "3+5+2=10".
    lblResult->setText(faces.size() == 1 ? faces.first()
                                         : faces.join(u'+') + QStringLiteral("=") + QString::number(total));
}

void TfrmQuickRoll::Copy1Click() {
    // Copies lastTotal, not the label text, so for "3+5+2=10" only "10" goes to the clipboard.
    QGuiApplication::clipboard()->setText(QString::number(lastTotal));
}

void TfrmQuickRoll::keyPressEvent(QKeyEvent* event) {
    // Both the main Return key and the keypad Enter roll; every other key goes on to SideWindow's
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        bbQuickRoll->click();
        return;
    }
    SideWindow::keyPressEvent(event);
}
