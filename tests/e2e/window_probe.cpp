// Waits, from outside the program, until a window of the virtual desktop is
// shown (or gone, or the foreground window), so that a scenario acts when its
// window is there instead of after a fixed sleep; and reads what a window
// shows, so that a scenario can check it.
//
//   window_probe.exe CLASS CAPTION [shown|active|gone] [MILLISECONDS]
//   window_probe.exe CLASS CAPTION says TEXT [MILLISECONDS]
//   window_probe.exe CLASS CAPTION rows [MILLISECONDS]
//
// CLASS or CAPTION "-" matches any. "says": the foreground window matches
// and one of its child windows has exactly the text TEXT. "rows": once such
// a window is shown, prints its list view's rows as "name|ext", one a
// line (UTF-8). Exits 0 when the condition holds within the time (10 s by
// default), 1 when it does not, 2 on a usage error.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

enum class Want { Shown, Active, Gone, Says, Rows };

struct Query {
    const wchar_t* className;
    const wchar_t* caption;
    const wchar_t* childText;  // Says only
};

bool matches(HWND window, const Query& query)
{
    wchar_t text[256] = L"";
    if (query.className) {
        GetClassNameW(window, text, 256);
        if (std::wcscmp(text, query.className) != 0)
            return false;
    }
    if (query.caption) {
        text[0] = L'\0';
        GetWindowTextW(window, text, 256);
        if (std::wcscmp(text, query.caption) != 0)
            return false;
    }
    return IsWindowVisible(window) != FALSE;
}

struct Search {
    Query query;
    HWND found;
};

BOOL CALLBACK visit(HWND window, LPARAM lParam)
{
    Search* search = reinterpret_cast<Search*>(lParam);
    if (!matches(window, search->query))
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND findShown(const Query& query)
{
    Search search = {query, nullptr};
    EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring textOf(HWND window)
{
    wchar_t text[1024] = L"";
    GetWindowTextW(window, text, 1024);
    return text;
}

struct ChildSearch {
    const wchar_t* text;      // a child with this text, or
    const wchar_t* className; // the first child of this class
    HWND found;
};

BOOL CALLBACK visitChild(HWND child, LPARAM lParam)
{
    ChildSearch* search = reinterpret_cast<ChildSearch*>(lParam);
    if (search->text && textOf(child) == search->text) {
        search->found = child;
        return FALSE;
    }
    if (search->className) {
        wchar_t name[64] = L"";
        GetClassNameW(child, name, 64);
        if (std::wcscmp(name, search->className) == 0) {
            search->found = child;
            return FALSE;
        }
    }
    return TRUE;
}

HWND findChild(HWND window, const wchar_t* text, const wchar_t* className)
{
    ChildSearch search = {text, className, nullptr};
    EnumChildWindows(window, visitChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool holds(const Query& query, Want want)
{
    switch (want) {
    case Want::Shown:
    case Want::Rows:
        return findShown(query) != nullptr;
    case Want::Gone:
        return findShown(query) == nullptr;
    case Want::Active:
    case Want::Says: {
        HWND foreground = GetForegroundWindow();
        if (!foreground || !matches(foreground, query))
            return false;
        return want == Want::Active || findChild(foreground, query.childText, nullptr) != nullptr;
    }
    }
    return false;
}

void printLine(const std::wstring& line)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), &bytes[0], size, nullptr, nullptr);
    bytes.push_back('\n');
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// The list view belongs to another process: the item record and its text
// buffer are made in that process's memory, where the list view writes.
bool printRows(HWND window)
{
    HWND list = findChild(window, nullptr, WC_LISTVIEWW);
    if (!list)
        return false;
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process)
        return false;
    const SIZE_T textChars = 512;
    const SIZE_T size = sizeof(LVITEMW) + textChars * sizeof(wchar_t);
    auto* remote = static_cast<char*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    bool done = remote != nullptr;
    const int count = done ? static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) : 0;
    for (int row = 0; done && row < count; ++row) {
        std::wstring line;
        for (int column = 0; done && column < 2; ++column) {
            LVITEMW item = {};
            item.mask = LVIF_TEXT;
            item.iItem = row;
            item.iSubItem = column;
            item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
            item.cchTextMax = static_cast<int>(textChars);
            std::vector<wchar_t> text(textChars, L'\0');
            done = WriteProcessMemory(process, remote, &item, sizeof(item), nullptr)
                   && WriteProcessMemory(process, item.pszText, text.data(), sizeof(wchar_t), nullptr);
            if (!done)
                break;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote));
            done = ReadProcessMemory(process, item.pszText, text.data(), textChars * sizeof(wchar_t), nullptr);
            text.back() = L'\0';
            line += (column ? L"|" : L"") + std::wstring(text.data());
        }
        if (done)
            printLine(line);
    }
    if (remote)
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return done;
}

const wchar_t* anyOr(const wchar_t* text)
{
    return std::wcscmp(text, L"-") == 0 ? nullptr : text;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
        return 2;
    Query query = {anyOr(argv[1]), anyOr(argv[2]), nullptr};
    Want want = Want::Shown;
    int next = 3;
    if (argc > next) {
        const wchar_t* word = argv[next++];
        if (std::wcscmp(word, L"active") == 0)
            want = Want::Active;
        else if (std::wcscmp(word, L"gone") == 0)
            want = Want::Gone;
        else if (std::wcscmp(word, L"rows") == 0)
            want = Want::Rows;
        else if (std::wcscmp(word, L"says") == 0) {
            if (argc <= next)
                return 2;
            want = Want::Says;
            query.childText = argv[next++];
        } else if (std::wcscmp(word, L"shown") != 0)
            return 2;
    }
    const DWORD patience = argc > next ? static_cast<DWORD>(std::wcstoul(argv[next], nullptr, 10)) : 10000;
    const DWORD start = GetTickCount();
    for (;;) {
        if (holds(query, want))
            return want == Want::Rows ? (printRows(findShown(query)) ? 0 : 1) : 0;
        if (GetTickCount() - start >= patience)
            return 1;
        Sleep(20);
    }
}
