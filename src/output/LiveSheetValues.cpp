/*
 * Reads the sheet's values from the widgets on screen. Each value is the "text" property of a
 * named control in one of four windows: the basic page, the main window, and the summary and
 * additional-information windows found by object name. The story and notes come from the current
 * character's page texts, both as stored and as plain text.
 */
#include "output/LiveSheetValues.h"

#include "datastore/TDM1.h"
#include "model/CharacterRows.h"
#include "model/TPC.h"
#include "pages/PageTexts.h"
#include "pages/ResourceFreeTextDocument.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <QWidget>

namespace {

// The window of that object name: a child of the main window or a window of its own.
QObject* windowNamed(TfrmMain& mainWindow, const QString& name) {
    // A child of the main window comes first; only when no child has the name are the top-level
    // windows searched, and the first match wins.
    if (QWidget* child = mainWindow.findChild<QWidget*>(name))
        return child;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name)
            return window;
    return nullptr;
}

// The text a label or an edit of that name inside the window shows; empty when there is none.
QString shownText(QObject* window, const QString& name) {
    if (!window)
        return {};
    QWidget* control = window->findChild<QWidget*>(name);
    // Labels and edits alike answer through the "text" property; a widget without one gives an
    // invalid variant, whose string is empty.
    return control ? control->property("text").toString() : QString();
}

QString plainText(const QString& stored) {
    // An empty stored text gives an empty result without building a document.
    if (stored.isEmpty())
        return {};
    ResourceFreeTextDocument document;
    document.setStoredText(stored);
    return document.toPlainText();
}

} // namespace

SheetValues LiveSheetValues::read(TfrmMain& mainWindow) {
    SheetValues values;
    QObject* basic = mainWindow.Page(TfrmMain::BasicInfoPage);
    QObject* summary = windowNamed(mainWindow, QStringLiteral("frmSummary"));
    QObject* additional = windowNamed(mainWindow, QStringLiteral("frmAdditionalInfo"));
    // Each row pairs a window, a control name and the SheetValues member it fills, so one loop
    // reads them all. A null window, one not found by name, leaves its members empty through
    // shownText.
    const struct {
        QObject* window;
        const char* name;
        QString SheetValues::*value;
    } shown[] = {
        {basic, "edName", &SheetValues::edName},
        {basic, "edPlayerName", &SheetValues::edPlayerName},
        {basic, "edAppearance", &SheetValues::edAppearance},
        {basic, "edST", &SheetValues::edST},
        {basic, "edDX", &SheetValues::edDX},
        {basic, "edIQ", &SheetValues::edIQ},
        {basic, "edHT", &SheetValues::edHT},
        {basic, "lblST", &SheetValues::lblST},
        {basic, "lblDX", &SheetValues::lblDX},
        {basic, "lblIQ", &SheetValues::lblIQ},
        {basic, "lblHT", &SheetValues::lblHT},
        {basic, "edPointTotal", &SheetValues::edPointTotal},
        {&mainWindow, "lblAvailPoints", &SheetValues::lblAvailPoints},
        {summary, "lblAttributes", &SheetValues::lblAttributes},
        {summary, "lblAdvantages", &SheetValues::lblAdvantages},
        {summary, "lblDisadvantages", &SheetValues::lblDisadvantages},
        {summary, "lblQuirks", &SheetValues::lblQuirks},
        {summary, "lblSkills", &SheetValues::lblSkills},
        {additional, "dbeBasicSpeed", &SheetValues::dbeBasicSpeed},
        {additional, "dbeEncNone", &SheetValues::dbeEncNone},
        {additional, "dbeEncLight", &SheetValues::dbeEncLight},
        {additional, "dbeEncMed", &SheetValues::dbeEncMed},
        {additional, "dbeEncHvy", &SheetValues::dbeEncHvy},
        {additional, "dbeEncXHvy", &SheetValues::dbeEncXHvy},
    };
    for (const auto& control : shown)
        values.*control.value = shownText(control.window, QString::fromLatin1(control.name));

    TPC& pc = mainWindow.PC();
    // A negative code, or one with no row in the data module's character rows, leaves story and
    // notes empty; the page texts are asked only for an existing row.
    if (pc.Code >= 0 && CharacterRows(pc.DataModule().dbQIRO()).RowExists(pc.Code)) {
        const PageTexts& texts = PageTexts::of(mainWindow, pc);
        values.storyHtml = texts.text(pc.Code, CharacterRows::PageText::Story);
        values.notesHtml = texts.text(pc.Code, CharacterRows::PageText::Notes);
        values.story = plainText(values.storyHtml);
        values.notes = plainText(values.notesHtml);
    }
    return values;
}
