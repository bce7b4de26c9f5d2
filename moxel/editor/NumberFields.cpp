/*
 * Turns the text of a dialog's number field into a value and a value back into text. The readers
 * trim blanks, deal with the sign themselves and then need std::from_chars to use up everything
 * that is left, so trailing characters make the field fail. A failed read returns nothing and sets
 * the message; a successful one leaves the message untouched. NumberFieldRules settles the points
 * on which callers differ.
 */
#include "editor/NumberFields.h"

#include "datafiles/CLocale.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace moxel {

namespace {

bool IsBlank(char c, const NumberFieldRules& rules) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' ||
           (rules.verticalBlanks && (c == '\v' || c == '\f'));
}

// The text without the blanks around it.
std::string_view Trimmed(const std::string& text, const NumberFieldRules& rules) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin], rules))
        ++begin;
    while (end > begin && IsBlank(text[end - 1], rules))
        --end;
    // The view points into the caller's string and must not outlive it. Text made only of blanks
    // gives an empty view.
    return std::string_view(text).substr(begin, end - begin);
}

// Range ends as the message writes them: "%g" with the digits of a float.
std::string RangeText(double value) {
    // Six significant digits turn a bound of 1000000 into "1e+06".
    return FormatC("%.*g", 6, value);
}

} // namespace

std::optional<float> ReadFloatField(const std::string& text, std::string& message,
                                    const NumberFieldRules& rules) {
    std::string_view s = Trimmed(text, rules);
    // from_chars takes no '+'.
    const bool plus = !s.empty() && s[0] == '+';
    if (plus)
        s.remove_prefix(1);
    // With its plus removed, "+-5" would read as -5, so the minus is refused here unless the rules
    // allow it. A second plus is refused under any rules.
    if (!s.empty() && s[0] != '+' && !(plus && s[0] == '-' && !rules.plusBeforeMinus)) {
        double value = 0;
        const char* last = s.data() + s.size();
        const auto [end, error] = std::from_chars(s.data(), last, value);
        // from_chars also accepts "inf" and "nan", which isfinite turns away. The value is read as
        // a double so that one too large for a float, such as 1e39, is caught before the
        // narrowing.
        if (error == std::errc() && end == last && std::isfinite(value) &&
            std::fabs(value) <= double(std::numeric_limits<float>::max()))
            return float(value);
    }
    message = kEnterNumber;
    return std::nullopt;
}

std::optional<float> ReadFloatField(const std::string& text, double minimum, double maximum,
                                    std::string& message, const NumberFieldRules& rules) {
    const std::optional<float> value = ReadFloatField(text, message, rules);
    if (!value)
        return std::nullopt;
    if (*value < minimum || *value > maximum) {
        message =
            FormatC(kEnterNumberBetween, RangeText(minimum).c_str(), RangeText(maximum).c_str());
        return std::nullopt;
    }
    return value;
}

std::optional<long long> ReadIntegerField(const std::string& text, long long minimum,
                                          long long maximum, bool unsignedField,
                                          std::string& message, const NumberFieldRules& rules) {
    const char* failure = unsignedField ? kEnterPositiveInteger : kEnterInteger;
    std::string_view s = Trimmed(text, rules);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // Digits only after the sign: "+-5" and "- 5" are no number.
    if (s.empty() || s[0] < '0' || s[0] > '9' || (negative && unsignedField)) {
        message = failure;
        return std::nullopt;
    }
    unsigned long long magnitude = 0;
    const char* last = s.data() + s.size();
    const auto [end, error] = std::from_chars(s.data(), last, magnitude);
    // On overflow from_chars still moves past all the digits, so the end test works there too:
    // twenty nines go on to the range check, twenty nines and an "x" fail here.
    if (end != last || (error != std::errc() && error != std::errc::result_out_of_range)) {
        message = failure;
        return std::nullopt;
    }
    // The negative side reaches one further, as in two's complement: -2147483648 fits 32 bits,
    // 2147483648 doesn't.
    const unsigned long long limit =
        rules.recordIntegers
            ? (negative ? 2147483648ULL : static_cast<unsigned long long>(INT32_MAX))
            : (negative ? 9223372036854775808ULL : static_cast<unsigned long long>(LLONG_MAX));
    // The error has to be tested as well, because magnitude stays 0 after an overflow and would
    // pass the limit.
    if (error == std::errc::result_out_of_range || magnitude > limit) {
        message = rules.recordIntegers ? std::string(failure)
                                       : FormatC(kEnterIntegerBetween, minimum, maximum);
        return std::nullopt;
    }
    // Modular, so that the most negative value needs no special case.
    const long long value = static_cast<long long>(negative ? 0 - magnitude : magnitude);
    // Both bounds belong to the range.
    if (value < minimum || value > maximum) {
        message = FormatC(kEnterIntegerBetween, minimum, maximum);
        return std::nullopt;
    }
    return value;
}

// Six digits hide the float's rounding: 0.1f is about 0.100000001 as a double but shows as "0.1".
std::string FloatFieldText(float value) {
    return FormatC("%.*g", 6, double(value));
}

std::string IntegerFieldText(long long value) {
    return FormatC("%lld", value);
}

} // namespace moxel
