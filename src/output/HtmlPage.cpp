#include "output/HtmlPage.h"

#include "datastore/SaveBytes.h"
#include "datastore/VersionText.h"
#include "output/CharacterSheet.h"
#include "output/TPrintUtility.h"

QStringList HtmlHead(const QString& titleHtml) {
    return {QStringLiteral("<html>"), QStringLiteral("<head>"),
            QStringLiteral("\t<meta name=\"GENERATOR\" content=\"QIRO ") + GetShortVersionText().toHtmlEscaped() +
                QStringLiteral("\">"),
            QStringLiteral("\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
            QStringLiteral("\t<title>") + titleHtml + QStringLiteral("</title>"), QStringLiteral("</head>")};
}

QStringList HtmlFooter() {
    return {QStringLiteral("<i>") + TPrintUtility::SystemFooter(CharacterSheet::programName).toHtmlEscaped() +
                QStringLiteral("</i><br>"),
            QStringLiteral("<i>") + TPrintUtility::GameFooter().toHtmlEscaped() + QStringLiteral("</i><br>")};
}

bool SaveHtmlLines(const QStringList& lines, const QString& fileName, QString& error) {
    return SaveBytes(fileName, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), error);
}
