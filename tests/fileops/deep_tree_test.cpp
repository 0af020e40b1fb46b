// The walks of size and copy on a deep tree, run on a thread with a small
// stack: a walk that took a frame per level would overflow it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "fileops/file_tree.h"
#include "fileops/tree_copy.h"
#include "pocketpc/device_files.h"
#include "pocketpc/host_programs.h"
#include "tests/fileops/link_test_base.h"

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

// Runs work on a thread with a stack of 256 KiB, and waits for it.
template <typename Work>
void onSmallStack(Work work)
{
    struct Call {
        static DWORD WINAPI run(void* self)
        {
            (*static_cast<Work*>(self))();
            return 0;
        }
    };
    HANDLE thread = CreateThread(nullptr, 256 * 1024, Call::run, &work, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

TEST_F(DeepTreeTest, SizeAndCopyFinishADeepTreeOnASmallStack)
{
    // Made and removed by the host: through the platform, each level costs
    // a walk down the whole path.
    const std::string root = host::unixName(harness::deviceDrive() + L"\\");
    ASSERT_FALSE(root.empty());
    std::string unixDeepest = root + "/deep";
    // Deep enough to overflow the stack a thread gets (the platform may give
    // more than it is asked for): a copy that recursed, about 1.4 KiB a
    // level, ran out near 700 levels. The paths are far past MAX_PATH.
    const int levels = 1000;
    for (int level = 0; level < levels; ++level)
        unixDeepest += "/a";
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
    onSmallStack([&] {
        size = pathSize(L"\\deep");
        TreeCopy copy(reports);
        copied = copy.copyItem(L"\\deep", L"\\copy", FILE_ATTRIBUTE_DIRECTORY);
    });
    const bool copyComplete = DeviceFind(L"\\copy" + deepest).found();

    EXPECT_EQ(size, 3u);
    EXPECT_TRUE(copied);
    EXPECT_TRUE(copyComplete);
    EXPECT_EQ(reports.items, levels + 2);  // "\deep", each level below it, the file
    EXPECT_EQ(reports.questions, 0);
    EXPECT_EQ(reports.errors, std::vector<unsigned long>{});
}

} // namespace
