/*
 * Checks number formatting and parsing, letter case and message delivery through their results
 * alone. The number checks sit in one helper that runs first under the locale the process has and
 * again under one with a decimal comma, so both runs must give the same text and values. The
 * message tests share the process-wide current sink: recorders and taps nest by scope, and leaving
 * a scope must bring back the sink that was current before it.
 */
#include "datafiles/CLocale.h"

#include "datafiles/MessageSink.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>

namespace moxel {
namespace {

void ExpectCNumbers() {
    // -0.25 is exact in binary and lies halfway between -0.2 and -0.3, so the tie goes to the even
    // digit.
    EXPECT_EQ(FormatC("%f|%.1f|%d|%s", 1.5, -0.25, 42, "x"), "1.500000|-0.2|42|x");
    EXPECT_EQ(FormatC("%f", 123456789.125), "123456789.125000");
    // Long output must come back whole rather than cut to a fixed buffer.
    EXPECT_EQ(FormatC("%s", std::string(600, 'a').c_str()).size(), 600u);
    EXPECT_DOUBLE_EQ(Atof("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(Atof(" -2.25e1x"), -22.5);
    // Parsing stops at the comma even when the process locale takes it as the decimal point.
    EXPECT_DOUBLE_EQ(Atof("1,5"), 1.0);
    EXPECT_DOUBLE_EQ(Atof("abc"), 0.0);
    EXPECT_DOUBLE_EQ(Atof(nullptr), 0.0);
}

TEST(CLocale, NumbersUseTheCLocale) {
    ExpectCNumbers();
    struct Case {
        const char* text;
        int value;
    };
    // Leading white space and one sign are accepted, and parsing ends at the first other
    // character, so "0x10" gives 0. Values out of range clamp to the nearest limit.
    const Case cases[] = {
        {"12", 12},
        {" \t\n42abc", 42},
        {"-7", -7},
        {"+3", 3},
        {"abc", 0},
        {"", 0},
        {"1.9", 1},
        {"- 5", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"-2147483648", INT_MIN},
        {"0x10", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Atoi(c.text), c.value) << c.text;
    EXPECT_EQ(Atoi(nullptr), 0);
}

TEST(CLocale, ProcessLocaleDoesNotMatter) {
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"};
    const char* chosen = nullptr;
    for (const char* name : names)
        if (std::setlocale(LC_NUMERIC, name)) {
            chosen = name;
            break;
        }
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    ExpectCNumbers();
    // The locale belongs to the whole process, so later tests would inherit the comma.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(CLocale, LetterCase) {
    EXPECT_EQ(ToUpper("entfiles/Tank.ent"), "ENTFILES/TANK.ENT");
    // Bytes outside ASCII pass through unchanged.
    EXPECT_EQ(ToLower("ABC\xC4"), "abc\xC4");
    EXPECT_TRUE(EqualsIgnoreCase("Tank", "tANK"));
    EXPECT_FALSE(EqualsIgnoreCase("Tank", "Tanks"));
    // A plain byte comparison would put "BANANA" first, since 'B' is 0x42 and 'a' is 0x61.
    EXPECT_LT(CompareIgnoreCase("apple", "BANANA"), 0);
    EXPECT_GT(CompareIgnoreCase("b", "A"), 0);
    EXPECT_EQ(CompareIgnoreCase("_x", "_X"), 0);
}

TEST(MessageSink, RecorderCapturesAndRestores) {
    // A CR LF pair counts as one break, while a lone CR keeps its own escape.
    EXPECT_EQ(EscapeLineBreaks("a\nb\r\nc\rd"), "a\\nb\\nc\\rd");
    MessageSink* before = CurrentMessageSink();
    {
        MessageRecorder outer;
        ShowMessage("first");
        {
            MessageRecorder inner;
            ShowMessage("second", "Caption");
            ASSERT_EQ(inner.entries.size(), 1u);
            EXPECT_EQ(inner.entries[0].caption, "Caption");
        }
        ShowMessage("third");
        EXPECT_EQ(outer.Texts(), (std::vector<std::string>{"first", "third"}));
        EXPECT_EQ(outer.entries[0].caption, "Moxel");
    }
    EXPECT_EQ(CurrentMessageSink(), before);
    testing::internal::CaptureStderr();
    StderrMessageSink().ShowMessage("Failed to load map!!\nsecond line", "Moxel");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to load map!!\\nsecond line\n");
}

TEST(MessageSink, TapPassesOnAndRecords) {
    MessageRecorder shown;
    {
        MessageTap tap;
        ShowMessage("one", "Caption");
        ShowMessage("two");
        ASSERT_EQ(tap.entries.size(), 2u);
        EXPECT_EQ(tap.entries[0].caption, "Caption");
        EXPECT_EQ(tap.entries[1].text, "two");
    }
    ShowMessage("three");
    EXPECT_EQ(shown.Texts(), (std::vector<std::string>{"one", "two", "three"}));
    // With no sink set, messages go to stderr, and a tap must still pass them on.
    SetMessageSink(nullptr);
    testing::internal::CaptureStderr();
    {
        MessageTap tap;
        ShowMessage("to the default sink");
        EXPECT_EQ(tap.entries.size(), 1u);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "to the default sink\n");
    SetMessageSink(&shown);
}

} // namespace
} // namespace moxel
