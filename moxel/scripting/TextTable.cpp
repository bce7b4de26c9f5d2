/*
 * Keeps a list of texts in which the position is the index, and moves it to and from a text file.
 * Loading fills a separate list and swaps it in at the end, while saving writes to an output file
 * that is committed once all writing succeeded. AddStored and FindStored pass a text through
 * StoredForm first, whereas Add and FindText take it exactly as given.
 */
#include "scripting/TextTable.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/CLocale.h"
#include "datafiles/OutputFile.h"
#include "datafiles/TextRecords.h"
#include "scripting/RecordIO.h"

#include <cstdio>

namespace moxel {

// The new index is the size after appending minus one: with three texts present, the fourth gets
// index 3. At 65536 texts nothing is added and the refusal is counted.
int TextTable::Add(const std::string& text) {
    if (texts.size() >= kMaxTexts) {
        ++refused;
        return -1;
    }
    texts.push_back(text);
    return static_cast<int>(texts.size()) - 1;
}

std::optional<std::string> TextTable::TextAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= texts.size())
        return std::nullopt;
    return texts[static_cast<std::size_t>(index)];
}

std::optional<int> TextTable::FindText(const std::string& text) const {
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text)
            return static_cast<int>(i);
    return std::nullopt;
}

bool TextTable::Load(const std::string& path) {
    StdioFile file = OpenStdioFile(path, "rt");
    if (!file)
        return false;
    // The markers and empty lines are skipped by the reader, so texts are numbered by their
    // order in the file whatever the markers say.
    std::vector<std::string> read;
    while (ReadRecordLine(file.get())) {
        if (LineBuffer[0] != '\0' && read.size() < kMaxTexts)
            read.emplace_back(LineBuffer);
    }
    // A file that cannot be read (a directory, a failing disk) counts as one not opened.
    if (std::ferror(file.get()))
        return false;
    // Replaced only after the whole file was read, so the early returns above leave the old texts
    // in place.
    texts = std::move(read);
    return true;
}

bool TextTable::Save(const std::string& path) const {
    OutputFile out;
    return Write(out, path) && out.Commit();
}

bool TextTable::Write(OutputFile& out, const std::string& path) const {
    if (!out.Open(path, OutputFile::Mode::Text))
        return false;
    out.Write(TextFileHeader(path, "Localization"));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int n = static_cast<int>(i);
        out.Write(FormatC("//BEGIN TEXT %d\n", n));
        // Written unchanged, so a text holding a line break would read back as two entries and
        // shift every later index; StoredForm prevents that.
        out.Write(texts[i]);
        out.Write(FormatC("\n//END TEXT %d\n\n", n));
    }
    return !out.Failed();
}

std::string TextTable::StoredForm(const std::string& text) {
    std::string oneLine;
    oneLine.reserve(text.size());
    // Each break character is replaced by itself, so "A\r\nB" becomes "A~|B".
    for (char c : text) {
        if (c == '\r')
            oneLine += '~';
        else if (c == '\n')
            oneLine += '|';
        else
            oneLine += c;
    }
    return Record::AsReadBack(oneLine);
}

int TextTable::AddStored(const std::string& text) {
    const std::string stored = StoredForm(text);
    return stored.empty() ? -1 : Add(stored);
}

std::optional<int> TextTable::FindStored(const std::string& text) const {
    return FindText(StoredForm(text));
}

} // namespace moxel
