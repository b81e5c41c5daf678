/*
 * Records every call the main window makes, appending "<page name>.<call>" to a log that several
 * pages can share, so a test can check both which calls were made and their order across pages.
 * CustomSortPairs returns the stored pairs, and SetCustomSortValues replaces them.
 * CommitPendingEdit runs an edit that a test has supplied.
 */
#include "RecordingPage.h"

// Only a reference to the log is kept, so the list must outlive the page.
RecordingPage::RecordingPage(const QString& name, QStringList& log) : log(log) {
    setObjectName(name);
}

void RecordingPage::ShowPC() {
    note(QStringLiteral("ShowPC"));
}

void RecordingPage::RefreshPage(bool full) {
    note(full ? QStringLiteral("RefreshPage(full)") : QStringLiteral("RefreshPage"));
}

void RecordingPage::Buy() {
    note(QStringLiteral("Buy"));
}

void RecordingPage::AddCopy() {
    note(QStringLiteral("AddCopy"));
}

void RecordingPage::Remove() {
    note(QStringLiteral("Remove"));
}

void RecordingPage::Wizard() {
    note(QStringLiteral("Wizard"));
}

void RecordingPage::QuickPick() {
    note(QStringLiteral("QuickPick"));
}

void RecordingPage::BuyByCategory() {
    note(QStringLiteral("BuyByCategory"));
}

void RecordingPage::ViewSpecifications() {
    note(QStringLiteral("ViewSpecifications"));
}

void RecordingPage::FocusName() {
    note(QStringLiteral("FocusName"));
}

void RecordingPage::CommitPendingEdit() {
    note(QStringLiteral("CommitPendingEdit"));
    if (pendingEdit)
        std::exchange(pendingEdit, nullptr)();
}

void RecordingPage::ApplyToolbarStyle(bool showLabels, bool flat) {
    // For example, (true, false) logs "ApplyToolbarStyle(labels,raised)".
    note(QStringLiteral("ApplyToolbarStyle(%1,%2)").arg(showLabels ? "labels" : "plain", flat ? "flat" : "raised"));
}

QList<CharacterPage::CustomSortPair> RecordingPage::CustomSortPairs() {
    note(QStringLiteral("CustomSortPairs"));
    return sortPairs;
}

void RecordingPage::SetCustomSortValues(const QList<CustomSortPair>& pairs) {
    note(QStringLiteral("SetCustomSortValues"));
    sortPairs = pairs;
}

void RecordingPage::note(const QString& call) {
    // A page named "Skills" noting "Buy" appends "Skills.Buy".
    log << objectName() + u'.' + call;
}
