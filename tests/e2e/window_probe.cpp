// Waits, from outside the program, until a window of the virtual desktop is
// shown (or gone, or the foreground window), so that a scenario acts when its
// window is there instead of after a fixed sleep.
//
//   window_probe.exe CLASS CAPTION [shown|active|gone] [MILLISECONDS]
//
// CLASS or CAPTION "-" matches any. Exits 0 when the condition holds within
// the time (10 s by default), 1 when it does not, 2 on a usage error.
#include <windows.h>

#include <cstdlib>
#include <cwchar>

namespace {

enum class Want { Shown, Active, Gone };

struct Query {
    const wchar_t* className;
    const wchar_t* caption;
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

bool holds(const Query& query, Want want)
{
    switch (want) {
    case Want::Shown:
        return findShown(query) != nullptr;
    case Want::Gone:
        return findShown(query) == nullptr;
    case Want::Active: {
        HWND foreground = GetForegroundWindow();
        return foreground && matches(foreground, query);
    }
    }
    return false;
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
    const Query query = {anyOr(argv[1]), anyOr(argv[2])};
    Want want = Want::Shown;
    if (argc > 3) {
        if (std::wcscmp(argv[3], L"active") == 0)
            want = Want::Active;
        else if (std::wcscmp(argv[3], L"gone") == 0)
            want = Want::Gone;
        else if (std::wcscmp(argv[3], L"shown") != 0)
            return 2;
    }
    const DWORD patience = argc > 4 ? static_cast<DWORD>(std::wcstoul(argv[4], nullptr, 10)) : 10000;
    const DWORD start = GetTickCount();
    for (;;) {
        if (holds(query, want))
            return 0;
        if (GetTickCount() - start >= patience)
            return 1;
        Sleep(20);
    }
}
