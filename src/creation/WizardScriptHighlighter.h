#pragma once

#include <QColor>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Colours the wizard script: comment lines, wizard headers, the statement keywords, the "|" between an option's
// pieces, the result words {same}, {nothing} and {none}, and an option's cost piece that is neither a whole number nor
// a percentage such as "50%" (underlined in red, since the wizard could not work out its cost). Each colour is made to
// read on the editor's background, which the colour scheme sets.
class WizardScriptHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    enum class Role { Comment, Header, Keyword, Separator, Braced, BadCost };

    explicit WizardScriptHighlighter(QTextDocument* document);

    // The background the script is shown on (white until set); the script is coloured again for it.
    void setBackground(const QColor& color);
    QTextCharFormat format(Role role) const;

protected:
    void highlightBlock(const QString& text) override;

private:
    QColor background = Qt::white;
};
