// The scripted answerer: hooks on activation (message boxes, dialogs) and on
// popup menus, served from a message-only window so that it acts inside
// whatever modal loop is running, however deep.
#include "tests/harness/ui_script.h"

#include <algorithm>
#include <sstream>

namespace harness {

namespace {

// Answers message boxes, dialogs and popup menus on the test's own thread from a queue of expected
// steps, and records what it saw. A hook on activation posts to a message-only helper window,
// whose procedure calls onActivated from inside the modal loop; a hook on finished window messages
// calls onMenuPopup and onMenuEnded directly. onActivated and onMenuPopup take the next step
// through takeStep, and report and dismiss what does not fit it. A timer on the helper calls
// onWatchdog, which closes what stays open too long. The findings gather in problems_, to which
// problems() adds the steps left over.
const wchar_t kHelperClass[] = L"PomliTestHarness";
const UINT kActivatedMessage = WM_APP + 40;
const UINT_PTR kWatchdogTimer = 1;
const UINT kWatchdogPeriod = 200;
// The text control of a message box.
const int kMessageBoxTextId = 0xFFFF;
const int kMessageBoxIconId = 0x0440;

// Hook and window procedures get no pointer to the script, so they find it here; while it is null
// they only pass things on. One script serves at a time, the latest one made.
UiScript* current = nullptr;
HWND helperWindow = nullptr;
std::vector<HWND> served; // windows already answered, so re-activation is ignored

std::wstring className(HWND window)
{
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

bool isDialogWindow(HWND window)
{
    return className(window) == L"#32770";
}

// Message boxes and other dialogs share the window class #32770; a Static control with this id is
// what tells onActivated that it has a message box. Null means an ordinary dialog.
HWND messageBoxText(HWND box)
{
    HWND text = GetDlgItem(box, kMessageBoxTextId);
    return text && className(text) == L"Static" ? text : nullptr;
}

std::vector<int> messageBoxButtons(HWND box)
{
    static const int candidates[] = {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO};
    std::vector<int> buttons;
    for (int id : candidates) {
        HWND button = GetDlgItem(box, id);
        if (button && IsWindowVisible(button))
            buttons.push_back(id);
    }
    return buttons;
}

// LoadIconW hands out one shared handle for each standard icon, so comparing handles is enough to
// name the icon. A box without an icon, or with another one, gives 0.
UINT messageBoxIcon(HWND box)
{
    HWND iconControl = GetDlgItem(box, kMessageBoxIconId);
    if (!iconControl)
        return 0;
    HICON icon = reinterpret_cast<HICON>(SendMessageW(iconControl, STM_GETICON, 0, 0));
    if (!icon)
        return 0;
    struct Known { LPCWSTR id; UINT style; };
    static const Known known[] = {{IDI_HAND, MB_ICONERROR}, {IDI_QUESTION, MB_ICONQUESTION},
                                  {IDI_EXCLAMATION, MB_ICONWARNING}, {IDI_ASTERISK, MB_ICONINFORMATION}};
    for (const Known& k : known)
        if (LoadIconW(nullptr, k.id) == icon)
            return k.style;
    return 0;
}

// The button to press when nobody asked for this box: the least harmful one.
int safestButton(const std::vector<int>& buttons)
{
    static const int order[] = {IDCANCEL, IDNO, IDABORT, IDIGNORE, IDOK, IDYES, IDRETRY};
    for (int id : order)
        if (std::find(buttons.begin(), buttons.end(), id) != buttons.end())
            return id;
    return IDCANCEL;
}

void pressButton(HWND box, int id)
{
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

std::vector<MenuItemSeen> readMenu(HMENU menu)
{
    std::vector<MenuItemSeen> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // Filled anew for each item, because GetMenuItemInfoW writes the text's length back into
        // cch; 255 leaves a place for the terminator in the 256 units.
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        wchar_t text[256] = L"";
        info.dwTypeData = text;
        info.cch = 255;
        MenuItemSeen item;
        if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) {
            item.separator = (info.fType & MFT_SEPARATOR) != 0;
            item.grayed = (info.fState & (MFS_GRAYED | MFS_DISABLED)) != 0;
            item.checked = (info.fState & MFS_CHECKED) != 0;
            item.command = info.hSubMenu ? 0 : info.wID;
            if (!item.separator)
                item.text = text;
        }
        items.push_back(item);
    }
    return items;
}

// In lParam the low word is a repeat count of 1; the release also sets bits 30 and 31, as a real
// key release does.
void postKey(HWND window, WPARAM key)
{
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

LRESULT CALLBACK cbtProc(int code, WPARAM wParam, LPARAM lParam)
{
    // Acting inside the hook would be too early: the window is not active yet.
    if (code == HCBT_ACTIVATE && current && helperWindow)
        PostMessageW(helperWindow, kActivatedMessage, wParam, 0);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// This hook runs after the window procedure has handled the message, so a menu filled in on
// WM_INITMENUPOPUP is complete when it is read. A nonzero high word of lParam marks the window
// menu, which is left alone.
LRESULT CALLBACK callRetProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && current) {
        const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (call->message == WM_INITMENUPOPUP && !HIWORD(call->lParam))
            current->onMenuPopup(call->hwnd, reinterpret_cast<HMENU>(call->wParam));
        else if (call->message == WM_EXITMENULOOP)
            current->onMenuEnded();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK helperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kActivatedMessage && current) {
        current->onActivated(reinterpret_cast<HWND>(wParam));
        return 0;
    }
    if (message == WM_TIMER && wParam == kWatchdogTimer && current) {
        current->onWatchdog();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::wstring describe(const Seen& seen)
{
    std::wstringstream out;
    switch (seen.kind) {
    case Seen::Kind::MessageBox:
        out << L"message box '" << seen.caption << L"': " << seen.text;
        break;
    case Seen::Kind::Dialog:
        out << L"dialog '" << seen.caption << L"'";
        break;
    case Seen::Kind::Menu:
        out << L"popup menu [";
        for (size_t i = 0; i < seen.items.size(); ++i)
            out << (i ? L", " : L"") << (seen.items[i].separator ? L"-" : seen.items[i].text);
        out << L"]";
        break;
    }
    return out.str();
}

const wchar_t* kindName(Seen::Kind kind)
{
    switch (kind) {
    case Seen::Kind::MessageBox: return L"a message box";
    case Seen::Kind::Dialog: return L"a dialog";
    case Seen::Kind::Menu: return L"a popup menu";
    }
    return L"";
}

} // namespace

std::wstring windowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, &text[0], length + 1);
    text.resize(static_cast<size_t>(std::max(got, 0)));
    return text;
}

UiScript::UiScript()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    if (!GetClassInfoW(instance, kHelperClass, &windowClass)) {
        windowClass.lpfnWndProc = helperProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kHelperClass;
        RegisterClassW(&windowClass);
    }
    helper_ = CreateWindowExW(0, kHelperClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    current = this;
    helperWindow = helper_;
    // Windows may give a new window the handle of a destroyed one, and a stale entry here would
    // leave the new one unanswered.
    served.clear();
    // Both hooks cover this thread only: windows opened by other threads are not answered. They go
    // in after current and helperWindow are set, since cbtProc needs both.
    cbtHook_ = SetWindowsHookExW(WH_CBT, cbtProc, nullptr, GetCurrentThreadId());
    callHook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, callRetProc, nullptr, GetCurrentThreadId());
    SetTimer(helper_, kWatchdogTimer, kWatchdogPeriod, nullptr);
}

UiScript::~UiScript()
{
    if (cbtHook_)
        UnhookWindowsHookEx(cbtHook_);
    if (callHook_)
        UnhookWindowsHookEx(callHook_);
    if (helper_)
        DestroyWindow(helper_);
    // A script made after this one has already taken these over, and must keep them.
    if (current == this) {
        current = nullptr;
        helperWindow = nullptr;
    }
}

UiScript& UiScript::answerMessageBox(int button)
{
    Step step{Seen::Kind::MessageBox};
    step.button = button;
    steps_.push_back(step);
    return *this;
}

UiScript& UiScript::answerMessageBox(int button, std::function<void(HWND)> before)
{
    Step step{Seen::Kind::MessageBox};
    step.button = button;
    step.action = std::move(before);
    steps_.push_back(step);
    return *this;
}

UiScript& UiScript::onDialog(std::function<void(HWND)> action)
{
    Step step{Seen::Kind::Dialog};
    step.action = std::move(action);
    steps_.push_back(step);
    return *this;
}

UiScript& UiScript::pickMenuItem(UINT command)
{
    Step step{Seen::Kind::Menu};
    step.command = command;
    steps_.push_back(step);
    return *this;
}

UiScript& UiScript::dismissMenu()
{
    Step step{Seen::Kind::Menu};
    step.dismiss = true;
    steps_.push_back(step);
    return *this;
}

// Steps are used strictly in order. With a dialog step next and a message box arriving, this
// returns false and leaves nextStep_ where it was: the box is reported as unexpected, and the
// dialog step still waits for its dialog.
bool UiScript::takeStep(Seen::Kind kind, Step& step)
{
    if (nextStep_ >= steps_.size() || steps_[nextStep_].kind != kind)
        return false;
    step = steps_[nextStep_++];
    return true;
}

void UiScript::problem(const std::wstring& text)
{
    problems_.push_back(text);
}

std::wstring UiScript::problems() const
{
    std::wstring all;
    for (const std::wstring& text : problems_)
        all += text + L"\n";
    for (size_t i = nextStep_; i < steps_.size(); ++i)
        all += std::wstring(L"expected ") + kindName(steps_[i].kind) + L" that never came\n";
    return all;
}

void UiScript::onActivated(HWND window)
{
    served.erase(std::remove_if(served.begin(), served.end(), [](HWND w) { return !IsWindow(w); }),
                 served.end());
    // The message was posted, so by now the window may be gone or no longer active. One that is
    // not active is left out of served, and its next activation brings it back here.
    if (!IsWindow(window) || !isDialogWindow(window) || GetActiveWindow() != window)
        return;
    if (std::find(served.begin(), served.end(), window) != served.end())
        return;
    served.push_back(window);
    pending_.emplace_back(window, GetTickCount());

    Seen seen;
    seen.caption = windowText(window);
    if (HWND text = messageBoxText(window)) {
        seen.kind = Seen::Kind::MessageBox;
        seen.text = windowText(text);
        seen.buttons = messageBoxButtons(window);
        seen.style = messageBoxIcon(window);
        Step step;
        // Stands when no step fits or the step names a button the box lacks, so that the box is
        // answered in either case and its modal loop can end.
        int button = safestButton(seen.buttons);
        if (takeStep(Seen::Kind::MessageBox, step)) {
            if (std::find(seen.buttons.begin(), seen.buttons.end(), step.button) != seen.buttons.end())
                button = step.button;
            else
                problem(L"asked to press a button that " + describe(seen) + L" does not have");
        } else {
            problem(L"unexpected " + describe(seen));
        }
        seen.answer = button;
        // Recorded before the action, which may open further windows itself, so that seen_ keeps
        // the order in which windows appeared.
        seen_.push_back(seen);
        if (step.action)
            step.action(window);
        if (IsWindow(window))
            pressButton(window, button);
        return;
    }

    seen.kind = Seen::Kind::Dialog;
    seen_.push_back(seen);
    Step step;
    if (takeStep(Seen::Kind::Dialog, step)) {
        // The action has to see to it that the dialog closes; no button is pressed here, and
        // onWatchdog reports a dialog that stays.
        if (step.action)
            step.action(window);
    } else {
        problem(L"unexpected " + describe(seen));
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
}

void UiScript::onMenuPopup(HWND owner, HMENU menu)
{
    if (menuOpen_)
        return; // a cascading submenu of the menu being served
    // Stays set until onMenuEnded or onWatchdog clears it, so that only the first popup of a menu
    // uses a step.
    menuOpen_ = true;
    menuOpenedAt_ = GetTickCount();
    menuOwner_ = owner;
    Seen seen;
    seen.kind = Seen::Kind::Menu;
    seen.items = readMenu(menu);
    Step step;
    if (!takeStep(Seen::Kind::Menu, step)) {
        problem(L"unexpected " + describe(seen));
        seen_.push_back(seen);
        postKey(owner, VK_ESCAPE);
        return;
    }
    if (step.dismiss) {
        seen_.push_back(seen);
        postKey(owner, VK_ESCAPE);
        return;
    }
    // Keyboard selection skips separators; the first Down selects the first item.
    int downs = 0;
    bool found = false;
    for (const MenuItemSeen& item : seen.items) {
        if (item.separator)
            continue;
        // Grayed items count too, since the selection stops on them. With Open, a separator, a
        // grayed Delete and Rename, picking Rename takes three Downs: Open, Delete, Rename. A
        // grayed item with the wanted command is passed over.
        ++downs;
        if (item.command == step.command && !item.grayed) {
            found = true;
            break;
        }
    }
    if (!found) {
        problem(L"no enabled item " + std::to_wstring(step.command) + L" in " + describe(seen));
        seen_.push_back(seen);
        postKey(owner, VK_ESCAPE);
        return;
    }
    seen.answer = static_cast<int>(step.command);
    seen_.push_back(seen);
    for (int i = 0; i < downs; ++i)
        postKey(owner, VK_DOWN);
    postKey(owner, VK_RETURN);
}

// The script answers a menu with keys posted to its owner, which the menu's
// loop takes in order; the last key's release may be left. A key press still
// waiting means the menu closed before the script's answer reached it: that
// is reported, and the keys are taken away so they do not act on the owner.
void UiScript::onMenuEnded()
{
    menuOpen_ = false;
    bool unanswered = false;
    MSG key;
    // With a null owner PeekMessageW would take the key messages of every window on the thread,
    // hence the check. The range covers WM_KEYDOWN and WM_KEYUP alone.
    while (menuOwner_ && PeekMessageW(&key, menuOwner_, WM_KEYDOWN, WM_KEYUP, PM_REMOVE))
        unanswered = unanswered || key.message == WM_KEYDOWN;
    if (unanswered && !seen_.empty())
        problem(L"closed before the script's answer reached it: " + describe(seen_.back()));
    menuOwner_ = nullptr;
}

void UiScript::onWatchdog()
{
    const DWORD now = GetTickCount();
    // Unsigned subtraction stays right when GetTickCount wraps to 0: opened at 0xFFFFFF00 and now
    // at 0x100, the difference is 0x200, or 512 ms.
    if (menuOpen_ && now - menuOpenedAt_ > patience_) {
        problem(L"a popup menu stayed open with nobody picking from it");
        // Cleared first, so that a menu slow to close is not reported again at the next tick.
        menuOpen_ = false;
        EndMenu();
    }
    // A window whose step did not close it, still enabled (nothing modal above it).
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!IsWindow(it->first)) {
            it = pending_.erase(it);
            continue;
        }
        if (IsWindowEnabled(it->first) && now - it->second > patience_) {
            problem(L"window '" + windowText(it->first) + L"' stayed open after its step; closed it");
            HWND text = messageBoxText(it->first);
            if (text)
                pressButton(it->first, safestButton(messageBoxButtons(it->first)));
            else
                PostMessageW(it->first, WM_CLOSE, 0, 0);
            it->second = now; // try again later if it ignores the close
        }
        ++it;
    }
}

// Handles what is waiting at least once, even for 0 milliseconds. A WM_QUIT is taken out of the
// queue like any other message and does not end the loop.
void pumpMessages(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (milliseconds)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (GetTickCount() - start < milliseconds);
}

bool pumpUntil(const std::function<bool()>& condition, DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= milliseconds)
            return condition();
        pumpMessages(10);
    }
    return true;
}

std::wstring systemText(DWORD code)
{
    wchar_t* text = nullptr;
    // The system allocates the text, which is why the pointer's address is passed in place of a
    // buffer and LocalFree is due. For a code without a text the pointer stays null and the result
    // is empty.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring result = text ? text : L"";
    if (text)
        LocalFree(text);
    return result;
}

std::wstring stoppedAtText(DWORD code, const std::wstring& item)
{
    std::wstring text = systemText(code);
    // System messages end in a line break, which would leave an empty line before the second part:
    // for code 5, "Access is denied.\r\n" is cut to "Access is denied." and the "Stopped at" line
    // follows directly.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    return text + L"\nStopped at " + item + L".";
}

} // namespace harness
