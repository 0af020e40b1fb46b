// The walks of size, copy and deletion for good on a tree as deep as paths
// go, run with the stack nearly used up: a walk that took a frame per level
// would run out of it at once.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "fileops/file_tree.h"
#include "fileops/shell_operations.h"
#include "fileops/tree_copy.h"
#include "pocketpc/device_files.h"
#include "pocketpc/host_programs.h"
#include "tests/fileops/link_test_base.h"
#include "tests/harness/short_stack.h"
#include "tests/harness/ui_script.h"

namespace {

class DeepTreeTest : public fileops_test::LinkTest {};

// What the copy reported: how many items, and every error.
class Reports : public CopyProgress {
public:
    void item(const std::wstring&) override { ++items; }
    ReplaceAnswer askReplace(const std::wstring&, const std::wstring&) override
    {
        ++questions;
        return ReplaceAnswer::Cancel;
    }
    void error(unsigned long code) override { errors.push_back(code); }

    int items = 0;
    int questions = 0;
    std::vector<unsigned long> errors;
};

// Each level of the deep tree: long names take the path close to the
// longest the host takes (4095 bytes) in about 120 levels, few enough to be
// made, copied and deleted in a second or two. The stack left to the walks:
// they need less than that, where a walk that keeps a listing (some 600
// bytes) in a frame for each level needs more than twice as much.
constexpr char kLevelName[] = "a level of thirty-two characters";
constexpr size_t kStackLeft = 32 * 1024;

TEST_F(DeepTreeTest, SizeCopyAndDeletionFinishADeepTreeOnAUsedStack)
{
    // Made and removed by the host: through the platform, each level costs
    // a walk down the whole path.
    const std::string root = host::unixName(harness::deviceDrive() + L"\\");
    ASSERT_FALSE(root.empty());
    const std::string level = "/" + std::string(kLevelName);
    std::string unixDeepest = root + "/deep";
    int levels = 0;
    // The file needs 6 bytes; "\copy" is as long as "\deep".
    for (; unixDeepest.size() + level.size() + 6 < 4096; ++levels)
        unixDeepest += level;
    // Removed by the host whatever way the test leaves.
    struct Removal {
        const std::string& root;
        ~Removal()
        {
            for (const char* top : {"/deep", "/copy"})
                host::run("/usr/bin/rm", {"-rf", "--", root + top});
            host::waitUntil(host::absent, toSystemPath(L"\\deep"));
            host::waitUntil(host::absent, toSystemPath(L"\\copy"));
        }
    } removal{root};
    ASSERT_TRUE(host::run("/usr/bin/mkdir", {"-p", "--", unixDeepest}));
    std::wstring deepest = pocketpc::wide(unixDeepest.substr(root.size() + 5)) + L"/f.txt";
    for (wchar_t& unit : deepest)
        if (unit == L'/')
            unit = L'\\';
    const std::wstring file = toSystemPath(L"\\deep" + deepest);
    ASSERT_TRUE(host::waitUntil(host::present, file.substr(0, file.rfind(L'\\'))));
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(handle, "abc", 3, &written, nullptr);
    CloseHandle(handle);
    ASSERT_EQ(written, 3u);

    uint64_t size = 0;
    Reports reports;
    bool copied = false;
    harness::ShortStack sizeAndCopy(kStackLeft, [&] {
        size = pathSize(L"\\deep");
        TreeCopy copy(reports);
        copied = copy.copyItem(L"\\deep", L"\\copy", FILE_ATTRIBUTE_DIRECTORY);
    });
    EXPECT_TRUE(sizeAndCopy.run()) << "size or copy ran out of stack";
    const bool copyComplete = DeviceFind(L"\\copy" + deepest).found();

    EXPECT_EQ(size, 3u);
    EXPECT_TRUE(copied);
    EXPECT_TRUE(copyComplete);
    EXPECT_EQ(reports.items, levels + 2);  // "\deep", each level below it, the file
    EXPECT_EQ(reports.questions, 0);
    EXPECT_EQ(reports.errors, std::vector<unsigned long>{});
    EXPECT_GT(deepest.size(), 4000u);

    // Its paths are past what the trash takes: deleted for good after the
    // question, object by object.
    DeleteOutcome deleted = DeleteOutcome::Failed;
    std::wstring problems;
    harness::ShortStack deletion(kStackLeft, [&] {
        harness::UiScript ui;
        ui.answerMessageBox(IDYES);
        deleted = deleteObject(L"\\copy");
        problems = ui.problems();
    });
    EXPECT_TRUE(deletion.run()) << "the deletion ran out of stack";
    EXPECT_EQ(deleted, DeleteOutcome::Deleted);
    EXPECT_EQ(problems, L"");
    EXPECT_FALSE(DeviceFind(L"\\copy").found());
    EXPECT_TRUE(DeviceFind(L"\\deep" + deepest).found());
}

} // namespace
