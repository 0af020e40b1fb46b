// The file name dialog's room for a name and the names it and a copy refuse.
#include <gtest/gtest.h>

#include "fileops/file_name_rules.h"

namespace {

std::string shown(const std::wstring& name)
{
    return testing::PrintToString(name.size() > 20 ? name.substr(0, 20) + L"..." : name) + " ("
           + std::to_string(name.size()) + ")";
}

} // namespace

TEST(FileNameRules, TheRoomIsWhatThePathLeavesUpToTheLongestName)
{
    const struct {
        size_t pathLength;
        size_t room;
    } cases[] = {{0, 255}, {4, 255}, {5, 254}, {13, 246}, {258, 1}, {259, 0}, {400, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(fileNameRoom(c.pathLength), c.room) << c.pathLength;
    // The field holds more than any room, so it never cuts a name that fits.
    EXPECT_GT(static_cast<size_t>(kNameFieldLimit), fileNameRoom(0));
}

TEST(FileNameRules, NamesTheDeviceRefusesAreInvalid)
{
    const NameVerdict invalid = NameVerdict::Invalid;
    const NameVerdict accepted = NameVerdict::Accepted;
    const struct {
        const wchar_t* name;
        NameVerdict verdict;
    } cases[] = {
        {L"a.txt", accepted}, {L"...txt", accepted}, {L".hidden", accepted}, {L"a . b", accepted},
        {L"com0", accepted},  {L"com10", accepted},  {L"conx", accepted},    {L"a.nul", accepted},
        {L"nul\u3000", accepted},
        // Not one name of this directory.
        {L"", invalid}, {L".", invalid}, {L"..", invalid}, {L"sub\\a.txt", invalid}, {L"sub/a.txt", invalid},
        {L"\\", invalid}, {L"a/", invalid},
        // Ending in a dot or a space.
        {L"dot.", invalid}, {L"space ", invalid}, {L"...", invalid}, {L"a. ", invalid}, {L" ", invalid},
        // Characters no name of the device holds; the desktop takes some of them.
        {L"a:b", invalid}, {L"a*b", invalid}, {L"a?b", invalid}, {L"a\"b", invalid}, {L"a<b", invalid},
        {L"a>b", invalid}, {L"a|b", invalid}, {L"a\tb", invalid}, {L"line\r\nbreak", invalid},
        {L"a\x7f" L"b", accepted}, {L"caf\u00e9 \u6587\u5b57", accepted},
        // The platform's devices, as it folds their names.
        {L"CON", invalid}, {L"nul", invalid}, {L"Aux", invalid}, {L"prn", invalid}, {L"COM1", invalid},
        {L"lpt9", invalid}, {L"nul.txt", invalid}, {L"NUL.tar.gz", invalid}, {L"com1 .txt", invalid},
        {L"con..", invalid}, {L"nul:", invalid}, {L"CONIN$", invalid}, {L"conout$.log", invalid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(judgeName(c.name), c.verdict) << shown(c.name);
}

TEST(FileNameRules, ANameThatDoesNotFitIsTooLongNeverCut)
{
    const std::wstring longest(255, L'n');
    const struct {
        std::wstring name;
        size_t pathLength;
        NameVerdict verdict;
    } cases[] = {
        {longest, 0, NameVerdict::Accepted},
        {longest + L"x", 0, NameVerdict::TooLong},
        {std::wstring(246, L'n'), 13, NameVerdict::Accepted},
        {std::wstring(247, L'n'), 13, NameVerdict::TooLong},
        {L"r", 258, NameVerdict::Accepted},
        {L"renamed.txt", 258, NameVerdict::TooLong},
        {L"r", 259, NameVerdict::TooLong},
        {L"renamed.txt", 300, NameVerdict::TooLong},
        // A name the device refuses says so also where it would not fit.
        {L"nul", 300, NameVerdict::Invalid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(judgeTypedName(c.name, c.pathLength), c.verdict) << shown(c.name) << " in " << c.pathLength;
    // A copy's name has no room to keep but the longest name's.
    EXPECT_EQ(judgeName(longest), NameVerdict::Accepted);
    EXPECT_EQ(judgeName(std::wstring(251, L'n') + L".copy"), NameVerdict::TooLong);
}
