/*
 * Runs two record-line readers over the same bytes and states what each returns, then checks
 * version order and the text file header. StreamLines drives ReadRecordLine over a temporary stdio
 * stream, and DataLines drives DataFile::ReadLine over a memory block. Both helpers use the shared
 * LineBuffer, so each result is copied out before the next read replaces it. The expected lines
 * are kept apart for each reader because the two differ on unfinished last lines, bare LF, single
 * slashes and control characters.
 */
#include "datafiles/TextRecords.h"

#include "datafiles/DataFile.h"
#include "datafiles/OutputFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace moxel {
namespace {

using Lines = std::vector<std::string>;

// Every record line of `bytes` read from a stdio stream.
Lines StreamLines(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    Lines lines;
    while (ReadRecordLine(f))
        lines.push_back(LineBuffer);
    EXPECT_STREQ(LineBuffer, "");
    std::fclose(f);
    return lines;
}

// Every line DataFile::ReadLine returns until the position reaches the size.
Lines DataLines(const std::string& bytes, std::size_t capacity = kDataLineCapacity) {
    DataFile f;
    f.mode = 2;
    f.size = static_cast<std::uint32_t>(bytes.size());
    // The extra byte is zero, because make_unique clears the array, and it keeps the block from
    // having length zero for empty input.
    f.contents = std::make_unique<std::uint8_t[]>(bytes.size() + 1);
    std::memcpy(f.contents.get(), bytes.data(), bytes.size());
    Lines lines;
    // The guard ends the loop after 1000 lines, so a reader that stops advancing gives a failed
    // comparison instead of a hang.
    for (int guard = 0; !f.AtEnd() && guard < 1000; ++guard) {
        f.ReadLine(LineBuffer, capacity);
        lines.push_back(LineBuffer);
    }
    return lines;
}

TEST(LineReaders, SideBySide) {
    struct Case {
        const char* label;
        std::string bytes;
        Lines stream;
        Lines data;
    };
    // The stream reader drops a line starting with one slash and a last line without a line end;
    // the data reader keeps both. The data reader ends a line at CR LF, so bare LF stays inside
    // the text, and it trims control characters at both ends. A comment that runs to the end of
    // the data still gives it one empty line.
    const Case cases[] = {
        {"indented value and comment", "\t\t12\t\t// team\r\n", {"12"}, {"12"}},
        {"comment right after value", "12// team\r\n", {"12"}, {"12"}},
        {"blanks then comment", "  \t// note\r\nx\r\n", {"x"}, {"x"}},
        {"single slash", "/odd\r\nx\r\n", {"x"}, {"/odd", "x"}},
        {"last line without line end", "a\r\nlast", {"a"}, {"a", "last"}},
        {"LF only", "a\nb\n", {"a", "b"}, {"a\nb\n"}},
        {"blank line", "a\r\n \t \r\n\r\nb\r\n", {"a", "b"}, {"a", "b"}},
        {"header",
         "//m.sct\r\n//Corvane Script File\r\n//Moxel Version 3.601\r\n\r\nSCRIPT\r\n",
         {"SCRIPT"},
         {"SCRIPT"}},
        {"inner blanks kept", "  a b \t\r\n", {"a b"}, {"a b"}},
        {"lone CR inside", "x\ry\r\n", {"x\ry"}, {"x\ry"}},
        {"control characters", "\x01\x02v\x03\r\n", {"\x01\x02v\x03"}, {"v"}},
        {"comment only at end", "a\r\n// end", {"a"}, {"a", ""}},
        {"slash inside", "a / b\r\n", {"a / b"}, {"a / b"}},
        {"empty", "", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StreamLines(c.bytes), c.stream) << c.label;
        EXPECT_EQ(DataLines(c.bytes), c.data) << c.label;
    }
}

TEST(LineReaders, LongLines) {
    // The 1500 characters come back as 1022, one lost, then 477.
    std::string x1500(1500, 'x');
    // The stream reader loses the 1023rd character, as the line end it stands in for.
    EXPECT_EQ(StreamLines(x1500 + "\r\nnext\r\n"),
              (Lines{std::string(1022, 'x'), std::string(1500 - 1023, 'x'), "next"}));
    // CR LF counts as one character: a line of 1022 characters fits, and one of 1023
    // leaves no stray CR behind.
    EXPECT_EQ(StreamLines(std::string(1022, 'y') + "\r\nnext\r\n"),
              (Lines{std::string(1022, 'y'), "next"}));
    EXPECT_EQ(StreamLines(std::string(1023, 'z') + "\r\nnext\r\n"),
              (Lines{std::string(1022, 'z'), "next"}));

    // The data-file reader continues a cut line, blanks included.
    std::string cut = std::string(255, 'a') + "  b  // c\r\nnext\r\n";
    // The first piece fills 255 characters. Leading blanks survive in the second because it
    // continues a line, while its comment and the blanks before it are still removed.
    EXPECT_EQ(DataLines(cut), (Lines{std::string(255, 'a'), "  b", "next"}));
    EXPECT_EQ(DataLines(std::string(255, 'a') + "\r\nnext\r\n"),
              (Lines{std::string(255, 'a'), "next"}));
    // Capacity 4 leaves room for three characters and the terminator. The remaining CR LF is not
    // yet the end of the data, so one more call returns an empty line.
    EXPECT_EQ(DataLines("abcdef\r\n", 4), (Lines{"abc", "def", ""}));
    // Without any CR the 600 characters are one line, cut into pieces of 255, 255 and 90.
    std::string lf(600, 'l');
    for (std::size_t i = 10; i < lf.size(); i += 11)
        lf[i] = '\n';
    Lines lfLines = DataLines(lf);
    ASSERT_EQ(lfLines.size(), 3u);
    EXPECT_EQ(lfLines[0], lf.substr(0, 255));
}

TEST(LineReaders, EndOfDataLeavesEmptyBuffer) {
    std::FILE* f = std::tmpfile();
    std::fputs("1\r\n", f);
    std::rewind(f);
    EXPECT_TRUE(ReadRecordLine(f));
    EXPECT_STREQ(LineBuffer, "1");
    // The one record has been read, yet the end is not reported until a read finds nothing.
    EXPECT_FALSE(StreamEnded(f));
    EXPECT_FALSE(ReadRecordLine(f));
    EXPECT_STREQ(LineBuffer, "");
    EXPECT_TRUE(StreamEnded(f));
    EXPECT_FALSE(ReadRawLine(f));
    std::fclose(f);
}

TEST(Versions, LoadedFileVersionOrder) {
    EXPECT_STREQ(EditorVersion, "Moxel Version 3.601");
    ResetLoadedFileVersion();
    // The comparison is strict: a version is not older than itself. The reset at the end keeps
    // 3.500 from reaching later tests.
    EXPECT_FALSE(IsOlderThan(Version::kV3601));
    LoadedFileVersion = "Moxel Version 3.500";
    EXPECT_TRUE(IsOlderThan(Version::kV3502));
    EXPECT_FALSE(IsOlderThan(Version::kV3500));
    EXPECT_FALSE(IsOlderThan(Version::kV3300));
    ResetLoadedFileVersion();
    EXPECT_EQ(LoadedFileVersion, EditorVersion);
}

TEST(TextFileHeader, WrittenInTextModeAndSkippedByReaders) {
    test::TempDir dir;
    EXPECT_EQ(TextFileHeader("maps/m/m.ses", "Session Configuration"),
              "//maps/m/m.ses\n//Corvane Session Configuration File\n//Moxel Version 3.601\n\n");
    OutputFile out;
    ASSERT_TRUE(out.Open("m.sct", OutputFile::Mode::Text));
    // The header is built with plain LF; the file opened in text mode turns each one into CR LF.
    out.Write(TextFileHeader("m.sct", "Script"));
    out.Print("\t\t//team\n\t\t%d\n%s\n", 3, BoolText(true));
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(dir.ReadFile("m.sct"), "//m.sct\r\n//Corvane Script File\r\n//Moxel Version "
                                     "3.601\r\n\r\n\t\t//team\r\n\t\t3\r\ntrue\r\n");
    EXPECT_EQ(StreamLines(dir.ReadFile("m.sct")), (Lines{"3", "true"}));
}

} // namespace
} // namespace moxel
