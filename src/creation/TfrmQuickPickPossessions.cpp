/*
 * Builds the possessions quick pick by adding a tech-level check box and two combos of the
 * tech-level lines to the base dialog's extra bar. It hands their state to the refresh query as a
 * range of line indexes. It remembers that state in a file of its own, beside the categories and
 * sources the base dialog remembers. Restoring and saving each run the base step first and the
 * tech levels after it.
 */
#include "creation/TfrmQuickPickPossessions.h"

#include "creation/QuickPickFiles.h"
#include "datastore/catalog/TechLevelLines.h"
#include "datastore/platform/ErrorLog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {

// Each combo lists the same tech-level lines, so a combo's index is also an index into those
// lines, which queryFilter relies on.
QComboBox* techLevelCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(TechLevelLines::lines());
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(18);
    return combo;
}

// A text that is none of the lines leaves the combo as it was.
void selectText(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

TfrmQuickPickPossessions::TfrmQuickPickPossessions(TDM1& dm, int prevSelectionOption, int techLevel,
                                                   QWidget* parent)
    : TfrmQuickPick(dm, Catalog::Possessions, prevSelectionOption, parent) {
    setObjectName(QStringLiteral("frmQuickPickPossessions"));
    setWindowTitle(QStringLiteral("Quick Pick - Possessions"));
    sortCategories = true;

    cbUseTL = new QCheckBox(QStringLiteral("TL from"), this);
    cbUseTL->setObjectName(QStringLiteral("cbUseTL"));
    icTLfrom = techLevelCombo(this, "icTLfrom");
    icTLto = techLevelCombo(this, "icTLto");
    auto* to = new QLabel(QStringLiteral("to"), this);
    to->setBuddy(icTLto);
    extraBar->addSpacing(12);
    extraBar->addWidget(cbUseTL);
    extraBar->addWidget(icTLfrom);
    extraBar->addWidget(to);
    extraBar->addWidget(icTLto);

    const int last = int(TechLevelLines::lines().size()) - 1;
    if (techLevel >= 0 && techLevel <= last) {
        icTLfrom->setCurrentIndex(std::max(techLevel - 1, 0));
        icTLto->setCurrentIndex(std::min(techLevel + 1, last));
    } else {
        // Any level outside the lines, negative ones included, starts the range at index 0 to
        // index 7.
        icTLfrom->setCurrentIndex(0);
        icTLto->setCurrentIndex(7);
    }
    // This runs after setObjectName, because the placement is restored under the form's name.
    finishCreation();
}

QString TfrmQuickPickPossessions::GetFileFilter() const {
    return QStringLiteral("Possessions Quick Pick (*.qpp)|*.qpp");
}

QuickPickQuery::Filter TfrmQuickPickPossessions::queryFilter() const {
    QuickPickQuery::Filter filter = TfrmQuickPick::queryFilter();
    // The range goes to the query as combo indexes, not as the texts shown.
    filter.useTechLevels = cbUseTL->isChecked();
    filter.techLevelFrom = icTLfrom->currentIndex();
    filter.techLevelTo = icTLto->currentIndex();
    return filter;
}

void TfrmQuickPickPossessions::RestoreRememberedSelections() {
    TfrmQuickPick::RestoreRememberedSelections();
    // The controls' present state is handed to readTechLevels with the file. Only when that
    // returns a range do the check box take its flag and each combo take its text.
    const QuickPickFiles::TechLevelRange present{cbUseTL->isChecked(), icTLfrom->currentText(),
                                                 icTLto->currentText()};
    if (const auto range = QuickPickFiles::readTechLevels(QuickPickFiles::techLevelFile(catalog), present)) {
        cbUseTL->setChecked(range->enabled);
        // A remembered text that is no longer among the lines leaves that combo as it was.
        selectText(icTLfrom, range->from);
        selectText(icTLto, range->to);
    }
}

void TfrmQuickPickPossessions::SaveRememberedSelections() {
    TfrmQuickPick::SaveRememberedSelections();
    const QString file = QuickPickFiles::techLevelFile(catalog);
    // The tech levels are stored as texts; a failed write is only logged, and the dialog carries
    // on.
    if (!QuickPickFiles::writeTechLevels(file, {cbUseTL->isChecked(), icTLfrom->currentText(), icTLto->currentText()}))
        LogError(QStringLiteral("The quick pick's tech levels could not be remembered in ") +
                 QDir::toNativeSeparators(file));
}
