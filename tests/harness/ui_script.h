// Answers message boxes and dialogs and picks popup menu items in the test
// process, and records what it saw, so that a test can state "Delete asked
// 'Delete a.txt?' and was answered OK". Works inside nested modal loops.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace harness {

struct MenuItemSeen {
    UINT command = 0;        // 0 for a separator or a submenu
    std::wstring text;       // empty for a separator
    bool separator = false;
    bool grayed = false;
    bool checked = false;
};

// One window or menu the script met.
struct Seen {
    enum class Kind { MessageBox, Dialog, Menu } kind = Kind::MessageBox;
    std::wstring caption;              // window caption (menus: empty)
    std::wstring text;                 // message box text (dialogs: empty)
    UINT style = 0;                    // message boxes: MB_ICON* guessed from the icon, buttons found
    std::vector<int> buttons;          // message boxes: the button ids present (IDOK, IDCANCEL, ...)
    std::vector<MenuItemSeen> items;   // menus
    int answer = 0;                    // button pressed / command picked (0: dismissed)
};

// Installs its hooks on the calling thread for its lifetime. One at a time.
// Steps are consumed in order; a window or menu that comes with no step left,
// or of another kind than the next step, is recorded as a problem and closed
// (Cancel, No or OK; WM_CLOSE for dialogs; Escape for menus), so a test never hangs.
class UiScript {
public:
    UiScript();
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    // The next message box: press the button with this id (IDOK, IDCANCEL, IDYES, IDNO).
    UiScript& answerMessageBox(int button);
    // The same after reading the box a while: before runs with the box up
    // (and may pump messages, so that what lies behind the box is painted).
    UiScript& answerMessageBox(int button, std::function<void(HWND)> before);
    // The next dialog (not a message box): run action with its window. The action
    // may send commands; windows it opens in turn are served by the following steps.
    UiScript& onDialog(std::function<void(HWND dialog)> action);
    // The next popup menu: pick the item with this command id.
    UiScript& pickMenuItem(UINT command);
    // The next popup menu: close it without a choice.
    UiScript& dismissMenu();

    // Everything met so far, in order.
    const std::vector<Seen>& seen() const { return seen_; }
    // Unmet steps and unexpected windows, one per line; empty when all went by the script.
    std::wstring problems() const;
    // True when every step was used and nothing unexpected came.
    bool finished() const { return problems().empty(); }

    // Milliseconds a modal window or menu may stay unanswered before the
    // script closes it and records a problem.
    void setPatience(UINT milliseconds) { patience_ = milliseconds; }

    // Internal: called by the hooks and the harness window.
    void onActivated(HWND window);
    void onMenuPopup(HWND owner, HMENU menu);
    void onMenuEnded();
    void onWatchdog();

private:
    struct Step {
        Seen::Kind kind;
        int button = 0;
        UINT command = 0;
        bool dismiss = false;
        std::function<void(HWND)> action;
    };

    bool takeStep(Seen::Kind kind, Step& step);
    void problem(const std::wstring& text);

    std::vector<Step> steps_;
    size_t nextStep_ = 0;
    std::vector<Seen> seen_;
    std::vector<std::wstring> problems_;
    HHOOK cbtHook_ = nullptr;
    HHOOK callHook_ = nullptr;
    HWND helper_ = nullptr;
    UINT patience_ = 5000;
    bool menuOpen_ = false;
    DWORD menuOpenedAt_ = 0;
    HWND menuOwner_ = nullptr;
    std::vector<std::pair<HWND, DWORD>> pending_; // modal windows activated, and when
};

// Dispatches this thread's messages for about the given time (and at least once).
void pumpMessages(DWORD milliseconds = 0);
// Dispatches messages until condition holds or the time is up; returns the condition.
bool pumpUntil(const std::function<bool()>& condition, DWORD milliseconds = 3000);

// The text of a window (GetWindowTextW).
std::wstring windowText(HWND window);
// The system's text for an error code, as an "Error" box shows it.
std::wstring systemText(DWORD code);
// A copy's error box text: the system's text, then the object it stopped at.
std::wstring stoppedAtText(DWORD code, const std::wstring& item);

} // namespace harness
