// Random texts, widths and window sizes through the page layout, checked turn
// by turn against the layout rules applied one character at a time, and
// random patterns through the search; aborts on any broken invariant.
#include "tests/text/reference_layout.h"
#include "text/page_layout.h"
#include "text/text_search.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A small alphabet with every character the layout treats specially.
// LF and CR end lines (CR LF as one), a tab reaches the next tab stop.
const TextUnit kAlphabet[16] = {'a', 'b', ' ', '-', ',', '.', '!', '?',
                                ';', ':', '\n', '\r', '\t', 0x4E00, 0xD800, 'A'};

// Hands out the fuzz bytes in order. Past the end byte() gives 0 instead of failing, so a short
// input still yields a value for every choice and the run stays repeatable.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t word() { return static_cast<uint16_t>(byte() | (byte() << 8)); }
    bool empty() const { return at_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

class FuzzMeasurer : public CharMeasurer {
public:
    int widths[16] = {};
    int measureChar(TextUnit ch) override
    {
        if (ch == kLineFeed || ch == kCarriageReturnUnit || ch == kTabUnit)
            fail("a line end or a tab measured");
        return widthOf(ch);
    }
    int widthOf(TextUnit ch) const
    {
        for (int i = 0; i < 16; ++i) {
            if (kAlphabet[i] == ch)
                return widths[i];
        }
        return 1;
    }
    [[noreturn]] static void fail(const char* what)
    {
        fprintf(stderr, "invariant broken: %s\n", what);
        abort();
    }
};

// Mostly small positions around the text, now and then the extremes that a
// corrupt remembered position can hold.
int32_t position(Input& input)
{
    const uint16_t value = input.word();
    if (value == 0xFFFF)
        return INT32_MIN;
    if (value == 0xFFFE)
        return INT32_MAX;
    // A word of 0 gives -64, 64 gives 0 and 0xFFFD gives 65469. Texts here stay below 4096 units,
    // so positions before, inside and well past the text all occur.
    return static_cast<int32_t>(value) - 64;
}

void check(bool condition, const char* what)
{
    if (!condition)
        FuzzMeasurer::fail(what);
}

// Counts the page turns that reached their end.
class CountingListener : public PageListener {
public:
    // checkSame holds finished against the turns the rules counted, while started and ended only
    // have to equal each other.
    int finished = 0;
    int started = 0;
    int ended = 0;
    void pageTurnStarting() override { ++started; }
    void pageFinished() override { ++finished; }
    void pageTurnEnded() override { ++ended; }
};

// The program's page is the rules' page, reached by the same number of turns.
void checkSame(const PageLayout& layout, const CountingListener& listener,
               const ReferenceLayout& rules)
{
    if (!samePage(layout.pageLines, rules.pageLines)) {
        // Both pages are printed first because fail does not return.
        fprintf(stderr, "program page %s\nrules page   %s\n", describe(layout.pageLines).c_str(),
                describe(rules.pageLines).c_str());
        FuzzMeasurer::fail("page differs from the rules");
    }
    check(layout.pagePos == rules.pagePos, "pagePos differs from the rules");
    check(listener.finished == rules.turns, "page turns differ from the rules");
    check(listener.started == listener.ended, "a page turn did not end");
}

void checkPage(const PageLayout& layout, const std::vector<LineSpan>& lines)
{
    check(layout.linesPerPage >= 0, "negative lines per page");
    check(layout.pageLines.size() <= static_cast<size_t>(layout.linesPerPage), "too many lines");
    if (layout.pageLines.empty()) {
        check(layout.pagePos == 0, "empty page not at 0");
        return;
    }
    check(layout.pagePos == layout.pageLines.front().start, "pagePos not the first line");
    // Carries the end of the previous line: after a line at 10 of length 5 the next one must start
    // at 15. The first must start at pagePos.
    int32_t expected = layout.pagePos;
    for (const LineSpan& line : layout.pageLines) {
        check(line.start == expected, "lines not contiguous");
        check(line.length > 0, "empty line");
        check(line.end() <= layout.textLength, "line past the text");
        expected = line.end();
    }
    // The lines passed in are those of the whole text laid out from its beginning, so a page may
    // not start in the middle of one of them, even after a jump to an odd position.
    bool known = false;
    for (const LineSpan& line : lines)
        known = known || line.start == layout.pagePos;
    check(known, "pagePos not a line start");
}

void fuzzLayout(Input& input, const std::vector<TextUnit>& text, const FuzzMeasurer& base)
{
    FuzzMeasurer measurer = base;
    CharWidthCache widths(measurer);
    CountingListener listener;
    PageLayout layout;
    layout.text = text.data();
    layout.textLength = static_cast<int32_t>(text.size());
    layout.pagePos = position(input);
    const int32_t opened = layout.pagePos;
    // Now and then a window exactly as wide as the first units of the text,
    // so that lines fill the width to the pixel.
    const uint16_t widthCode = input.word();
    int clientWidth = widthCode % 512 + 1;
    if (widthCode & 0x8000) {
        int64_t sum = 0;
        for (size_t i = 0; i < text.size() && i < (widthCode & 0x3F); ++i)
            sum += text[i] == kLineFeed || text[i] == kCarriageReturnUnit || text[i] == kTabUnit ? 0
                                                                                         : base.widthOf(text[i]);
        clientWidth = static_cast<int>(std::clamp<int64_t>(sum + 6, 1, 4096));
    }
    const int clientHeight = input.word() % 700;
    const int fontHeight = static_cast<int8_t>(input.byte());
    // Tab stops now and then of none or of a negative width.
    const int tabStop = static_cast<int8_t>(input.byte()) % 40;
    layout.tabStop = tabStop;
    layout.applyFontMetrics(fontHeight, input.byte() % 40, clientWidth, clientHeight, widths,
                            listener);

    ReferenceLayout rules;
    rules.text = text.data();
    rules.textLength = layout.textLength;
    rules.wrapWidth = clientWidth - 6;
    rules.linesPerPage = layout.linesPerPage;
    rules.widthOf = [&base](TextUnit ch) { return base.widthOf(ch); };
    rules.tabStop = tabStop;
    rules.jumpTo(opened);
    checkSame(layout, listener, rules);

    const std::vector<LineSpan> lines = rules.allLines();
    check(samePage(programLines(layout, widths), lines), "the text's lines differ from the rules");
    checkPage(layout, lines);
    for (int k = 0; k < 8 && layout.textLength > 1; ++k) {
        const int32_t o = input.word() % (layout.textLength - 1);
        const int32_t s = o - input.word() % (o + 1);
        check(layout.wrapBreak(s, o) == rules.wrapBreak(s, o), "wrapBreak differs from the rules");
    }
    for (int op = 0; op < 24 && !input.empty(); ++op) {
        const uint8_t code = input.byte();
        if (code % 4 == 0) {
            layout.layoutForward(widths, listener);
            rules.layoutForward();
        } else if (code % 4 == 1) {
            layout.layoutBackward(widths, listener);
            rules.layoutBackward();
        } else if (code % 4 == 2) {
            layout.pagePos = position(input);
            rules.jumpTo(layout.pagePos);
            layout.pageLines.clear();
            layout.layoutForward(widths, listener);
        } else {
            // Previous then next comes back unless the start was reached.
            const int32_t before = layout.pagePos;
            const bool full = layout.pageLines.size() == static_cast<size_t>(layout.linesPerPage);
            layout.layoutBackward(widths, listener);
            rules.layoutBackward();
            checkSame(layout, listener, rules);
            checkPage(layout, lines);
            const int32_t back = layout.pagePos;
            bool reachedStart = back == 0;
            if (!reachedStart && full) {
                layout.layoutForward(widths, listener);
                rules.layoutForward();
                check(layout.pagePos == before, "previous then next moved");
            }
        }
        checkSame(layout, listener, rules);
        checkPage(layout, lines);
    }
}

void fuzzSearch(Input& input, const std::vector<TextUnit>& text)
{
    static std::vector<TextUnit> upper = [] {
        std::vector<TextUnit> table(65536);
        for (uint32_t u = 0; u < 65536; ++u)
            table[u] = static_cast<TextUnit>(u >= 'a' && u <= 'z' ? u - 32 : u);
        // Makes a unit far outside ASCII fold to 'A', so 'a', 'A' and 0x4E00 are all equal when
        // case is ignored. A search that folded letters by arithmetic instead of the table would
        // be caught.
        table[0x4E00] = 'A';
        return table;
    }();
    std::vector<TextUnit> pattern;
    const int m = input.byte() % 6;
    for (int i = 0; i < m; ++i)
        pattern.push_back(kAlphabet[input.byte() % 16]);
    const int32_t n = static_cast<int32_t>(text.size());
    const int32_t start = n > 0 ? input.word() % n : 0;
    const bool backward = input.byte() & 1;
    const bool matchCase = input.byte() & 1;
    const TextUnit* table = matchCase ? nullptr : upper.data();
    const int32_t found = searchText(pattern.data(), m, text.data(), n, start, backward, table);
    auto fold = [&](TextUnit u) { return table ? table[static_cast<uint16_t>(u)] : u; };
    auto matchesAt = [&](int32_t s) {
        // A match has to lie wholly inside the text; one that would run over either end does not
        // count, even though the search itself wraps around.
        if (s < 0 || s + m > n)
            return false;
        for (int i = 0; i < m; ++i) {
            if (fold(text[s + i]) != fold(pattern[i]))
                return false;
        }
        return true;
    };
    // An empty pattern or an empty text must give -1: the loop then has nothing to test, and the
    // check below rejects any other result.
    if (found == -1) {
        for (int32_t s = 0; m > 0 && s < n; ++s)
            check(!matchesAt(s), "a match was missed");
        return;
    }
    check(m > 0 && matchesAt(found), "reported match does not match");
    // No other match lies between the start and the reported one.
    const int32_t candidate = backward ? found + m - 1 : found;
    for (int32_t c = start; c != candidate; c = backward ? (c + n - 1) % n : (c + 1) % n)
        check(!matchesAt(backward ? c - m + 1 : c), "an earlier match was skipped");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input(data, size);
    FuzzMeasurer measurer;
    // Mostly narrow characters, so that lines hold dozens of them, now and
    // then a wide one, a width of 0 or a negative one.
    for (int& w : measurer.widths) {
        const uint8_t pick = input.byte();
        // Picks below 200 give 0 to 15, 200 to 249 give 0 to 49, and 250 to 255 give 0 down to -5.
        // So 37 gives 5, 230 gives 30 and 253 gives -3.
        w = pick < 200 ? pick % 16 : pick < 250 ? pick - 200 : -(pick - 250);
    }
    // Two units a byte, so that short inputs make texts of many lines.
    const size_t length = input.word() % 4096;
    std::vector<TextUnit> text;
    while (text.size() < length && !input.empty()) {
        const uint8_t pair = input.byte();
        // The low four bits choose the first unit and the high four the second: 0x52 gives a
        // space, then a full stop. The length test below keeps an odd length from being exceeded.
        text.push_back(kAlphabet[pair & 15]);
        if (text.size() < length)
            text.push_back(kAlphabet[pair >> 4]);
    }
    fuzzLayout(input, text, measurer);
    fuzzSearch(input, text);
    return 0;
}
