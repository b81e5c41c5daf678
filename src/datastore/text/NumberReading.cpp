/*
 * Reads integer and decimal texts by scanning them by hand, and writes the value only on success.
 * ReadInteger sums the digits in 64 bits and checks them against the 32-bit limit for its sign.
 * ReadFloat checks the form itself, then rebuilds the number as an ASCII text with "." for
 * std::from_chars, so the locale's separator never reaches the library. decimalOrder is asked only
 * when from_chars finds the value out of range, to tell underflow from overflow.
 */
#include "datastore/text/NumberReading.h"

#include <QStringView>
#include <charconv>
#include <limits>
#include <string>

namespace {

// Only ASCII digits count.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The decimal order of magnitude of whole.fraction E exponent: above 0 when the value is at least 1.
qint64 decimalOrder(const std::string& whole, const std::string& fraction, const std::string& exponent) {
    qint64 order = 0;
    const auto firstWhole = whole.find_first_not_of('0');
    if (firstWhole != std::string::npos) {
        order = qint64(whole.size() - firstWhole);
    } else {
        const auto firstFraction = fraction.find_first_not_of('0');
        // An all-zero value gets int's minimum, so even the largest clamped exponent leaves its
        // order below 1 and it reads as 0.
        order = firstFraction == std::string::npos ? std::numeric_limits<int>::min() : -qint64(firstFraction);
    }
    qint64 power = 0;
    // Only digits are summed; the sign is applied at the end. Example: "1.5" with "400" gives 1 +
    // 400, an overflow; "0.05" with "-400" gives -1 - 400, read as 0.
    for (char c : exponent) {
        if (c >= '0' && c <= '9')
            power = qMin<qint64>(power * 10 + (c - '0'), std::numeric_limits<int>::max());
    }
    return order + (exponent.starts_with('-') ? -power : power);
}

} // namespace

bool ReadInteger(const QString& text, int& value) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    // Also rejects an empty text, spaces only and a lone sign.
    if (i == text.size())
        return false;
    // The negative limit is one larger, so "-2147483648" reads.
    const qint64 limit = negative ? qint64(std::numeric_limits<int>::max()) + 1 : std::numeric_limits<int>::max();
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text.at(i)))
            return false;
        magnitude = magnitude * 10 + (text.at(i).unicode() - u'0');
        if (magnitude > limit)
            return false;
    }
    value = int(negative ? -magnitude : magnitude);
    return true;
}

bool ReadFloat(const QString& text, const QString& decimalSeparator, double& value) {
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text.at(i) == u' ')
        ++i;
    while (end > i && text.at(end - 1) == u' ')
        --end;

    bool negative = false;
    if (i < end && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    const auto readDigits = [&] {
        std::string digits;
        while (i < end && isDigit(text.at(i)))
            digits += char(text.at(i++).unicode());
        return digits;
    };
    const std::string whole = readDigits();
    std::string fraction;
    if (!decimalSeparator.isEmpty() && QStringView(text).sliced(i, end - i).startsWith(decimalSeparator)) {
        i += decimalSeparator.size();
        fraction = readDigits();
    }
    if (whole.empty() && fraction.empty())
        return false;
    std::string exponent;
    if (i < end && (text.at(i) == u'E' || text.at(i) == u'e')) {
        ++i;
        if (i < end && (text.at(i) == u'-' || text.at(i) == u'+'))
            exponent += char(text.at(i++).unicode());
        const std::string digits = readDigits();
        if (digits.empty())
            return false;
        exponent += digits;
    }
    // A second separator, or any trailing character other than a space, rejects the text.
    if (i != end)
        return false;

    // With separator ",", "-,5E2" becomes "0.5e2", which is read as 50 and then negated.
    const std::string plain = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction) +
                              (exponent.empty() ? "" : "e" + exponent);
    double magnitude = 0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), magnitude);
    if (ec == std::errc::result_out_of_range) {
        // Out of range at either end: below the smallest double it reads as 0, above the largest it fails.
        if (decimalOrder(whole, fraction, exponent) > 0)
            return false;
        magnitude = 0;
    } else if (ec != std::errc() || ptr != plain.data() + plain.size()) {
        return false;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}
