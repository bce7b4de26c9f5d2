/*
 * Formats and parses numbers independently of the process locale, and folds ASCII case. Formatting
 * switches the calling thread to one shared C locale object and back again, while Atof hands that
 * object straight to strtod_l and Atoi needs no locale, as it tests characters itself. The case
 * helpers work byte by byte, so bytes above 0x7F pass through unchanged.
 */
#include "datafiles/CLocale.h"

#include <locale.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace moxel {

namespace {

locale_t CLocaleObject() {
    static locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// Makes the C locale current on this thread for the lifetime of the object.
class CLocaleScope {
public:
    // uselocale affects the calling thread only and returns the locale it replaces, which the
    // destructor puts back on every return path.
    CLocaleScope() : previous(::uselocale(CLocaleObject())) {}
    ~CLocaleScope() { ::uselocale(previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous;
};

bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

unsigned char UpperChar(unsigned char c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}
unsigned char LowerChar(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

} // namespace

std::string VFormatC(const char* format, va_list args) {
    CLocaleScope scope;
    va_list copy;
    // The first vsnprintf consumes its argument list, so it gets a copy and `args` stays usable
    // for a second pass.
    va_copy(copy, args);
    char small[256];
    int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length < 0)
        return {};
    // A length of 255 still fits with its terminator; 256 was truncated and is formatted again
    // below.
    if (static_cast<std::size_t>(length) < sizeof small)
        return std::string(small, static_cast<std::size_t>(length));
    std::string result(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(result.data(), result.size(), format, args);
    result.resize(static_cast<std::size_t>(length));
    return result;
}

std::string FormatC(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = VFormatC(format, args);
    va_end(args);
    return result;
}

int Atoi(const char* text) {
    if (!text)
        return 0;
    while (IsCSpace(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    // Out-of-range values saturate, as the runtime the data was made with does.
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // Clamping to 2147483648 after each digit prevents overflow on long input, yet keeps
        // INT_MIN reachable: "-2147483648" stays exact, while "2147483648" becomes INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double Atof(const char* text) {
    if (!text)
        return 0.0;
    return ::strtod_l(text, nullptr, CLocaleObject());
}

std::string ToUpper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(UpperChar(static_cast<unsigned char>(c)));
    return text;
}

std::string ToLower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(LowerChar(static_cast<unsigned char>(c)));
    return text;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

// Folding to lower case puts '_' (0x5F) before the letters. When one string is a prefix of the
// other, the shorter sorts first.
int CompareIgnoreCase(const std::string& a, const std::string& b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        int ca = LowerChar(static_cast<unsigned char>(a[i]));
        int cb = LowerChar(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace moxel
