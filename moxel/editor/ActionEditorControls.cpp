/*
 * Turns numbers into the text of edit fields, checks such text and reads it back. CheckField is
 * the gate: it returns the message for a bad text and nothing for a good one. FieldInteger and
 * FieldFloat read by the same rules but look at no range and have no way to report failure, so a
 * caller checks first and fetches the value afterwards.
 */
#include "editor/ActionEditorControls.h"

#include "datafiles/CLocale.h"
#include "editor/NumberFields.h"

#include <charconv>
#include <climits>

namespace moxel {

int ChoiceList::IndexOf(const std::string& text) const {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text)
            return static_cast<int>(i);
    return -1;
}

std::string FormatFieldInteger(long long value) {
    return IntegerFieldText(value);
}

// Fixed notation without a precision gives the fewest digits that read back as the same float and
// never an exponent: 6400 shows as "6400", 0.1f as "0.1". The "%g" form is used only if the digits
// do not fit the buffer.
std::string FormatFieldFloat(float value) {
    char buffer[128];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        return FormatC("%g", static_cast<double>(value));
    return std::string(buffer, end);
}

std::optional<std::string> CheckField(const EditField& field) {
    std::string message;
    switch (field.format) {
    case FieldFormat::Text:
    case FieldFormat::MultiLineText:
        return std::nullopt;
    case FieldFormat::SignedInteger:
    case FieldFormat::UnsignedInteger: {
        // Without a range any value of the record will do; the rules turn away the rest.
        const long long minimum = field.ranged ? static_cast<long long>(field.minimum) : LLONG_MIN;
        const long long maximum = field.ranged ? static_cast<long long>(field.maximum) : LLONG_MAX;
        if (!ReadIntegerField(field.text, minimum, maximum,
                              field.format == FieldFormat::UnsignedInteger, message,
                              kActionFieldRules))
            return message;
        return std::nullopt;
    }
    case FieldFormat::Float: {
        const std::optional<float> value =
            field.ranged ? ReadFloatField(field.text, field.minimum, field.maximum, message,
                                          kActionFieldRules)
                         : ReadFloatField(field.text, message, kActionFieldRules);
        if (!value)
            return message;
        return std::nullopt;
    }
    }
    return std::nullopt;
}

// The field's own minimum and maximum are not looked at here, and the message is dropped; a text
// that cannot be read gives 0.
long long FieldInteger(const EditField& field) {
    std::string message;
    return ReadIntegerField(field.text, LLONG_MIN, LLONG_MAX,
                            field.format == FieldFormat::UnsignedInteger, message,
                            kActionFieldRules)
        .value_or(0);
}

float FieldFloat(const EditField& field) {
    std::string message;
    return ReadFloatField(field.text, message, kActionFieldRules).value_or(0.0f);
}

} // namespace moxel
