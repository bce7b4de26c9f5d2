/*
 * Reads text formats line by line through one shared LineBuffer: ReadTranslatedLine folds CR LF,
 * ReadRawLine drops empty and comment lines, and ReadRecordLine trims what is left. Callers must
 * use or copy a line before the next read. The version of the loaded file is shared state too,
 * which IsOlderThan tests.
 */
#include "datafiles/TextRecords.h"

#include <cstring>

namespace moxel {

char LineBuffer[kLineBufferSize];
const char* const EditorVersion = Version::kV3601;
std::string LoadedFileVersion = Version::kV3601;

namespace {

// fgets with the line-end translation of a text-mode stream where the files were made:
// CR LF reaches the reader as LF, and the 1023-character limit counts translated characters.
bool ReadTranslatedLine(std::FILE* stream) {
    std::size_t n = 0;
    while (n < kLineBufferSize - 1) {
        int c = std::getc(stream);
        if (c == EOF)
            break;
        if (c == '\r') {
            // A lone CR stays in the line, and the character read after it goes back to the
            // stream.
            int next = std::getc(stream);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, stream);
        }
        LineBuffer[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    LineBuffer[n] = '\0';
    return n > 0;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

bool ReadRawLine(std::FILE* stream) {
    while (true) {
        if (!stream || std::feof(stream) || std::ferror(stream)) {
            LineBuffer[0] = '\0';
            return false;
        }
        bool got = ReadTranslatedLine(stream);
        // A last line without a line end is dropped, as fgets leaves end-of-file set.
        if (!got || std::feof(stream) || std::ferror(stream)) {
            LineBuffer[0] = '\0';
            return false;
        }
        std::size_t length = std::strlen(LineBuffer);
        if (length > 0)
            LineBuffer[length - 1] = '\0';
        if (LineBuffer[0] == '\0' || (LineBuffer[0] == '/' && LineBuffer[1] == '/'))
            continue;
        return true;
    }
}

bool ReadRecordLine(std::FILE* stream) {
    while (true) {
        if (!ReadRawLine(stream)) {
            LineBuffer[0] = '\0';
            return false;
        }
        std::size_t start = 0;
        while (IsBlank(LineBuffer[start]))
            ++start;
        if (start > 0)
            std::memmove(LineBuffer, LineBuffer + start, std::strlen(LineBuffer + start) + 1);
        // Indented comments show only once the blanks are gone; a line starting with a single
        // slash is skipped too.
        if (LineBuffer[0] != '\0' && LineBuffer[0] != '/')
            break;
    }
    // Cut before trimming, so that "12 4  // x" ends as "12 4"; the first character is neither
    // blank nor slash, so something always remains.
    if (char* comment = std::strstr(LineBuffer, "//"))
        *comment = '\0';
    std::size_t length = std::strlen(LineBuffer);
    while (length > 0 && IsBlank(LineBuffer[length - 1]))
        --length;
    LineBuffer[length] = '\0';
    return true;
}

bool StreamEnded(std::FILE* stream) {
    return !stream || std::feof(stream) || std::ferror(stream);
}

bool IsOlderThan(const char* version) {
    // Byte order matches version order only while prefix and digit count agree: "3.222" sorts
    // before "3.300", and an equal version is not older.
    return std::strcmp(LoadedFileVersion.c_str(), version) < 0;
}

void ResetLoadedFileVersion() {
    LoadedFileVersion = EditorVersion;
}

// Its lines are comments or empty, so ReadRawLine skips the header on loading.
std::string TextFileHeader(const std::string& path, const char* kind) {
    return "//" + path + "\n//Corvane " + kind + " File\n//" + EditorVersion + "\n\n";
}

} // namespace moxel
