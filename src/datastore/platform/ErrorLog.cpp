#include "datastore/platform/ErrorLog.h"

#include "datastore/platform/AppPaths.h"

#include <QDate>
#include <QFile>
#include <QLocale>

bool LogError(const QString& message) noexcept {
    try {
        QByteArray line =
            (u'[' + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) + QStringLiteral("]: ") + message)
                .toUtf8() +
            "\r\n";
        QFile file(AppPaths::dataFolder() + QStringLiteral("ErrorLog.txt"));
        // Append mode: earlier lines are never rewritten, so a failing write cannot lose them.
        if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
            return false;
        // A last line without its line end (a file edited by hand) is ended first, so the new line stands alone.
        char last = '\n';
        if (file.size() > 0 && file.seek(file.size() - 1) && file.getChar(&last) && last != '\n')
            line.prepend("\r\n");
        return file.write(line) == line.size();
    } catch (...) {
        return false;
    }
}

bool LogError(const std::exception& error) noexcept {
    try {
        return LogError(QString::fromUtf8(error.what()));
    } catch (...) {
        return false;
    }
}
