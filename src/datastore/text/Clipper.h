#pragma once

#include <QString>

// Text padding, cutting and trimming in the manner of an old database language. Positions count from 1; counts that
// are zero or negative give empty results, never the whole text.

// The text without leading and trailing characters whose code is 32 or below (spaces, tabs, line breaks, controls).
QString Trim(const QString& text);
// The text without leading and trailing spaces; other blanks such as tabs are kept. Spaces only give empty.
QString AllTrim(const QString& text);
// True when the text holds nothing but spaces.
bool IsBlank(const QString& text);
// True when Trim leaves nothing of the text; looked at in place, without a trimmed copy.
bool IsTrimmedEmpty(const QString& text);

QString IIfStr(bool flag, const QString& whenTrue, const QString& whenFalse);
int IIfInt(bool flag, int whenTrue, int whenFalse);

// The first / last n characters; the whole text when n reaches its length; empty for n <= 0.
QString LeftChars(const QString& text, int n);
QString RightChars(const QString& text, int n);

// The text brought to exactly n characters: a longer text is cut to its first n characters, a shorter one gets spaces
// before it (PadLeft) or after it (PadRight). Empty for n <= 0.
QString PadLeft(const QString& text, int n);
QString PadRight(const QString& text, int n);

// n copies of the character; empty for n <= 0.
QString Replicate(QChar character, int n);
QString Spaces(int n);
