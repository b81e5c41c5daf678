#pragma once

class QTextCursor;
class QTextDocument;
struct PrintOptions;
struct SupplementContent;
struct SupplementSection;

// The supplement as a rich text document: the character-name font for the name, the section-title font for the
// titles, the normal-text font for everything else; tab stops at 0, 10 and 20 points. Each item is a tab and its
// text; item sections stand in to the second stop, the summary and the other blocks to the first. The story and the
// notes are inserted whole, formatted as their pages hold them, and load no resources.
class SupplementDocument {
public:
    // Replaces the document's content by the supplement.
    static void Build(QTextDocument& document, const SupplementContent& content, const PrintOptions& options);
    // Appends one section at the cursor: nothing for an empty one; the title, the items (sorted when the section is
    // sortable), then an empty line.
    static void AddRichSection(QTextCursor& cursor, const SupplementSection& section, const PrintOptions& options);
};
