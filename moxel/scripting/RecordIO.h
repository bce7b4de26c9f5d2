#pragma once
// Reading and writing the value lines of the script file's records (actions, mission objects,
// orders, point lists). Every reader and writer of those records goes through these, so that
// the number formats, placeholders and messages are the same everywhere.
//
// Reading is positional: each call takes the next value line with ReadRecordLine, which skips
// empty and comment lines; at the end of the file a value reads as empty (numbers as 0).
//
// Writing goes into a RecordWriter in memory. The owner copies the finished record into the
// file, or leaves it out when the record could not be written whole (a reference that points
// to nothing, a point that is missing): a record with a missing value line would shift every
// later line of the file.

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace moxel {

class RegistryItem;

// The placeholder written for an empty name or text, read back as empty.
inline constexpr const char* kNoneText = "<none>";

namespace Record {

// The next value line as it reads back after a save (AsReadBack of what the line reader gives:
// the same for every line a save writes).
std::string ReadText(std::FILE* file);
// As ReadText, with "<none>" read as empty.
std::string ReadName(std::FILE* file);
// C atoi and atof rules: a malformed number reads as 0.
int ReadInt(std::FILE* file);
float ReadFloat(std::FILE* file);
// Signed 8-bit values (teams, drop zone uses): the low 8 bits of the number read, so 255
// reads as -1.
std::int8_t ReadInt8(std::FILE* file);
// Unsigned 8-bit values (the dropship index).
std::uint8_t ReadUInt8(std::FILE* file);
// `count` names, one line each (ReadText); none for a count of zero or less.
std::vector<std::string> ReadTexts(std::FILE* file, int count);
// A two-valued word: true for any of `yes`, false for any of `no` (exact comparison);
// anything else shows `messageFormat` with the line put in for its "%s" and gives `fallback`.
bool ReadFlag(std::FILE* file, std::initializer_list<const char*> yes,
              std::initializer_list<const char*> no, bool fallback, const char* messageFormat);

// `format` with its first "%s" replaced by `value` (the value may contain '%').
std::string FillIn(const char* format, const std::string& value);

// What a text written on a value line of its own reads back as: line breaks turned into
// blanks, cut to the longest line the reader takes whole (1022 characters), blanks and tabs
// trimmed, cut at a "//"; empty when the reader would skip the line (it is blank or begins
// with '/').
std::string AsReadBack(const std::string& text);

} // namespace Record

class RecordWriter {
public:
    // "\t\t//<words>\n".
    void Comment(const char* words);
    // "\t\t%d\n", "\t\t%f\n".
    void Int(int value);
    void Float(float value);
    // "\t\t%s\n" with the text, or with `placeholder` when the text would not read back (it
    // is empty or blank, or its line would be skipped); line breaks become blanks. A text too
    // long for a line with the two tabs is written without them.
    void Text(const std::string& text, const char* placeholder = kNoneText);
    // "\t\ttrue\n" / "\t\tfalse\n" or the given words.
    void Flag(bool value, const char* yes = "true", const char* no = "false");
    // A name a record refers to: the referenced item's name, else the name read from the file,
    // else the record is left out (the owner says so with `reasonFormat`, its "%s" being the
    // action's description).
    void Reference(const RegistryItem* item, const std::string& nameRead);
    // A line written as it stands plus "\n" (keywords: "\t\tSQUAD").
    void Line(const std::string& text);
    void EmptyLine() { text += "\n"; }

    // Marks the record as one that cannot be written whole; the first reason is kept.
    void LeaveOut(const char* reasonFormat);
    bool IsLeftOut() const { return !leftOutReason.empty(); }
    const std::string& LeftOutReason() const { return leftOutReason; }

    const std::string& Contents() const { return text; }
    void Clear() {
        text.clear();
        leftOutReason.clear();
    }

private:
    std::string text;
    std::string leftOutReason;
};

// Reasons for leaving a record out; "%s" is the action's description.
inline constexpr const char* kLeftOutNoReference =
    "%s: action left out because it refers to nothing";
inline constexpr const char* kLeftOutNoPoint = "%s: action left out because it has no point";

} // namespace moxel
