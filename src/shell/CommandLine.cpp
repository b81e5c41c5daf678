/*
 * Builds the argument list from argv and answers switch questions by scanning it; the three named
 * queries all go through hasSwitch.
 */
#include "shell/CommandLine.h"

CommandLine::CommandLine(QStringList arguments) : arguments(std::move(arguments)) {}

CommandLine CommandLine::fromArgv(int argc, const char* const* argv) {
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return CommandLine(list);
}

bool CommandLine::hasSwitch(QStringView name) const {
    // Starts at 1 to skip the program's path; parameters shorter than two characters or without a
    // leading "/" or "-" are skipped, so "-regserver" matches REGSERVER while "regserver" does
    // not.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& parameter = arguments.at(i);
        if (parameter.size() < 2 || (parameter.front() != u'/' && parameter.front() != u'-'))
            continue;
        if (QStringView(parameter).mid(1).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool CommandLine::registerServer() const {
    return hasSwitch(u"REGSERVER");
}

bool CommandLine::unregisterServer() const {
    return hasSwitch(u"UNREGSERVER");
}

bool CommandLine::automationStart() const {
    return hasSwitch(u"AUTOMATION") || hasSwitch(u"EMBEDDING");
}
