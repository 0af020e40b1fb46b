// Error box, frame caption and the wait-cursor convention.
#include "common/messages.h"

#include "common/app_state.h"

namespace {

// "Pomli" alone for an empty text, otherwise "Pomli: " followed by the text.
std::wstring frameCaption(const std::wstring& text)
{
    std::wstring caption = L"Pomli";
    if (!text.empty())
        caption += L": " + text;
    return caption;
}

} // namespace

void showLastError(HWND owner)
{
    showLastErrorAbout(owner, L"");
}

void showLastErrorAbout(HWND owner, const std::wstring& about)
{
    DWORD code = GetLastError();
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                       | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring shown = text ? text : L"";
    if (text)
        LocalFree(text);
    if (!about.empty()) {
        // The system's text ends with its own line break, or not.
        while (!shown.empty() && (shown.back() == L'\n' || shown.back() == L'\r' || shown.back() == L' '))
            shown.pop_back();
        shown += L"\n" + about;
    }
    MessageBoxW(owner, shown.c_str(), L"Error", MB_OK | MB_ICONERROR);
}

void showNotEnoughMemory(HWND owner)
{
    MessageBoxW(owner, L"Not enough memory!", L"Error", MB_OK | MB_ICONERROR);
}

void setFrameTitle(const std::wstring& text)
{
    const std::wstring caption = frameCaption(text);
    if (appState.frameWindow)
        SendMessageW(appState.frameWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption.c_str()));
}

void beginWaitCursor()
{
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void endWaitCursor()
{
    SetCursor(appState.startupCursor);
}
