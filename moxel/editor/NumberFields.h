#pragma once
// The number fields of the editor's dialogs: a field's text read as a number in the C locale,
// the message shown when it does not read or lies outside its range, and the text a field
// shows for a value. The action editor's pages and the settings dialogs read their fields
// here; the few details in which they have always differed are the rules below.

#include <optional>
#include <string>

namespace moxel {

// The texts a number field's check shows; the ranges are named in them.
inline constexpr const char* kEnterNumber = "Please enter a number.";
inline constexpr const char* kEnterNumberBetween = "Please enter a number between %s and %s.";
inline constexpr const char* kEnterInteger = "Please enter an integer.";
inline constexpr const char* kEnterPositiveInteger = "Please enter a positive integer.";
inline constexpr const char* kEnterIntegerBetween =
    "Please enter an integer between %lld and %lld.";

// How a field's text is read beyond the common rules (blanks around the number allowed, a
// '+' or '-' before it, nothing else). The defaults are the settings dialogs'.
struct NumberFieldRules {
    // '\v' and '\f' count as blanks as ' ', '\t', '\r' and '\n' do.
    bool verticalBlanks = false;
    // A real may have a '+' before its '-' ("+-5" reads as -5).
    bool plusBeforeMinus = false;
    // An integer beyond 32 bits is no integer at all (the value goes into a 32-bit record)
    // rather than one outside the range.
    bool recordIntegers = false;
};

// The action editor's fields.
inline constexpr NumberFieldRules kActionFieldRules{true, true, true};

// A field's text read as a real; none after setting `message` to the text to show.
std::optional<float> ReadFloatField(const std::string& text, std::string& message,
                                    const NumberFieldRules& rules = {});
std::optional<float> ReadFloatField(const std::string& text, double minimum, double maximum,
                                    std::string& message, const NumberFieldRules& rules = {});
// `unsignedField`: a sign is not a number here ("Please enter a positive integer.").
std::optional<long long> ReadIntegerField(const std::string& text, long long minimum,
                                          long long maximum, bool unsignedField,
                                          std::string& message, const NumberFieldRules& rules = {});

// The text a field shows for a value: floats with six significant digits ("300", "0.5").
std::string FloatFieldText(float value);
std::string IntegerFieldText(long long value);

} // namespace moxel
