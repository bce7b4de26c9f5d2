#include "scripting/RecordIO.h"

#include "datafiles/CLocale.h"
#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"
#include "refdata/ObjectSize.h"
#include "scripting/RegistryItem.h"

#include <cstring>

namespace moxel {
namespace {

// The longest line the line reader returns whole: it reads at most 1023 characters a line,
// the line end included.
constexpr std::size_t kLongestLine = kLineBufferSize - 2;
// The indentation of a value line, which the reader drops.
constexpr const char* kIndent = "\t\t";
constexpr std::size_t kIndentLength = 2;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

namespace Record {

// A value line as a save writes it back (a stray carriage return inside it becomes a blank,
// the blanks around it go), so that what is read survives its own save and reading again.
std::string ReadText(std::FILE* file) {
    ReadRecordLine(file);
    return AsReadBack(LineBuffer);
}

std::string ReadName(std::FILE* file) {
    std::string text = ReadText(file);
    return text == kNoneText ? std::string() : text;
}

int ReadInt(std::FILE* file) {
    ReadRecordLine(file);
    return Atoi(LineBuffer);
}

float ReadFloat(std::FILE* file) {
    ReadRecordLine(file);
    return NarrowToFloat(Atof(LineBuffer));
}

std::int8_t ReadInt8(std::FILE* file) {
    return static_cast<std::int8_t>(ReadInt(file));
}

std::uint8_t ReadUInt8(std::FILE* file) {
    return static_cast<std::uint8_t>(ReadInt(file));
}

std::vector<std::string> ReadTexts(std::FILE* file, int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        // A count larger than what is left of the file ends with the file.
        if (!ReadRecordLine(file))
            break;
        texts.push_back(AsReadBack(LineBuffer));
    }
    return texts;
}

bool ReadFlag(std::FILE* file, std::initializer_list<const char*> yes,
              std::initializer_list<const char*> no, bool fallback, const char* messageFormat) {
    const std::string word = ReadText(file);
    for (const char* w : yes)
        if (word == w)
            return true;
    for (const char* w : no)
        if (word == w)
            return false;
    ShowMessage(FillIn(messageFormat, word));
    return fallback;
}

std::string FillIn(const char* format, const std::string& value) {
    std::string text = format;
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

std::string AsReadBack(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c == '\0')
            break;
        line += (c == '\n' || c == '\r') ? ' ' : c;
    }
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    line.erase(0, start);
    if (line.size() > kLongestLine)
        line.resize(kLongestLine);
    if (line.empty() || line[0] == '/')
        return std::string();
    const std::size_t comment = line.find("//");
    if (comment != std::string::npos)
        line.resize(comment);
    while (!line.empty() && IsBlank(line.back()))
        line.pop_back();
    return line;
}

} // namespace Record

void RecordWriter::Comment(const char* words) {
    text += "\t\t//";
    text += words;
    text += "\n";
}

void RecordWriter::Int(int value) {
    text += FormatC("\t\t%d\n", value);
}

void RecordWriter::Float(float value) {
    text += FormatC("\t\t%f\n", static_cast<double>(value));
}

void RecordWriter::Text(const std::string& value, const char* placeholder) {
    const std::string line = Record::AsReadBack(value);
    const std::string text = line.empty() ? std::string(placeholder) : line;
    // Indentation means nothing to the reader: a value that would not fit a line with it is
    // written without, so that it reads back whole.
    Line(text.size() + kIndentLength <= kLongestLine ? kIndent + text : text);
}

void RecordWriter::Flag(bool value, const char* yes, const char* no) {
    Line(std::string("\t\t") + (value ? yes : no));
}

void RecordWriter::Reference(const RegistryItem* item, const std::string& nameRead) {
    if (item) {
        Text(item->GetName());
    } else if (!nameRead.empty()) {
        Text(nameRead);
    } else {
        Text(std::string());
        LeaveOut(kLeftOutNoReference);
    }
}

void RecordWriter::Line(const std::string& line) {
    text += line;
    text += "\n";
}

void RecordWriter::LeaveOut(const char* reasonFormat) {
    if (leftOutReason.empty())
        leftOutReason = reasonFormat;
}

} // namespace moxel
