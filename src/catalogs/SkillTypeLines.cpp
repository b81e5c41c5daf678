/*
 * Keeps the skill types as one static list of display lines and derives the stored codes from
 * their first two characters. FindSkillTypeIndex and UnknownSkillTypeMessage both read that list,
 * so adding or reordering a line changes the found indexes and the message's code list together.
 */
#include "catalogs/SkillTypeLines.h"

const QStringList& SkillTypeLines() {
    // Trailing blanks belong to the lines as they are shown.
    static const QStringList lines = {
        QStringLiteral("A   Maneuver: Average (VEXAL Martial Arts)"),
        QStringLiteral("H   Maneuver: Hard    (VEXAL Martial Arts)"),
        QStringLiteral("E   Elixirs (VEXAL Wizards)"),
        QStringLiteral("M   Super Power: Mental   (VEXAL Supers)"),
        QStringLiteral("P   Super Power: Physical (VEXAL Supers)"),
        QStringLiteral("ME  Mental Skill: Easy"),
        QStringLiteral("MA  Mental Skill: Average"),
        QStringLiteral("MH  Mental Skill: Hard "),
        QStringLiteral("MV  Mental Skill: Very Hard"),
        QStringLiteral("IE  Mental Skill: Easy (uses HT instead of IQ)"),
        QStringLiteral("IA  Mental Skill: Average (uses HT instead of IQ)"),
        QStringLiteral("IH  Mental Skill: Hard (uses HT instead of IQ)"),
        QStringLiteral("IV  Mental Skill: Very Hard (uses HT instead of IQ)"),
        QStringLiteral("JE  Mental Skill: Easy (uses ST instead of IQ)"),
        QStringLiteral("JA  Mental Skill: Average (uses ST instead of IQ)"),
        QStringLiteral("JH  Mental Skill: Hard (uses ST instead of IQ)"),
        QStringLiteral("JV  Mental Skill: Very Hard (uses ST instead of IQ)"),
        QStringLiteral("PE  Physical Skill: Easy "),
        QStringLiteral("PA  Physical Skill: Average "),
        QStringLiteral("PH  Physical Skill: Hard "),
        QStringLiteral("HE  Physical Skill: Easy (uses HT instead of DX)"),
        QStringLiteral("HA  Physical Skill: Average (uses HT instead of DX)"),
        QStringLiteral("HH  Physical Skill: Hard (uses HT instead of DX)"),
        QStringLiteral("SE  Physical Skill: Easy (uses ST instead of DX)"),
        QStringLiteral("SA  Physical Skill: Average (uses ST instead of DX)"),
        QStringLiteral("SH  Physical Skill: Hard (uses ST instead of DX)"),
    };
    return lines;
}

int FindSkillTypeIndex(const QString& typeCode) {
    QString code = typeCode.toUpper().trimmed();
    // Input longer than two characters is cut to two, so "MEX" still finds "ME". Empty input
    // becomes two blanks, which no line starts with, so it gives -1.
    if (code.size() < 2)
        code += QStringLiteral("  ");
    code = code.left(2);
    const QStringList& lines = SkillTypeLines();
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].left(2).toUpper() == code)
            return i;
    return -1;
}

QString SkillTypeCode(const QString& line) {
    // Trimming turns the padded "A " of a one-letter line back into "A", so the stored code has no
    // blank.
    return line.left(2).trimmed();
}

QString UnknownSkillTypeMessage(const QString& typed) {
    QStringList codes;
    // The codes are taken in list order, so the message lists them as the type list shows them: A,
    // H, E, M, P, ME and so on.
    for (const QString& line : SkillTypeLines())
        codes << SkillTypeCode(line);
    return QStringLiteral("\"%1\" is not a skill type. The known types are %2.")
        .arg(typed.trimmed(), codes.join(QStringLiteral(", ")));
}
