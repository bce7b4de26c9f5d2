#include "editor/ActionEditorControls.h"

#include "datafiles/CLocale.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace moxel {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The text without surrounding blanks; the exchange accepts blanks around a number.
std::string_view Trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return std::string_view(text).substr(begin, end - begin);
}

std::optional<long long> ParseInteger(const std::string& text, bool allowSign) {
    std::string_view s = Trimmed(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        if (s[0] == '-' && !allowSign)
            return std::nullopt;
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || s[0] < '0' || s[0] > '9')
        return std::nullopt;
    unsigned long long magnitude = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    // Both formats end in a 32-bit value of the record.
    const unsigned long long limit =
        negative ? 2147483648ULL : static_cast<unsigned long long>(INT32_MAX);
    if (magnitude > limit)
        return std::nullopt;
    return negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
}

std::optional<float> ParseFloat(const std::string& text) {
    std::string_view s = Trimmed(text);
    if (!s.empty() && s[0] == '+')
        s.remove_prefix(1);
    if (s.empty() || s[0] == '+')
        return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value) ||
        std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(value);
}

// Range ends as the standard message writes them ("%g" with the digits of a float).
std::string RangeEnd(double value) {
    return FormatC("%.6g", value);
}

} // namespace

int ChoiceList::IndexOf(const std::string& text) const {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text)
            return static_cast<int>(i);
    return -1;
}

std::string FormatFieldInteger(long long value) {
    return FormatC("%lld", value);
}

std::string FormatFieldFloat(float value) {
    char buffer[128];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        return FormatC("%g", static_cast<double>(value));
    return std::string(buffer, end);
}

std::optional<std::string> CheckField(const EditField& field) {
    switch (field.format) {
    case FieldFormat::Text:
    case FieldFormat::MultiLineText:
        return std::nullopt;
    case FieldFormat::SignedInteger:
    case FieldFormat::UnsignedInteger: {
        const bool signedField = field.format == FieldFormat::SignedInteger;
        const std::optional<long long> value = ParseInteger(field.text, signedField);
        if (!value)
            return std::string(signedField ? "Please enter an integer."
                                           : "Please enter a positive integer.");
        if (field.ranged && (*value < field.minimum || *value > field.maximum))
            return FormatC("Please enter an integer between %lld and %lld.",
                           static_cast<long long>(field.minimum),
                           static_cast<long long>(field.maximum));
        return std::nullopt;
    }
    case FieldFormat::Float: {
        const std::optional<float> value = ParseFloat(field.text);
        if (!value)
            return std::string("Please enter a number.");
        if (field.ranged && (*value < field.minimum || *value > field.maximum))
            return "Please enter a number between " + RangeEnd(field.minimum) + " and " +
                   RangeEnd(field.maximum) + ".";
        return std::nullopt;
    }
    }
    return std::nullopt;
}

long long FieldInteger(const EditField& field) {
    return ParseInteger(field.text, field.format != FieldFormat::UnsignedInteger).value_or(0);
}

float FieldFloat(const EditField& field) {
    return ParseFloat(field.text).value_or(0.0f);
}

} // namespace moxel
