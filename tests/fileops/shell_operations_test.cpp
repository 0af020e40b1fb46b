// Deletion through the shell on a real device: links go alone, whether the
// trash can take what is deleted or not.
#include <gtest/gtest.h>

#include "fileops/shell_operations.h"
#include "pocketpc/device_files.h"
#include "pocketpc/device_links.h"
#include "tests/fileops/link_test_base.h"
#include "tests/harness/host_files.h"

#include <algorithm>

namespace {

using harness::inTrash;

bool present(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void write(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

class ShellOperationsTest : public fileops_test::LinkTest {
protected:
    // On drive (the current one): what the links point to, outside the
    // objects deleted, and links to it: a linked directory and file, and a
    // tree holding both kinds.
    void makeLinkedDevice(const std::wstring& drive)
    {
        ASSERT_TRUE(CreateDirectoryW((drive + L"\\outside").c_str(), nullptr));
        write(drive + L"\\outside\\keep.txt", "keep");
        write(drive + L"\\outfile.txt", "out");
        ASSERT_TRUE(CreateDirectoryW((drive + L"\\linked tree").c_str(), nullptr));
        write(drive + L"\\linked tree\\mine.txt", "mine");
        ASSERT_TRUE(links.make(drive + L"\\Storage Card", drive + L"\\outside"));
        ASSERT_TRUE(links.make(drive + L"\\note.txt", drive + L"\\outfile.txt"));
        ASSERT_TRUE(links.make(drive + L"\\linked tree\\inner", drive + L"\\outside"));
        ASSERT_TRUE(links.make(drive + L"\\linked tree\\ref.txt", drive + L"\\outfile.txt"));
    }

    void expectOutsideUntouched(const std::wstring& drive)
    {
        EXPECT_EQ(harness::fileBytes(drive + L"\\outside\\keep.txt"), "keep");
        EXPECT_EQ(harness::fileBytes(drive + L"\\outfile.txt"), "out");
        EXPECT_FALSE(inTrash(L"keep.txt"));
        EXPECT_FALSE(inTrash(L"outside"));
        EXPECT_FALSE(inTrash(L"outfile.txt"));
    }
};

// While its target is there, a link that no longer answers is gone itself.
TEST_F(ShellOperationsTest, LinksGoAloneAndATreeGoesToTheTrashWithoutThem)
{
    const std::wstring drive = harness::deviceDrive();
    makeLinkedDevice(drive);
    for (const wchar_t* path : {L"\\Storage Card", L"\\note.txt"}) {
        EXPECT_EQ(deleteObject(path), DeleteOutcome::Deleted) << path;
        EXPECT_FALSE(present(drive + path)) << path;
        EXPECT_FALSE(inTrash(path + 1)) << path;
        expectOutsideUntouched(drive);
    }
    EXPECT_EQ(deleteObject(L"\\linked tree"), DeleteOutcome::Deleted);
    EXPECT_FALSE(present(drive + L"\\linked tree"));
    EXPECT_TRUE(inTrash(L"linked tree\\mine.txt"));
    expectOutsideUntouched(drive);

    SetLastError(0);
    EXPECT_EQ(deleteObject(L"\\linked tree"), DeleteOutcome::Failed);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// Wine resolves "notes." and "name " to names without the trailing dot or
// space; they are still plain objects, and go to the trash like any other.
TEST_F(ShellOperationsTest, NamesEndingInADotOrASpaceAreNoLinks)
{
    const std::wstring drive = harness::deviceDrive();
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + drive + L"\\d").c_str(), nullptr));
    write(L"\\\\?\\" + drive + L"\\d\\notes.", "dot");
    write(L"\\\\?\\" + drive + L"\\d\\name ", "space");
    write(drive + L"\\target.txt", "target");
    ASSERT_TRUE(links.make(L"\\\\?\\" + drive + L"\\d\\linked.", drive + L"\\target.txt"));
    const std::wstring parent = resolvedPath(L"\\d");
    const struct {
        const wchar_t* name;
        bool link;
    } cases[] = {{L"notes.", false}, {L"name ", false}, {L"linked.", true}};
    for (const auto& c : cases) {
        FindRecord record = {};
        HANDLE search = findFirstObject(std::wstring(L"\\d\\") + c.name, record);
        ASSERT_NE(search, INVALID_HANDLE_VALUE) << c.name;
        FindClose(search);
        EXPECT_EQ(isLinkObject(std::wstring(L"\\d\\") + c.name, record, parent), c.link) << c.name;
    }
    links.removeAll();
    EXPECT_EQ(deleteObject(L"\\d\\notes."), DeleteOutcome::Deleted);
    EXPECT_FALSE(present(L"\\\\?\\" + drive + L"\\d\\notes."));
    EXPECT_TRUE(inTrash(L"notes.")) << "a plain file goes to the trash";
}

// On another file system than the trash the shell asks before deleting for
// good, then deletes the tree itself.
TEST_F(ShellOperationsTest, WhereTheTrashCannotTakeATreeNothingItsLinksPointToIsDeleted)
{
    host::TmpfsDrive tmpfs(L'S');
    if (!tmpfs.ready())
        GTEST_SKIP() << "no drive on /dev/shm";
    const std::wstring drive = tmpfs.drive();
    ASSERT_TRUE(SetCurrentDirectoryW((drive + L"\\").c_str()));
    makeLinkedDevice(drive);
    const auto pressYes = [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDYES, 0); };
    ui.onDialog(pressYes);
    EXPECT_EQ(deleteObject(L"\\linked tree"), DeleteOutcome::Deleted);
    EXPECT_FALSE(present(drive + L"\\linked tree"));
    expectOutsideUntouched(drive);
    for (const wchar_t* path : {L"\\Storage Card", L"\\note.txt"}) {
        EXPECT_EQ(deleteObject(path), DeleteOutcome::Deleted) << path;
        EXPECT_FALSE(present(drive + path)) << path;
        expectOutsideUntouched(drive);
    }
    ASSERT_EQ(ui.seen().size(), 1u);
    EXPECT_EQ(ui.seen()[0].kind, harness::Seen::Kind::Dialog);
    links.removeAll();
    ASSERT_TRUE(SetCurrentDirectoryW((harness::deviceDrive() + L"\\").c_str()));
}

// A tree whose insides lie past MAX_PATH cannot be left to the shell, which
// ends the process where the trash cannot take the tree: it is deleted for
// good after the question, wherever it lies, its links as links.
TEST_F(ShellOperationsTest, ATreeWhoseInsidesLiePastMaxPathIsDeletedAfterTheQuestion)
{
    host::TmpfsDrive tmpfs(L'S');
    if (!tmpfs.ready())
        GTEST_SKIP() << "no drive on /dev/shm";
    for (const std::wstring& drive : {harness::deviceDrive(), tmpfs.drive()}) {
        for (int answer : {IDNO, IDYES}) {
            SCOPED_TRACE(pocketpc::utf8(drive) + (answer == IDYES ? " Yes" : " No"));
            ASSERT_TRUE(SetCurrentDirectoryW((drive + L"\\").c_str()));
            if (answer == IDNO)
                makeLinkedDevice(drive);
            std::wstring deep = L"\\\\?\\" + drive + L"\\linked tree";
            for (wchar_t letter : {L'a', L'b', L'c'}) {
                deep += L"\\" + std::wstring(120, letter);
                CreateDirectoryW(deep.c_str(), nullptr);
            }
            write(deep + L"\\f.txt", "deep");
            ui.answerMessageBox(answer);
            EXPECT_EQ(deleteObject(L"\\linked tree"), answer == IDYES ? DeleteOutcome::Deleted : DeleteOutcome::Declined);
            EXPECT_EQ(present(deep + L"\\f.txt"), answer == IDNO);
            expectOutsideUntouched(drive);
            ASSERT_FALSE(ui.seen().empty());
            EXPECT_EQ(ui.seen().back().text, L"\\linked tree\ncannot be sent to the trash: a path in it is too long. "
                                             L"Delete it for good?");
        }
        links.removeAll();
    }
    ASSERT_TRUE(SetCurrentDirectoryW((harness::deviceDrive() + L"\\").c_str()));
}

// The host lists every link below a tree in one run, following none of them,
// those whose target is gone included.
TEST_F(ShellOperationsTest, TheHostListsTheLinksBelowATreeWithoutFollowingThem)
{
    const std::wstring drive = harness::deviceDrive();
    makeLinkedDevice(drive);
    ASSERT_TRUE(CreateDirectoryW((drive + L"\\linked tree\\deep").c_str(), nullptr));
    write(drive + L"\\vanishing.txt", "v");
    ASSERT_TRUE(links.make(drive + L"\\linked tree\\deep\\gone.txt", drive + L"\\vanishing.txt"));
    ASSERT_TRUE(DeleteFileW((drive + L"\\vanishing.txt").c_str()));

    std::vector<std::wstring> found;
    ASSERT_TRUE(hostLinksBelow(L"\\linked tree", found));
    std::vector<std::wstring> names;
    for (const std::wstring& link : found)
        names.push_back(link.substr(link.find(L"/linked tree/") + 13));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"deep/gone.txt", L"inner", L"ref.txt"}));

    // Removed as links: what they point to stays.
    for (const std::wstring& link : found)
        EXPECT_TRUE(removeHostLink(link));
    EXPECT_FALSE(present(drive + L"\\linked tree\\inner"));
    EXPECT_FALSE(present(drive + L"\\linked tree\\ref.txt"));
    EXPECT_TRUE(present(drive + L"\\linked tree\\mine.txt"));
    expectOutsideUntouched(drive);
}

// The marker program is a good probe: it runs and leaves a marker.
TEST_F(ShellOperationsTest, OpenHandsAFileToItsProgram)
{
    makeDir(L"\\o p");
    makeOpenMarker(L"\\o p\\run me.exe");
    shellOpen(L"\\o p\\run me.exe");
    EXPECT_TRUE(harness::pumpUntil([&] { return exists(L"\\o p\\run me.exe.ran"); }, 15000));
}

} // namespace
