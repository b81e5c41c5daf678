/*
 * Fills bracketed placeholders in a list of paragraphs made of runs. ReplacePlaceholder takes a
 * remembered paragraph index for the placeholder and scans paragraphs from there with findIn. On a
 * hit it passes the run and offset to replaceAt, which removes the matched characters from the
 * runs and inserts the value as a filled run. When the value holds a CR, replaceAt then has
 * splitParagraphs break the paragraph. findIn joins the unfilled text runs of each stretch into
 * one string, so a placeholder split over several runs is still found.
 */
#include "output/PlaceholderText.h"

// A linear search by placeholder text. A placeholder not seen before gets hint 0, so its first
// search starts at the first paragraph. ReplacePlaceholder can keep the returned reference for its
// whole loop because nothing there appends to searchHints.
int& PlaceholderText::hintFor(const QString& placeholder) {
    for (auto& hint : searchHints)
        if (hint.first == placeholder)
            return hint.second;
    searchHints.append({placeholder, 0});
    return searchHints.last().second;
}

// Example: the runs "[Na", a bookmark marker (opaque, not breaking) and "me] x" join to "[Name]
// x". "[Name]" is found at 0, which lies in the first run's span 0 to 3, so run is 0 and offset is
// 0.
bool PlaceholderText::findIn(int paragraph, const QString& placeholder, int& run, int& offset) const {
    const QList<Run>& runs = paragraphs[paragraph].runs;
    // Searches each stretch of unfilled text runs; filled text and breaking items end a stretch.
    int first = 0;
    while (first < runs.size()) {
        QString text;
        QList<QPair<int, int>> starts; // run index, position of its first character in text
        int i = first;
        for (; i < runs.size(); ++i) {
            const Run& r = runs[i];
            if (r.filled || (r.opaque && r.breaksText))
                break;
            if (r.opaque)
                continue;
            starts.append({i, int(text.size())});
            text += r.text;
        }
        // Only the first occurrence in a stretch counts. Its start is mapped back to the run
        // holding that character, so a run with empty text is never reported.
        const int at = text.indexOf(placeholder);
        if (at >= 0) {
            for (const auto& [index, position] : starts)
                if (at >= position && at < position + runs[index].text.size()) {
                    run = index;
                    offset = at - position;
                    return true;
                }
        }
        // Steps over the item that ended the stretch. When the inner loop ran off the end, i
        // equals runs.size() and the outer loop stops.
        first = i + 1;
    }
    return false;
}

// Example: the runs "ab[Na" and "me]cd" with offset 2 and length 6 give remaining = 6 - 3 = 3, so
// "me]" leaves the second run. The first run becomes "ab" and a filled run with the value follows
// it. The tail run is empty and is dropped.
void PlaceholderText::replaceAt(int paragraph, int run, int offset, int length, const QString& value) {
    QList<Run>& runs = paragraphs[paragraph].runs;
    // The placeholder's characters after the first run leave the following text runs.
    int remaining = length - int(runs[run].text.size() - offset);
    for (int i = run + 1; remaining > 0 && i < runs.size(); ++i) {
        if (runs[i].opaque)
            continue;
        const int take = qMin(remaining, int(runs[i].text.size()));
        runs[i].text.remove(0, take);
        remaining -= take;
    }
    Run& start = runs[run];
    // Empty whenever the placeholder ran on into later runs, because mid past the end gives an
    // empty string.
    const QString after = start.text.mid(offset + length);
    // The inserted run and the tail are copies of the start run, so they keep its format and
    // wrapper.
    Run inserted = start;
    inserted.text = value;
    inserted.filled = true;
    Run tail = start;
    tail.text = after;
    start.text.truncate(offset);
    runs.insert(run + 1, inserted);
    runs.insert(run + 2, tail);
    // Empty text runs are dropped; the filled one stays as the place of the value.
    for (int i = runs.size() - 1; i >= 0; --i)
        if (!runs[i].opaque && !runs[i].filled && runs[i].text.isEmpty())
            runs.removeAt(i);
    // A lone '\n' in the value stays in the run as a line break; only a CR starts a split.
    if (value.contains(QLatin1Char('\r')))
        splitParagraphs(paragraph);
}

// Example: a filled run "x\r\ny" followed by a run R leaves "x" here. It makes a new paragraph
// with "y" and then R, with the same slot and properties. The loop then moves to the new
// paragraph, so a value with two CRs makes three paragraphs. It stops at the first paragraph whose
// filled runs hold no CR.
void PlaceholderText::splitParagraphs(int paragraph) {
    // Splits at the first CR of a filled run (a CR LF counts as one), then goes on with the new paragraph.
    for (int p = paragraph;; ++p) {
        QList<Run>& runs = paragraphs[p].runs;
        int r = 0;
        int at = -1;
        for (; r < runs.size(); ++r)
            if (runs[r].filled && (at = runs[r].text.indexOf(QLatin1Char('\r'))) >= 0)
                break;
        if (at < 0)
            return;
        Paragraph next;
        next.slot = paragraphs[p].slot;
        next.properties = paragraphs[p].properties;
        next.splitOff = true;
        int skip = 1;
        if (at + 1 < runs[r].text.size() && runs[r].text[at + 1] == QLatin1Char('\n'))
            skip = 2;
        Run rest = runs[r];
        rest.text = runs[r].text.mid(at + skip);
        runs[r].text.truncate(at);
        next.runs.append(rest);
        next.runs.append(runs.mid(r + 1));
        runs.erase(runs.begin() + r + 1, runs.end());
        paragraphs.insert(p + 1, next);
    }
}

// On a hit the hint stays on that paragraph, which may hold more occurrences. On a miss it moves
// past the last paragraph, so later calls for the same placeholder return false without searching.
bool PlaceholderText::ReplacePlaceholder(const QString& placeholder, const QString& value) {
    if (placeholder.isEmpty())
        return false;
    int& hint = hintFor(placeholder);
    for (int p = hint; p < paragraphs.size(); ++p) {
        int run = 0;
        int offset = 0;
        if (findIn(p, placeholder, run, offset)) {
            hint = p;
            replaceAt(p, run, offset, int(placeholder.size()), value);
            return true;
        }
    }
    hint = int(paragraphs.size());
    return false;
}

// Example: the items A and B with limit 3 fill two occurrences, then 3 - 2 + 1 = 2 empty values
// remove two more. With a limit below the item count nothing is removed, and items beyond the
// occurrences left only return false.
void PlaceholderText::ReplacePlaceholderList(const QString& placeholder, const QStringList& items, int limit) {
    for (const QString& item : items)
        ReplacePlaceholder(placeholder, item);
    if (limit >= items.size())
        for (int i = 0; i < limit - items.size() + 1; ++i)
            if (!ReplacePlaceholder(placeholder, QString()))
                break; // none is left; the others would find none either
}

// Opaque items add nothing, and every paragraph, even an empty one, adds its '\n'.
QString PlaceholderText::plainText() const {
    QString text;
    for (const Paragraph& paragraph : paragraphs) {
        for (const Run& run : paragraph.runs)
            if (!run.opaque)
                text += run.text;
        text += QLatin1Char('\n');
    }
    return text;
}
