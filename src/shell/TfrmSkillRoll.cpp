/*
 * Rolls three dice against a value the user picks from the character. The constructor builds the
 * form, keeps the result box white under any colour scheme, and calls fill, which gathers the
 * fixed attribute and sense entries plus every skill, sorts them and restores the last choice and
 * modifier from [Roll]. Picking an item shows its stored target in lblLevel; btnRollClick reads
 * that label and the modifier, leaves the verdict to SkillRollRules and writes coloured lines.
 * done saves the current index and modifier text whichever way the dialog closes.
 */
#include "shell/TfrmSkillRoll.h"

#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniKey.h"
#include "datastore/platform/Services.h"
#include "model/TPC.h"
#include "shell/ColorScheme.h"
#include "shell/Dice.h"
#include "shell/SkillRollRules.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The skill and the modifier of the last roll.
const IniKey<int> LastSkill{QStringLiteral("Roll"), QStringLiteral("LastSkill"), 0};
// Kept as the raw text of meModifier, so whatever was typed, valid or not, comes back as typed.
const IniKey<QString> LastModifier{QStringLiteral("Roll"), QStringLiteral("LastModifier")};
// Compared without case against the chosen item's text in btnRollClick to decide whether the
// fright outcome follows.
const QString kFrightCheck = QStringLiteral("[Fright Check]");

// Appends one line of the result in its colour; the first line goes into the document's first block.
void addLine(QTextCursor& cursor, bool first, const QString& text, const QColor& color, bool bold) {
    // Only later lines open a new block, so the cleared document gets no empty first paragraph.
    if (!first)
        cursor.insertBlock();
    QTextCharFormat format;
    format.setForeground(color);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    // The block carries the format as well as the text, which matters for the empty spacer lines
    // that have no text of their own.
    cursor.setBlockCharFormat(format);
    cursor.insertText(text, format);
}

// Navy for plain lines, red for a failed verdict, blue for a passed one.
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);

} // namespace

TfrmSkillRoll::TfrmSkillRoll(TPC& character, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSkillRoll"));
    setWindowTitle(QStringLiteral("Skill Roll"));

    icSkills = new QComboBox(this);
    icSkills->setObjectName(QStringLiteral("icSkills"));
    icSkills->setEditable(false);
    icSkills->setMinimumContentsLength(28);
    // A placeholder until fill selects an item and icSkillsChange replaces it.
    lblLevel = new QLabel(QStringLiteral("10"), this);
    lblLevel->setObjectName(QStringLiteral("lblLevel"));
    meModifier = new QLineEdit(this);
    meModifier->setObjectName(QStringLiteral("meModifier"));
    memoResult = new QTextEdit(this);
    memoResult->setObjectName(QStringLiteral("memoResult"));
    memoResult->setReadOnly(true);
    btnRoll = new QPushButton(QStringLiteral("Roll (3D6)!"), this);
    btnRoll->setObjectName(QStringLiteral("btnRoll"));
    btnRoll->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnRoll, &QPushButton::clicked, this, &TfrmSkillRoll::btnRollClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Roll against:"), icSkills);
    fields->addRow(QStringLiteral("Level:"), lblLevel);
    fields->addRow(QStringLiteral("Bonus/Penalty:"), meModifier);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnRoll);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(memoResult, 1);
    layout->addLayout(buttons);
    resize(420, 360);

    ColorScheme::current().ApplyColorScheme(*this);
    // The result keeps its own colours (navy, red, blue) on white under every scheme.
    QPalette white = memoResult->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, QColor(0, 0, 128));
    memoResult->setPalette(white);

    // The change signal is connected only after filling, and fill also blocks it, so
    // icSkillsChange never runs on a half-built list; fill calls it once itself.
    fill(character);
    connect(icSkills, &QComboBox::currentIndexChanged, this, &TfrmSkillRoll::icSkillsChange);
}

void TfrmSkillRoll::fill(TPC& character) {
    // Holds back currentIndexChanged while items are added and the saved index is set.
    const QSignalBlocker blocker(icSkills);
    // The fixed entries; Will appears twice, once under the fright check name, both with the same
    // target.
    QList<std::pair<QString, qint64>> items = {
        {QStringLiteral("[IQ]"), character.IQ},
        {QStringLiteral("[HT]"), character.HT},
        {QStringLiteral("[ST]"), character.ST},
        {QStringLiteral("[DX]"), character.DX},
        {QStringLiteral("[Will]"), character.Will()},
        {kFrightCheck, character.Will()},
        {QStringLiteral("[Hearing]"), character.Hearing()},
        {QStringLiteral("[Vision]"), character.Vision()},
        {QStringLiteral("[Smelling]"), character.Smelling()},
        {QStringLiteral("[Tasting]"), character.Tasting()},
        {QStringLiteral("[Sense Roll/Perception]"), character.Perception()},
    };
    for (int i = 0; i < character.Skills.Count(); ++i) {
        const TAbility& skill = *character.Skills.Items(i);
        // The skill's name from the data module by its code, followed by its trimmed description
        // after a slash when one is set, e.g. "Name/Detail".
        QString text = character.DataModule().GetSkill(skill.Code)->Name;
        const QString description = skill.Description.trimmed();
        if (!description.isEmpty())
            text += QLatin1Char('/') + description;
        items.append({text, skill.Level});
    }
    // By character codes without case: the same order on every machine and under every locale.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        // The sort is stable, so texts that differ only in case keep the order they were appended
        // in.
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    // Each item carries its target as user data, which icSkillsChange reads back into lblLevel.
    for (const auto& [text, target] : items)
        icSkills->addItem(text, target);

    const IniFile ini = IniFile::forBasePath(IniBasePath);
    meModifier->setText(LastModifier.read(ini));
    const int last = LastSkill.read(ini);
    // The saved index is a position in the sorted list, so a changed list may land it on another
    // item; out of range, e.g. 40 with 30 items, it falls back to the first.
    icSkills->setCurrentIndex(last >= 0 && last < icSkills->count() ? last : 0);
    // Called by hand because the signal blocker held back the change signal.
    icSkillsChange();
    memoResult->clear();
}

void TfrmSkillRoll::icSkillsChange() {
    // The index is -1 only on an empty list, and then the label keeps its text.
    if (icSkills->currentIndex() >= 0)
        lblLevel->setText(QString::number(icSkills->currentData().toLongLong()));
}

void TfrmSkillRoll::btnRollClick() {
    qint64 modifier = 0;
    // A modifier that does not parse stops the roll before any die is drawn.
    if (!SkillRollRules::ReadModifier(meModifier->text(), modifier)) {
        Services::error(SkillRollRules::InvalidModifierMessage());
        return;
    }
    Dice& dice = Dice::instance();
    const int d1 = dice.roll();
    const int d2 = dice.roll();
    const int d3 = dice.roll();
    // Three separate rolls are summed so that each face can also be shown.
    const qint64 roll = d1 + d2 + d3;
    // The level comes from the label text, i.e. what icSkillsChange last showed, plus the
    // modifier, e.g. 12 and -2 give 10.
    const qint64 effective = lblLevel->text().toLongLong() + modifier;
    const SkillRollRules::Verdict verdict = SkillRollRules::Judge(roll, effective);
    const bool failed = SkillRollRules::IsFailure(verdict);
    // The distance between roll and effective skill either way, e.g. 13 against 10 gives 3, as
    // does 7 against 10.
    const qint64 difference = roll > effective ? roll - effective : effective - roll;

    memoResult->clear();
    QTextCursor cursor(memoResult->document());
    addLine(cursor, true, QStringLiteral("Effective skill: %1").arg(effective), kNavy, false);
    addLine(cursor, false, QStringLiteral("Rolled a %1 (%2 + %3 + %4).").arg(roll).arg(d1).arg(d2).arg(d3), kNavy,
            false);
    // Empty spacer lines around the verdict; only the verdict itself is coloured red on failure
    // and blue otherwise.
    addLine(cursor, false, QString(), kNavy, true);
    addLine(cursor, false, SkillRollRules::VerdictText(verdict), failed ? kRed : kBlue, true);
    addLine(cursor, false, QString(), kNavy, false);
    addLine(cursor, false, QStringLiteral(" (by a difference of: %1)").arg(difference), kNavy, false);

    // The fright outcome follows only a failed roll on the fright check entry; every other case
    // ends here.
    if (!failed || QString::compare(icSkills->currentText(), kFrightCheck, Qt::CaseInsensitive) != 0)
        return;
    // One die after the other: the order of the rolls is part of the rules.
    int frightRoll = dice.roll();
    frightRoll += dice.roll();
    frightRoll += dice.roll();
    // Three more faces are drawn separately after the summed three and handed to FrightOutcome,
    // together with a callback that rolls the same dice.
    const int f1 = dice.roll();
    const int f2 = dice.roll();
    const int f3 = dice.roll();
    // The fright total adds the margin of failure, e.g. a fright roll of 9 after missing by 3
    // gives 12.
    const qint64 result = frightRoll + difference;
    const QString outcome = SkillRollRules::FrightOutcome(result, f1, f2, f3, [&dice] { return dice.roll(); });
    Services::information(SkillRollRules::FrightMessage(frightRoll, difference, result, outcome));
}

void TfrmSkillRoll::done(int result) {
    // Runs for Close, Escape and the window's close box alike, since each ends in done, and writes
    // before the base class ends the dialog.
    IniFile ini = IniFile::forBasePath(IniBasePath);
    IniFileUpdate update(ini);
    // A position in the sorted list, which fill restores by index.
    LastSkill.write(ini, icSkills->currentIndex());
    LastModifier.write(ini, meModifier->text());
    QDialog::done(result);
}
