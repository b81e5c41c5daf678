#pragma once

#include <QString>
#include <QStringList>

class TWizards;

// Reads the wizard script (AdvDisad.Wizards). One statement a line, every line trimmed first; blank lines and lines
// starting with ";" are comments. The statements, told by their first characters in any letter case:
//
//   [WIZARD: <title>]      starts a wizard (the title without a final "]")
//   NAME = <name>          the catalog name of the entry the wizard makes
//   EXTRA COST: <number>   a cost added to every result (0 when it is no whole number)
//   NEWPAGE: <caption>     starts a page of the wizard
//   SELECT ONE: <caption>  starts a group of options on the page
//   <cost> | <label> | <result>   an option of the group (a line holding "|")
//
// A statement outside the scope it needs (a name before any wizard, an option before any group) is ignored; a later
// name or extra cost of a wizard replaces the earlier one. A keyword line is never also an option.
class WizardScriptReader {
public:
    enum class Statement { Comment, Header, Name, ExtraCost, NewPage, SelectOne, Option, Other };

    // What a trimmed line is.
    static Statement statementOf(const QString& line);
    // How many characters of its line the statement's keyword takes (0 for comments, options and other lines).
    static int keywordLength(Statement statement);

    // Appends the wizards of the script's lines.
    static void read(const QStringList& lines, TWizards& wizards);
    // Appends the wizards of a script file; false with the reason in `error` when it cannot be read.
    static bool readFile(const QString& fileName, TWizards& wizards, QString& error);
};
