#pragma once

#include <QString>
#include <QStringView>

// How deeply stored story and notes HTML nests, measured before it reaches Qt's rich-text layout. That layout takes
// time growing with the depth of nested elements and doubling with each table laid out inside another, so a text
// nested beyond the limits below (far beyond anything typed in the editor) is shown as its plain text instead.
//
// The scan follows HTML's own rules closely enough for that bound: elements that close themselves (<br>, "<x/>") add
// no level, an element whose end tag may be left out (<p>, <li>, <td>, <tr>) is closed by the next one of its kind,
// and an end tag closes every element opened after its own start tag. Comments, declarations and the content of
// <style>, <script> and <title> are skipped.
class HtmlNesting {
public:
    static constexpr int kMaxDepth = 256;
    static constexpr int kMaxTableDepth = 8;

    // True when no element nests deeper than kMaxDepth and no table deeper than kMaxTableDepth.
    static bool withinLimits(QStringView html);

    // The text without its markup: tags dropped, runs of white space as one blank, paragraph and line ends and the
    // ends of table rows and list items as line breaks, the usual character references decoded.
    static QString plainText(QStringView html);
};
