#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

// An error whose message is written for the user and shown as it stands: a refused post, a text that is no number, a
// file that cannot be read. Every error that reaches a window derives from it, so a window shows them all one way.
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString& message) : std::runtime_error(message.toStdString()), text(message) {}

    QString message() const { return text; }

    // The message of any error: a UserError's own, any other's text (read as UTF-8).
    static QString messageOf(const std::exception& error) {
        if (const auto* userError = dynamic_cast<const UserError*>(&error))
            return userError->message();
        return QString::fromUtf8(error.what());
    }

private:
    QString text;
};
