#pragma once

#include <QByteArray>
#include <QString>

// Outside input as messages quote it: at most kQuotedInputLength characters of it (a longer text is cut and marked
// with "..."), and every character that would not show as itself (controls, unassigned and invalid characters) written
// as an escape: \t, \r, \n, \xNN for other characters below U+0100 and for bytes that are no UTF-8, \u{NNNN} above.
// A message never grows with its input and a bad byte never reaches the screen or the log as it is.
inline constexpr int kQuotedInputLength = 80;

QString QuotedInput(const QString& text);
// Bytes read from a file: valid UTF-8 is shown as its characters (escaped as above), any other byte as \xNN.
QString QuotedInput(const QByteArray& bytes);
