#pragma once

#include <QString>

#include <exception>

// Appends one line to ErrorLog.txt in the data folder: "[" + today's date in the locale's short date format + "]: " +
// the message, ended by CR LF. It is called from error paths, so it never throws: it returns false when the line
// could not be written.
bool LogError(const QString& message) noexcept;
bool LogError(const std::exception& error) noexcept;
