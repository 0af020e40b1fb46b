// Waits, from outside the program, until a window of the virtual desktop is
// shown (or gone, or the foreground window), so that a scenario acts when its
// window is there instead of after a fixed sleep; and reads what a window
// shows, so that a scenario can check it.
//
//   window_probe.exe CLASS CAPTION [shown|active|gone] [MILLISECONDS]
//   window_probe.exe CLASS CAPTION says TEXT [MILLISECONDS]
//   window_probe.exe CLASS CAPTION rows [MILLISECONDS]
//   window_probe.exe CLASS CAPTION clipboard [MILLISECONDS]
//   window_probe.exe - - width FACE HEIGHT TEXT
//
// CLASS or CAPTION "-" matches any. "says": the foreground window matches
// and one of its child windows has exactly the text TEXT. "rows": once such
// a window is shown, prints its list view's rows as "name|ext", one a
// line (UTF-8). "clipboard": once such a window is shown, prints the
// clipboard's CF_UNICODETEXT as UTF-8 (exit 1 when it holds none). "width":
// prints the width in pixels of TEXT in the viewer's text font of that face
// ("-": the system font's) and height, at normal weight, as the viewer lays
// it out, character by character. Exits 0 when the condition holds within the time (10 s by
// default), 1 when it does not, 2 on a usage error.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

enum class Want { Shown, Active, Gone, Says, Rows, Clipboard };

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

// Asked with WM_GETTEXT: GetWindowTextW gives only the text a control of
// another process was created with, never what an edit field holds now.
std::wstring textOf(HWND window)
{
    wchar_t text[1024] = L"";
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000,
                             &copied))
        text[0] = L'\0';
    text[1023] = L'\0';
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
    case Want::Clipboard:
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

void printText(const std::wstring& line, bool newline)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), &bytes[0], size, nullptr, nullptr);
    if (newline)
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
            printText(line, true);
    }
    if (remote)
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return done;
}

// The clipboard's text as it is, without a line end of our own, so that a
// scenario can compare it byte for byte.
bool printClipboard()
{
    if (!OpenClipboard(nullptr))
        return false;
    bool printed = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            printText(chars, false);
            printed = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return printed;
}

// The advances summed one character at a time, as the viewer places them.
int textWidth(const wchar_t* face, int height, const wchar_t* text)
{
    LOGFONTW description = {};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(description), &description);
    if (face)
        lstrcpynW(description.lfFaceName, face, LF_FACESIZE);
    description.lfHeight = height;
    description.lfWidth = 0;
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = 0;
    description.lfOutPrecision = 0;
    description.lfClipPrecision = 0;
    description.lfQuality = 5;
    description.lfPitchAndFamily = 0;
    HFONT font = CreateFontIndirectW(&description);
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    int width = 0;
    for (const wchar_t* c = text; *c; ++c) {
        INT advance = 0;
        GetCharWidth32W(dc, *c, *c, &advance);
        width += advance;
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return width;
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
        else if (std::wcscmp(word, L"clipboard") == 0)
            want = Want::Clipboard;
        else if (std::wcscmp(word, L"width") == 0) {
            if (argc != next + 3)
                return 2;
            const int height = static_cast<int>(std::wcstol(argv[next + 1], nullptr, 10));
            std::printf("%d\n", textWidth(anyOr(argv[next]), height, argv[next + 2]));
            return 0;
        } else if (std::wcscmp(word, L"says") == 0) {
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
        if (holds(query, want)) {
            if (want == Want::Rows)
                return printRows(findShown(query)) ? 0 : 1;
            if (want == Want::Clipboard)
                return printClipboard() ? 0 : 1;
            return 0;
        }
        if (GetTickCount() - start >= patience)
            return 1;
        Sleep(20);
    }
}
