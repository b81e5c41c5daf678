/*
 * Parses the wizard script line by line into TWizards: a header opens a wizard, NEWPAGE opens a
 * page in it, SELECT ONE opens an option group in that page, and lines holding bars are options in
 * that group. read keeps the indexes of the current wizard, page and group, so each statement
 * attaches to the most recent part that encloses it. statementOf and keywordLength are shared with
 * the highlighter.
 */
#include "creation/WizardScriptReader.h"

#include "creation/TWizards.h"
#include "datastore/platform/TextFileLines.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/NumberReading.h"
#include "datastore/text/UDFs.h"

namespace {

struct Keyword {
    const char16_t* text;
    WizardScriptReader::Statement statement;
};

// Keywords are matched as prefixes in any case, and the first match wins; "NAME" has no colon, so
// any line starting with those four letters is a Name statement.
const Keyword keywords[] = {
    {u"[WIZARD:", WizardScriptReader::Statement::Header},
    {u"NAME", WizardScriptReader::Statement::Name},
    {u"EXTRA COST:", WizardScriptReader::Statement::ExtraCost},
    {u"NEWPAGE:", WizardScriptReader::Statement::NewPage},
    {u"SELECT ONE:", WizardScriptReader::Statement::SelectOne},
};

} // namespace

WizardScriptReader::Statement WizardScriptReader::statementOf(const QString& line) {
    // The line is expected trimmed. Keywords are checked before bars, so a keyword line that holds
    // a '|' is not an option.
    if (line.isEmpty() || line.startsWith(u';'))
        return Statement::Comment;
    for (const Keyword& keyword : keywords)
        if (line.startsWith(QStringView(keyword.text), Qt::CaseInsensitive))
            return keyword.statement;
    return line.contains(u'|') ? Statement::Option : Statement::Other;
}

int WizardScriptReader::keywordLength(Statement statement) {
    for (const Keyword& keyword : keywords)
        if (keyword.statement == statement)
            return int(QStringView(keyword.text).size());
    // Statements without a keyword get 0, so their rest is the whole line.
    return 0;
}

void WizardScriptReader::read(const QStringList& lines, TWizards& wizards) {
    // Indexes of the current wizard, page and group; -1 while there is none.
    int wizard = -1;
    int page = -1;
    int group = -1;
    for (const QString& raw : lines) {
        const QString line = Trim(raw);
        const Statement statement = statementOf(line);
        const QString rest = Trim(line.mid(keywordLength(statement)));
        // Looked up before the switch; a header makes a new wizard, so its case does not use this
        // one.
        TWizard* current = wizards.Items(wizard);
        switch (statement) {
        case Statement::Header: {
            QString title = rest;
            // "[WIZARD: Allies]" leaves "Allies]" after the keyword, and the closing bracket is
            // dropped.
            if (title.endsWith(u']'))
                title = Trim(title.chopped(1));
            wizard = wizards.Add(title);
            // A new wizard starts with no page or group, so its SELECT ONE and option lines need a
            // NEWPAGE before them.
            page = -1;
            group = -1;
            break;
        }
        case Statement::Name:
            // Written "NAME = <name>": whatever stands in place of the "=" is dropped.
            if (current)
                current->Name = Trim(rest.mid(1));
            break;
        case Statement::ExtraCost:
            if (current) {
                int cost = 0;
                // An extra cost that is no whole number becomes 0.
                current->ExtraCost = ReadInteger(rest, cost) ? cost : 0;
            }
            break;
        case Statement::NewPage:
            if (current) {
                page = current->AddPage(rest);
                group = -1;
            }
            break;
        case Statement::SelectOne:
            if (TWizPage* shown = current ? current->Pages(page) : nullptr)
                group = shown->AddGroup(rest);
            break;
        case Statement::Option: {
            // An option is dropped unless there is a current wizard, page and group.
            TWizPage* shown = current ? current->Pages(page) : nullptr;
            TWizRadioGroup* options = shown ? shown->Groups(group) : nullptr;
            if (!options)
                break;
            QStringList pieces;
            SplitTextTrim(line, QStringLiteral("|"), pieces);
            // Without a third piece the option adds no phrase, because "{nothing}" gives an empty
            // phrase in the result.
            options->AddItem(pieces.value(0), pieces.value(1),
                             pieces.size() > 2 ? pieces.at(2) : QStringLiteral("{nothing}"));
            break;
        }
        case Statement::Comment:
        case Statement::Other:
            break;
        }
    }
}

bool WizardScriptReader::readFile(const QString& fileName, TWizards& wizards, QString& error) {
    QStringList lines;
    if (!TextFileLines::read(fileName, lines, error))
        return false;
    // read adds to wizards without clearing them first; ReadWizardFile clears them before it calls
    // this.
    read(lines, wizards);
    return true;
}
