// Forward and backward search with wrap-around, exact and through a case table.
#include "text/text_search.h"

#include "tests/text/text_units.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// ASCII letters and a few others fold; every other unit is its own upper case.
std::vector<TextUnit> makeUpperTable()
{
    std::vector<TextUnit> upper(65536);
    for (uint32_t u = 0; u < 65536; ++u)
        upper[u] = static_cast<TextUnit>(u);
    for (uint32_t u = 'a'; u <= 'z'; ++u)
        upper[u] = static_cast<TextUnit>(u - 32);
    upper[0x00E4] = 0x00C4; // a with diaeresis
    upper[0x0431] = 0x0411; // Cyrillic be
    upper[0x2170] = 0x2160; // small roman numeral one
    upper[0x0131] = 'I';    // dotless i folds onto I as well
    upper[0x0103] = 0x0100; // cases two bits apart
    return upper;
}

const std::vector<TextUnit>& upperTable()
{
    static const std::vector<TextUnit> table = makeUpperTable();
    return table;
}

int32_t find(const Text& pattern, const Text& text, int32_t start, bool backward, bool matchCase)
{
    return searchText(pattern.data(), static_cast<int32_t>(pattern.size()), text.data(),
                      static_cast<int32_t>(text.size()), start, backward,
                      matchCase ? nullptr : upperTable().data());
}

// The candidate loop exactly as the viewer's rule states it.
int32_t reference(const Text& pattern, const Text& text, int32_t start, bool backward,
                  bool matchCase)
{
    const int32_t m = static_cast<int32_t>(pattern.size());
    const int32_t n = static_cast<int32_t>(text.size());
    auto fold = [&](TextUnit u) { return matchCase ? u : upperTable()[u]; };
    int32_t c = start;
    do {
        bool match = true;
        for (int32_t i = 0; i < m && match; ++i) {
            const int32_t at = backward ? c - i : c + i;
            const TextUnit p = backward ? pattern[m - 1 - i] : pattern[i];
            match = at >= 0 && at < n && fold(text[at]) == fold(p);
        }
        if (match)
            return backward ? c - m + 1 : c;
        c = backward ? (c == 0 ? n - 1 : c - 1) : (c == n - 1 ? 0 : c + 1);
    } while (c != start);
    return -1;
}

TEST(TextSearch, Cases)
{
    struct Case {
        const char* text;
        const char* pattern;
        int32_t start;
        bool backward;
        bool matchCase;
        int32_t expected;
    };
    const Case cases[] = {
        {"abcabc", "abc", 0, false, true, 0},
        {"abcabc", "abc", 1, false, true, 3},
        {"abcabc", "abc", 4, false, true, 0},  // wraps to the start
        {"abxx", "ab", 1, false, true, 0},     // index 0 is the last candidate
        {"abcab", "abc", 3, false, true, 0},   // never runs past the end
        {"xxab", "abc", 0, false, true, -1},
        {"abcabc", "abc", 5, true, true, 3},   // ends at the start index
        {"abcabc", "abc", 4, true, true, 0},
        {"abcabc", "abc", 1, true, true, 3},   // wraps to the end
        {"bcabc", "abc", 1, true, true, 2},
        {"bcxx", "abc", 3, true, true, -1},    // never starts before 0
        {"a", "a", 0, true, true, 0},
        {"aaaa", "aa", 3, true, true, 2},
        {"aaaa", "aa", 3, false, true, 0},
        {"Hello WORLD", "world", 0, false, false, 6},
        {"Hello WORLD", "world", 0, false, true, -1},
        {"Hello WORLD", "hELLO", 10, true, false, 0},
        {"abc", "abcd", 0, false, true, -1},   // longer than the text
        {"", "a", 0, false, true, -1},         // an empty text holds nothing
        {"abc", "", 0, false, true, -1},       // nor does an empty pattern match
        {"abc", "a", 3, false, true, -1},      // a start outside the text
        {"abc", "a", -1, true, true, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find(units(c.pattern), units(c.text), c.start, c.backward, c.matchCase),
                  c.expected)
            << c.text << " / " << c.pattern << " from " << c.start << (c.backward ? " back" : "");
    }
}

TEST(TextSearch, FoldsEachUnitThroughTheTable)
{
    const Text text = units(u"x\u00C4\u0411 \u2160 \u0131");
    EXPECT_EQ(find(units(u"\u00E4\u0431"), text, 0, false, false), 1);
    EXPECT_EQ(find(units(u"\u00E4\u0431"), text, 0, false, true), -1);
    EXPECT_EQ(find(units(u"\u2170"), text, 0, false, false), 4);
    // Both sides fold: "i" and the dotless i meet in "I".
    EXPECT_EQ(find(units("i"), text, 0, false, false), 6);
    EXPECT_EQ(find(units(u"\u0131"), units("xI"), 0, true, false), 1);
}

// Random texts over a small alphabet, short and long enough for the fast first
// unit test, agree with the candidate loop in every mode.
TEST(TextSearch, AgreesWithTheCandidateLoop)
{
    std::mt19937 random(11);
    const char16_t alphabet[] = u"aAbB\u0131I\u00E4\u00C4\u0100\u0103";
    for (int round = 0; round < 600; ++round) {
        const int32_t n = round % 25 == 0 ? 70000 + static_cast<int32_t>(random() % 100)
                                          : 1 + static_cast<int32_t>(random() % 40);
        Text text;
        for (int32_t i = 0; i < n; ++i)
            text.push_back(static_cast<TextUnit>(alphabet[random() % (round % 3 == 0 ? 2 : 10)]));
        Text pattern;
        const int m = 1 + static_cast<int>(random() % (n > 1000 ? 6 : 4));
        for (int i = 0; i < m; ++i)
            pattern.push_back(static_cast<TextUnit>(alphabet[random() % 10]));
        const int32_t start = static_cast<int32_t>(random() % n);
        for (bool backward : {false, true}) {
            for (bool matchCase : {false, true}) {
                ASSERT_EQ(find(pattern, text, start, backward, matchCase),
                          reference(pattern, text, start, backward, matchCase))
                    << "round " << round << " n " << n << " start " << start;
            }
        }
    }
}

// What of a copy the one-line field of 64 characters can take.
TEST(TextSearch, ACopyIsOfferedUpToItsFirstLineBreakAndTheFieldsLimit)
{
    const std::string letters(83, 'x');
    const struct { std::string copy; int32_t offered; } cases[] = {
        {"", 0},
        {letters.substr(0, 64), 64},
        {letters.substr(0, 65), 64},
        {letters, 64},
        {"first line\nsecond", 10},
        {"first\r\nsecond", 5},
        {"lone\rreturn", 4},
        {"\nafter", 0},
        {letters.substr(0, 70) + "\n", 64},
        {std::string("a\0b", 3), 1},
    };
    for (const auto& c : cases) {
        Text copy;
        for (const char ch : c.copy)
            copy.push_back(static_cast<TextUnit>(static_cast<unsigned char>(ch)));
        EXPECT_EQ(findTextOfferLength(copy.data(), static_cast<int32_t>(copy.size()), 64), c.offered)
            << narrow(copy.data(), static_cast<int>(copy.size()));
    }
}

} // namespace
