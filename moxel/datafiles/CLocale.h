#pragma once
// Number formatting and parsing for file contents, always in the C locale whatever the
// process locale is (a Qt application takes the locale from the environment).

#include <cstdarg>
#include <string>

namespace moxel {

// printf-style formatting under the C locale.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormatC(const char* format, va_list args);

// atoi and atof as the C runtime defines them (leading blanks, sign, leading number only),
// under the C locale. Null is read as 0.
int Atoi(const char* text);
double Atof(const char* text);

// Letter case helpers for names in files (ASCII only, as the game's data is).
std::string ToUpper(std::string text);
std::string ToLower(std::string text);
bool EqualsIgnoreCase(const std::string& a, const std::string& b);
int CompareIgnoreCase(const std::string& a, const std::string& b);

} // namespace moxel
