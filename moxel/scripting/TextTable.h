#pragma once
// A localization text file: the ordered texts a mission's players read (message box texts,
// objective names and descriptions), which the script file refers to by index so that they
// can be translated without touching the scripts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace moxel {

class OutputFile;

class TextTable {
public:
    // Indices are 16-bit in the game's files.
    static constexpr std::size_t kMaxTexts = 65536;

    void Clear() {
        texts.clear();
        refused = 0;
    }
    // Appends the text (also when an equal one is there) and returns its index; -1 when the
    // table is full.
    int Add(const std::string& text);
    // How many Add calls since the last Clear found the table full.
    std::size_t Refused() const { return refused; }
    // None for a negative index or one not below the count.
    std::optional<std::string> TextAt(int index) const;
    // Index of the first text equal to `text` (exact comparison).
    std::optional<int> FindText(const std::string& text) const;
    std::size_t Count() const { return texts.size(); }
    const std::vector<std::string>& Texts() const { return texts; }

    // False, with the table unchanged, when the file cannot be opened.
    bool Load(const std::string& path);
    // False when the file cannot be written; an existing file is then left as it was.
    bool Save(const std::string& path) const;
    // Opens `out` on `path` and writes the file into it without committing; false when it
    // cannot be opened or written.
    bool Write(OutputFile& out, const std::string& path) const;

    // The form in which a text is stored so that it reads back as itself and leaves the
    // numbering of every later text alone: line breaks become "~" and "|" (as the text page
    // stores them), and what the line reader would change is changed already (see
    // Record::AsReadBack). Empty when nothing of the text would be read back; such a text
    // is not stored.
    static std::string StoredForm(const std::string& text);
    // Adds the stored form of `text` and returns its index; -1 (nothing added) when the
    // stored form is empty or the table is full. What the actions use when saving.
    int AddStored(const std::string& text);
    // The index of the first text equal to the stored form of `text`.
    std::optional<int> FindStored(const std::string& text) const;

private:
    std::vector<std::string> texts;
    std::size_t refused = 0;
};

} // namespace moxel
