/*
 * Rewrites the Picks and Groups texts of templates line by line, passing each code through the
 * caller's function and each name through the optional filter. convertTemplateOptions splits the
 * text at CR LF, chooses skill or advantage codes per line with isAdvDisadOptionLine, and hands
 * each line to a Rewrite, whose line and element methods call each other for nested lists and
 * append everything to one output string. A dropped part is undone by truncating the output back
 * to a size taken before it. Once tooDeep is set, every level stops and the whole text comes out
 * as nothing.
 */
#include "exchange/TemplateOptionLines.h"

namespace {

const QChar kNestedSeparator(0xB7); // the middle dot
const QLatin1StringView kLineEnd("\r\n");

enum class Outcome { Kept, Emptied };

} // namespace

// One text being rewritten: the parts of each line are read as views of the text and appended to `out` once.
struct TemplateOptionLines::Rewrite {
    const CodeFunction& code;
    const NameFunction& keepName;
    Kind kind = Kind::Skill;
    QString out;
    bool tooDeep = false;

    // The head, "=" and the elements of a line or nested list; a line without "=" holds no codes and stays.
    Outcome line(QStringView text, QChar separator, int depth) {
        const qsizetype equals = text.indexOf(u'=');
        if (equals < 0) {
            out += text;
            return Outcome::Kept;
        }
        QStringView head = text.left(equals).trimmed();
        QStringView body = text.mid(equals + 1).trimmed();
        // A count spec holding an "=" itself (COST=): the head runs to the next "=".
        if (head.contains(u'(') && !head.contains(u')')) {
            const qsizetype next = text.indexOf(u'=', equals + 1);
            if (next >= 0) {
                head = text.left(next);
                body = text.mid(next + 1);
            }
        }
        out += head;
        out += u'=';
        int kept = 0;
        bool dropped = false;
        for (qsizetype start = 0;;) {
            const qsizetype end = body.indexOf(separator, start);
            const QStringView piece = body.mid(start, end < 0 ? body.size() - start : end - start).trimmed();
            // The separator goes before every kept element but the first; a dropped element is cut
            // back to this size along with its separator, so "5|7|9" with 7 mapping to nothing
            // keeps the new codes of 5 and 9 joined by a single "|".
            const qsizetype mark = out.size();
            if (kept > 0)
                out += separator;
            if (element(piece, depth) == Outcome::Kept) {
                ++kept;
            } else {
                out.truncate(mark);
                dropped = true;
            }
            // tooDeep ends the walk at every enclosing level at once; convertTemplateOptions then
            // discards the partial output.
            if (tooDeep || end < 0)
                break;
            start = end + 1;
        }
        // Emptied only when something was dropped and nothing kept, so a list whose elements all
        // stayed is never left out.
        return dropped && kept == 0 ? Outcome::Emptied : Outcome::Kept;
    }

    // A nested list, or a code with its description, or anything else (a group name), which stays as it is.
    Outcome element(QStringView piece, int depth) {
        if (piece.startsWith(u'(')) {
            // The value returned here does not matter, because the caller sees tooDeep and the
            // whole text is refused.
            if (depth >= kMaxNesting) {
                tooDeep = true;
                return Outcome::Kept;
            }
            // A nested list is read as a line of its own with the middle dot as separator; if it
            // comes back Emptied, the enclosing line drops it as one element.
            return line(piece, kNestedSeparator, depth + 1);
        }
        const qsizetype brace = piece.indexOf(u'{');
        bool ok = false;
        // Only the text before "{" is read as the code: "12 {Broadsword}" reads 12, while a piece
        // that is not a number is treated as a name.
        const qint64 old = (brace < 0 ? piece : piece.left(brace)).trimmed().toLongLong(&ok);
        if (!ok) {
            if (keepName && !keepName(piece))
                return Outcome::Emptied;
            out += piece;
            return Outcome::Kept;
        }
        const std::optional<qint64> mapped = code(kind, old);
        if (!mapped)
            return Outcome::Emptied;
        out += QString::number(*mapped);
        // The description follows the new code directly, with the text after "{" trimmed and its
        // closing brace kept: "12 {Sword}" with 12 mapped to 40 becomes "40{Sword}".
        if (brace >= 0) {
            out += u'{';
            out += piece.mid(brace + 1).trimmed();
        }
        return Outcome::Kept;
    }
};

bool TemplateOptionLines::isAdvDisadOptionLine(QStringView line) {
    const qsizetype equals = line.indexOf(u'=');
    const QStringView head = (equals < 0 ? line : line.left(equals)).trimmed();
    // The test is case sensitive and looks anywhere in the head, or in the whole line when it has
    // no "="; "ADV" counts, and so does any head holding a capital D.
    return head.contains(u'A') || head.contains(u'D');
}

QStringList TemplateOptionLines::lineNames(const QString& text) {
    QStringList names;
    // Lines without "=" give no name, so the list can be shorter than the number of lines.
    for (const QString& line : text.split(kLineEnd)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0)
            names << line.left(equals).trimmed();
    }
    return names;
}

std::optional<QString> TemplateOptionLines::convertTemplateOptions(const QString& text, const CodeFunction& code,
                                                                   const NameFunction& keepName) {
    Rewrite rewrite{code, keepName};
    rewrite.out.reserve(text.size());
    const QStringView all(text);
    int lines = 0;
    for (qsizetype start = 0;;) {
        const qsizetype end = all.indexOf(kLineEnd, start);
        const QStringView line = all.mid(start, end < 0 ? all.size() - start : end - start);
        const qsizetype mark = rewrite.out.size();
        // lines counts only the kept lines, so CR LF goes only between kept lines; a dropped first
        // line leaves no leading line end.
        if (lines > 0)
            rewrite.out += kLineEnd;
        bool kept = true;
        if (line.contains(u'=')) {
            rewrite.kind = isAdvDisadOptionLine(line) ? Kind::Advantage : Kind::Skill;
            kept = rewrite.line(line, u'|', 0) == Outcome::Kept;
        } else {
            // A line without "=", an empty one included, is copied unchanged.
            rewrite.out += line;
        }
        if (rewrite.tooDeep)
            return std::nullopt;
        if (kept)
            ++lines;
        else
            rewrite.out.truncate(mark);
        if (end < 0)
            break;
        start = end + kLineEnd.size();
    }
    return rewrite.out;
}
