/*
 * Checks that the command line parser finds its switches whatever the letter case, with one
 * leading slash or dash, matching the whole word, and that it never reads the program path as a
 * switch.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// One row of the switch table: the parameters, and the value each of the three queries must
// return.
struct SwitchCase {
    QStringList parameters; // after the program's path
    bool registerServer;
    bool unregisterServer;
    bool automationStart;
};

// Prints the parameters joined by spaces, so a failing row shows its command line instead of raw
// bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << '"' << c.parameters.join(u' ').toStdString() << '"';
}

class CommandLineSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(CommandLineSwitches, MatchWithSlashOrDashWithoutCase) {
    const SwitchCase& c = GetParam();
    // A program path is put in front of every row, because the first element is never read as a
    // switch.
    const CommandLine commandLine(QStringList{QStringLiteral("/opt/qiro/qiro")} + c.parameters);
    EXPECT_EQ(commandLine.registerServer(), c.registerServer);
    EXPECT_EQ(commandLine.unregisterServer(), c.unregisterServer);
    EXPECT_EQ(commandLine.automationStart(), c.automationStart);
}

// A prefix other than one slash or dash, a longer word, a shorter word and a bare prefix all fail
// to match; -Automation and /EMBEDDING both give automationStart.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineSwitches,
    ::testing::Values(SwitchCase{{}, false, false, false}, SwitchCase{{"/REGSERVER"}, true, false, false},
                      SwitchCase{{"-regserver"}, true, false, false}, SwitchCase{{"/RegServer"}, true, false, false},
                      SwitchCase{{"REGSERVER"}, false, false, false}, SwitchCase{{"--REGSERVER"}, false, false, false},
                      SwitchCase{{"/REGSERVERS"}, false, false, false},
                      SwitchCase{{"\\REGSERVER"}, false, false, false},
                      SwitchCase{{"/UNREGSERVER"}, false, true, false},
                      SwitchCase{{"-UnRegServer"}, false, true, false}, SwitchCase{{"-Automation"}, false, false, true},
                      SwitchCase{{"/EMBEDDING"}, false, false, true},
                      SwitchCase{{"file.qpc", "-embedding", "/unregserver"}, false, true, true},
                      SwitchCase{{"/"}, false, false, false}, SwitchCase{{"-"}, false, false, false},
                      SwitchCase{{"/AUTO"}, false, false, false}),
    [](const auto& info) {
        // Test names may only hold letters, digits and underscores, so the prefixes are spelled
        // out and dots dropped; for example, row 1 "/REGSERVER" becomes "1_SlashREGSERVER".
        QString name = info.param.parameters.join(u'_');
        name.replace(u'/', QStringLiteral("Slash")).replace(u'-', QStringLiteral("Dash"));
        name.replace(u'\\', QStringLiteral("Backslash")).remove(u'.');
        // The index keeps names unique, and a row with no parameters is named "none".
        return std::to_string(info.index) + "_" + (name.isEmpty() ? std::string("none") : name.toStdString());
    });

TEST(CommandLine, ProgramPathIsNeverASwitch) {
    EXPECT_FALSE(CommandLine({QStringLiteral("/REGSERVER")}).registerServer());
    // The same word in second place is a parameter, so the switch is found.
    EXPECT_TRUE(CommandLine({QStringLiteral("/REGSERVER"), QStringLiteral("/REGSERVER")}).registerServer());
}

TEST(CommandLine, ReadsTheProcessArguments) {
    const char* argv[] = {"qiro", "-automation", "/REGSERVER"};
    const CommandLine commandLine = CommandLine::fromArgv(3, argv);
    EXPECT_TRUE(commandLine.automationStart());
    EXPECT_TRUE(commandLine.registerServer());
    // hasSwitch takes the name without its prefix, matches without case, and never looks at
    // argv[0].
    EXPECT_TRUE(commandLine.hasSwitch(u"Automation"));
    EXPECT_FALSE(commandLine.hasSwitch(u"qiro"));
}

} // namespace
