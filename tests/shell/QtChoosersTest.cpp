#include "shell/QtChoosers.h"
#include "CaseTable.h"

#include <gtest/gtest.h>

namespace {

TEST(QtChoosers, ATypedNameTakesTheSuffixOfTheChosenFilter) {
    const TextCase<QString> cases[] = {
        {"Text File (*.TXT *.txt)", "txt"},
        {"Rich-Text Format File (*.RTF *.rtf)", "rtf"},
        {"Export Books Files (*.EBK)", "EBK"},
        {"PDF File (*.pdf)", "pdf"},
        {"All Files (*)", "rtf"},
        {"All Files (*.*)", "rtf"},
    };
    forEachCase(cases,
                [](const TextCase<QString>& c) { EXPECT_EQ(QtChoosers::filterSuffix(c.text, "rtf"), c.expected); });
}

} // namespace
