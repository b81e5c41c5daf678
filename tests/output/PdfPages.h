#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

// The number of pages of a PDF document, counted by its page objects.
inline int pdfPageCount(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}
