#pragma once

#include <QString>
#include <QStringList>

// The lines of the skill editor's type list: each the type code left-aligned in four characters and its description.
const QStringList& SkillTypeLines();

// The line of a type code: the code is upper-cased and trimmed, padded to two characters and compared with the first
// two characters of each line (upper-cased); the index of the first match, or -1. So "a" finds "A   Maneuver...",
// " me " finds "ME  Mental Skill: Easy".
int FindSkillTypeIndex(const QString& typeCode);

// The stored code of a line: its first two characters without blanks.
QString SkillTypeCode(const QString& line);

// The refusal of a type text that names no line, listing the known codes.
QString UnknownSkillTypeMessage(const QString& typed);
