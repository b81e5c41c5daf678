#pragma once

#include <QString>
#include <stdexcept>

// A package that cannot be written or read: the message is the one the user sees ("Cannot import <file>: <reason>").
class PackageError : public std::runtime_error {
public:
    explicit PackageError(const QString& message) : std::runtime_error(message.toStdString()), text(message) {}
    QString message() const { return text; }

private:
    QString text;
};
