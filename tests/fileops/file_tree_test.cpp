// Looking objects up, walking trees and adding up their bytes on a real device.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fileops/file_tree.h"
#include "tests/fileops/link_test_base.h"

namespace {

class FileTreeTest : public fileops_test::LinkTest {};

// Lists a walk in the order of its callbacks, with a backslash after each directory. A missing
// start gives an empty list, and a walk that was cut short ends with "(stopped)". stopAt is
// compared with the plain path, without that added backslash.
std::vector<std::wstring> walked(const std::wstring& path, TopLink topLink, const std::wstring& stopAt = L"")
{
    std::vector<std::wstring> paths;
    FindRecord record;
    if (!findObject(path, record))
        return paths;
    const bool complete = walkTree(path, record, topLink, [&](const std::wstring& found, const FindRecord& r) {
        paths.push_back(found + (isDirectoryRecord(r) ? L"\\" : L""));
        // Returning false ends the whole walk, and walkTree then returns false as well.
        return found != stopAt;
    });
    if (!complete)
        paths.push_back(L"(stopped)");
    return paths;
}

using Paths = std::vector<std::wstring>;

TEST_F(FileTreeTest, WalksDepthFirstEachDirectoryBeforeItsContentsAndStopsWhenAsked)
{
    makeDir(L"\\w");
    makeDir(L"\\w\\a");
    makeFile(L"\\w\\a\\one");
    makeFile(L"\\w\\z");
    const Paths all = walked(L"\\w", TopLink::Skip);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], L"\\w\\");
    // The file system's order among siblings; a directory always before what it holds.
    const auto at = [&all](const wchar_t* path) { return std::find(all.begin(), all.end(), path) - all.begin(); };
    EXPECT_LT(at(L"\\w\\a\\"), at(L"\\w\\a\\one"));
    // The lookup gives an index, and 4 is the end of the list, which means not found.
    EXPECT_NE(at(L"\\w\\z"), 4);

    const Paths stopped = walked(L"\\w", TopLink::Skip, L"\\w\\a");
    EXPECT_EQ(stopped.back(), L"(stopped)");
    // The directory was reported before the walk stopped, but nothing inside it was.
    EXPECT_EQ(std::count(stopped.begin(), stopped.end(), L"\\w\\a\\one"), 0);

    FindRecord record;
    EXPECT_FALSE(findObject(L"\\w\\missing", record));
    EXPECT_EQ(walked(L"\\w\\missing", TopLink::Enter), Paths{});
}

// The two links inside the tree add nothing, so it counts the 100 bytes of f alone. A link that is
// itself the start is followed and gives the photo's 3000 bytes. A missing path counts as 0.
TEST_F(FileTreeTest, SizeCountsALinkSelectedItselfAndNoLinkInsideTheTree)
{
    makeDir(L"\\card");
    makeFile(L"\\card\\photo", std::string(3000, 'p'));
    makeDir(L"\\s");
    makeDir(L"\\s\\tree");
    makeFile(L"\\s\\tree\\f", std::string(100, 'f'));
    link(L"\\s\\Storage Card", L"\\card");
    link(L"\\s\\tree\\loop", L"\\s");        // would make the walk endless
    link(L"\\s\\tree\\card", L"\\card");

    EXPECT_EQ(pathSize(L"\\s\\tree"), 100u);
    EXPECT_EQ(pathSize(L"\\s\\Storage Card"), 3000u);
    EXPECT_EQ(pathSize(L"\\s\\tree\\f"), 100u);
    EXPECT_EQ(pathSize(L"\\s\\gone"), 0u);
    // Walked for deletion, a link selected itself is not entered either.
    EXPECT_EQ(walked(L"\\s\\Storage Card", TopLink::Skip), Paths{L"\\s\\Storage Card\\"});
    // The link itself and the photo behind it.
    EXPECT_EQ(walked(L"\\s\\Storage Card", TopLink::Enter).size(), 2u);
}

} // namespace
