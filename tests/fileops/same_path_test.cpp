// Paths compared as the file system finds names, in every script, and
// objects told apart by the file system's identity, on a real device.
#include <gtest/gtest.h>

#include "fileops/same_path.h"
#include "tests/fileops/link_test_base.h"

namespace {

class SamePathTest : public fileops_test::LinkTest {};

// Turns the wide case texts into narrow UTF-8, so that they can be joined into a gtest trace
// message.
std::string utf8(const std::wstring& text)
{
    // One UTF-16 unit needs at most three UTF-8 bytes, so four per unit always fit. The extra byte
    // keeps the buffer size above zero, since a size of zero would make the call only report the
    // length needed.
    std::string bytes(text.size() * 4 + 1, '\0');
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0],
                                           static_cast<int>(bytes.size()), nullptr, nullptr);
    // The source length was passed explicitly, so the result counts no terminating null. An empty
    // text or a failed conversion returns 0 and leaves an empty string.
    bytes.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return bytes;
}

// A file stored under one name, looked for under another: samePath says
// "one object" exactly when the file system finds it.
TEST_F(SamePathTest, PathsAreOneWhereTheFileSystemFindsOneUnderTheOther)
{
    const struct {
        const wchar_t* stored;
        const wchar_t* asked;
        bool same;
    } cases[] = {
        {L"b.txt", L"B.TXT", true},
        {L"Файл.txt", L"файл.TXT", true},
        {L"ЁЖИК и Ёлка", L"ёжик И ёлка", true},
        {L"Σοφία", L"ΣΟΦΊΑ", true},
        // Wine's table has no capital for these (alpha with tonos, final sigma).
        {L"Φάκελος", L"ΦΆΚΕΛΟΣ", false},
        {L"λόγος", L"ΛΌΓΟΣ", false},
        {L"Crème brûlée", L"CRÈME BRÛLÉE", true},
        {L"Ångström Ça", L"åNGSTRÖM çA", true},
        {L"Файл", L"Фаил", false},
        {L"e.txt", L"é.txt", false},
        {L"straße", L"STRASSE", false},
        {L"b", L"bc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.stored) + " / " + utf8(c.asked));
        // Clearing for each case keeps a file stored by an earlier one from answering for this
        // one.
        harness::clearDevice();
        makeDir(L"\\Dir");
        makeFile(L"\\Dir\\" + std::wstring(c.stored), "x");
        // Both checks share one expected value, so a wrong table entry shows up here, apart from a
        // fault in samePath. The directory is respelled too, even where only the last name should
        // differ.
        EXPECT_EQ(exists(L"\\dIR\\" + std::wstring(c.asked)), c.same) << "the file system's own answer";
        EXPECT_EQ(samePath(L"\\Dir\\" + std::wstring(c.stored), L"\\dIR\\" + std::wstring(c.asked)), c.same);
    }
    EXPECT_TRUE(samePath(L"", L""));
}

TEST_F(SamePathTest, ATreeHoldsItselfAndWhatIsBelowItUnderAnySpelling)
{
    // No objects are made for these paths. A shared beginning counts only up to a whole name:
    // "\ab" starts with "\a", but "b" follows where a backslash would have to.
    const struct {
        const wchar_t* path;
        const wchar_t* directory;
        bool within;
    } cases[] = {
        {L"\\a", L"\\a", true},
        {L"\\a\\b\\c", L"\\a", true},
        {L"\\A\\B", L"\\a", true},
        {L"\\ПАПКА\\Под", L"\\папка", true},
        {L"\\Ωμέγα\\x", L"\\ΩΜΈΓΑ", true},
        {L"\\ab", L"\\a", false},
        {L"\\папкаа", L"\\папка", false},
        {L"\\a b\\c", L"\\a", false},
        {L"", L"\\a", false},
        {L"\\a", L"\\a\\b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.path) + " in " + utf8(c.directory));
        EXPECT_EQ(isWithinTree(c.path, c.directory), c.within);
    }
}

TEST_F(SamePathTest, ObjectsAreOneUnderAnotherSpellingOrThroughALinkOnly)
{
    makeDir(L"\\Папка");
    makeFile(L"\\Папка\\Файл.txt", "one");
    // The same bytes as Файл.txt, so equal contents cannot pass for identity.
    makeFile(L"\\Папка\\other.txt", "one");
    link(L"\\view", L"\\Папка");
    EXPECT_TRUE(sameObject(L"\\Папка\\Файл.txt", L"\\ПАПКА\\файл.txt"));
    EXPECT_TRUE(sameObject(L"\\Папка\\Файл.txt", L"\\view\\Файл.txt"));
    EXPECT_TRUE(sameObject(L"\\Папка", L"\\view"));
    EXPECT_FALSE(sameObject(L"\\Папка\\Файл.txt", L"\\Папка\\other.txt"));
    EXPECT_FALSE(sameObject(L"\\Папка\\Файл.txt", L"\\Папка\\missing.txt"));
}

} // namespace
