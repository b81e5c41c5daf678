#pragma once

#include <QString>
#include <QVariant>
#include <initializer_list>

class TPC;

// Explanation lines of the cost and value rules: appended to the character's Breakdown while its Annotate flag is
// set, and not even formatted otherwise.

// Appends the text as it is.
void AddAnnotation(TPC& pc, const QString& line);
// Appends FormatText of the format and the arguments.
void AddAnnotationFormat(TPC& pc, const QString& format, std::initializer_list<QVariant> args);
