// Looking objects up, walking trees and adding up their bytes on a real device.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fileops/file_tree.h"
#include "tests/fileops/link_test_base.h"

namespace {

class FileTreeTest : public fileops_test::LinkTest {};

// The walk's visits, a directory marked by a trailing "\"; it stops at
// stopAt and does not go below skipAt.
std::vector<std::wstring> walked(const std::wstring& path, TopLink topLink, const std::wstring& stopAt = L"",
                                 const std::wstring& skipAt = L"")
{
    std::vector<std::wstring> paths;
    FindRecord record;
    if (!findObject(path, record))
        return paths;
    const bool complete = walkTree(path, record, topLink, [&](const std::wstring& found, const FindRecord& r) {
        paths.push_back(found + (isDirectoryRecord(r) ? L"\\" : L""));
        if (found == stopAt)
            return WalkStep::Stop;
        return found == skipAt ? WalkStep::Skip : WalkStep::Enter;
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
    EXPECT_NE(at(L"\\w\\z"), 4);

    const Paths stopped = walked(L"\\w", TopLink::Skip, L"\\w\\a");
    EXPECT_EQ(stopped.back(), L"(stopped)");
    EXPECT_EQ(std::count(stopped.begin(), stopped.end(), L"\\w\\a\\one"), 0);

    // A skipped directory is visited, and nothing below it; the walk goes on.
    const Paths skipped = walked(L"\\w", TopLink::Skip, L"", L"\\w\\a");
    EXPECT_EQ(std::count(skipped.begin(), skipped.end(), L"\\w\\a\\one"), 0);
    EXPECT_EQ(std::count(skipped.begin(), skipped.end(), L"\\w\\z"), 1);
    EXPECT_NE(skipped.back(), L"(stopped)");

    FindRecord record;
    EXPECT_FALSE(findObject(L"\\w\\missing", record));
    EXPECT_EQ(walked(L"\\w\\missing", TopLink::Enter), Paths{});
}

TEST_F(FileTreeTest, WalkBelowLeavesEachDirectoryAfterAllBelowItAndEntersNoLinkInsideTheTree)
{
    makeDir(L"\\b");
    makeDir(L"\\b\\d");
    makeDir(L"\\b\\d\\e");
    makeFile(L"\\b\\d\\e\\f");
    link(L"\\b\\d\\up", L"\\b");  // would make the walk endless
    Paths events;
    const bool complete = walkBelow(
        L"\\b",
        [&](const std::wstring& path, const FindRecord&) {
            events.push_back(path);
            return WalkStep::Enter;
        },
        [&](const std::wstring& path) {
            events.push_back(L"left " + path);
            return true;
        });
    EXPECT_TRUE(complete);
    const auto at = [&events](const std::wstring& event) {
        return std::find(events.begin(), events.end(), event) - events.begin();
    };
    ASSERT_EQ(events.size(), 7u);
    EXPECT_LT(at(L"\\b\\d\\e\\f"), at(L"left \\b\\d\\e"));
    EXPECT_LT(at(L"left \\b\\d\\e"), at(L"left \\b\\d"));
    EXPECT_LT(at(L"\\b\\d\\up"), at(L"left \\b\\d"));
    EXPECT_EQ(events.back(), L"left \\b");

    // A leave that says false ends the walk there.
    int left = 0;
    EXPECT_FALSE(walkBelow(
        L"\\b", [](const std::wstring&, const FindRecord&) { return WalkStep::Enter; },
        [&left](const std::wstring&) { return ++left < 2; }));
    EXPECT_EQ(left, 2);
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
