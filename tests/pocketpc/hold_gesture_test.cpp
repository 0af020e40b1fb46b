// Tap-and-hold: a real left press held still opens the window's popup menu
// through WM_CONTEXTMENU, and the release then neither picks an item nor
// reaches the window; taps and drags stay what they are.
#include "common/app_state.h"
#include "app/frame_window.h"
#include "pocketpc/pocketpc_shell.h"
#include "resources/resource_ids.h"
#include "tests/harness/client_pixels.h"
#include "tests/harness/device_test.h"
#include "tests/harness/user_input.h"

#include <commctrl.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const UINT kItemFirst = 501;

// What the pressed window received.
struct PenLog {
    bool showsMenu = true;
    std::vector<POINT> contextMenus;
    int downs = 0;
    int ups = 0;
    std::vector<UINT> commands;
};

// The log pointer sits in the window's user data. It is null until createPenWindow stores it, so
// messages sent during creation take the default path.
LRESULT CALLBACK penWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* log = reinterpret_cast<PenLog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!log)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_CONTEXTMENU: {
        // The position arrives as two 16-bit halves. Casting to short keeps the sign, since a bare
        // LOWORD would turn -1 into 65535.
        const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        log->contextMenus.push_back(point);
        if (log->showsMenu) {
            // TrackPopupMenu runs its own message loop, so this handler does not return until the
            // menu closes. Without TPM_RETURNCMD the chosen item arrives separately as WM_COMMAND.
            // Opening 10 pixels left of and 6 above the point puts the menu's corner at (90, 144)
            // for a press at (100, 150).
            HMENU menu = CreatePopupMenu();
            AppendMenuW(menu, MF_STRING, kItemFirst, L"First");
            AppendMenuW(menu, MF_STRING, kItemFirst + 1, L"Second");
            // The pen rests on the first item.
            TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, point.x - 10, point.y - 6, 0,
                           window, nullptr);
            DestroyMenu(menu);
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
        ++log->downs;
        return 0;
    case WM_LBUTTONUP:
        ++log->ups;
        return 0;
    case WM_COMMAND:
        // The low word is the item's identifier; the high word is dropped.
        log->commands.push_back(LOWORD(wParam));
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The log must stay alive while the window can still receive pen messages, because the window
// keeps a bare pointer to it.
HWND createPenWindow(PenLog* log)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    // The class stays registered between windows, so later calls find it and skip the
    // registration, which would fail for a name already in use.
    if (!GetClassInfoW(instance, L"HoldTestWindow", &windowClass)) {
        windowClass.lpfnWndProc = penWindowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = L"HoldTestWindow";
        RegisterClassW(&windowClass);
    }
    // The window covers y from 19 to 294, so the tests' press at (100, 150) lands inside it.
    HWND window = CreateWindowExW(0, L"HoldTestWindow", L"Pen", WS_POPUP | WS_VISIBLE, 0, 19, 240, 275, nullptr,
                                  nullptr, instance, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(log));
    SetForegroundWindow(window);
    harness::pumpMessages(50);
    return window;
}

bool menuIsOpen()
{
    // #32768 is the system's window class for popup menus. The search is not limited to this
    // test's window, so a menu left over from an earlier case would be found too.
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu);
}

void pressEscape()
{
    // Key down and key up go out in one SendInput call, so no other input can slip in between
    // them.
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

// The pen's moves in one case: how long it stays down and how far it wanders.
struct PenCase {
    const char* name;
    bool showsMenu;
    // Slept in full after any wandering, so a case that wants a hold adds the hold time itself.
    DWORD downFor;   // milliseconds, beyond the hold time when positive
    int wander;      // pixels moved right while down
    bool closeFirst; // the menu is closed while the pen is still down
    bool held;       // expected: WM_CONTEXTMENU came
    int ups;         // expected: releases the window got
};

class HoldGestureTest : public ::testing::Test {
protected:
    void SetUp() override { SHInitExtraControls(); }
    void TearDown() override
    {
        // Covers tests that leave their window open. The table test clears the member after
        // destroying its windows, so nothing is destroyed twice here.
        if (window)
            DestroyWindow(window);
        harness::pumpMessages(50);
    }
    HWND window = nullptr;
};

TEST_F(HoldGestureTest, HeldPressOpensTheMenuAndOnlyTapsAndDragsStayPlain)
{
    // Asking the shell for its hold time keeps the cases valid if that time changes: hold + 400 is
    // past it, hold / 4 well short of it.
    const DWORD hold = pocketpc::holdTime();
    // Moving 2 pixels must still count as a hold, moving 20 must not. When a menu opened, the
    // release is swallowed, even if the menu is gone by then. When the window opened none, the
    // release is delivered as usual.
    const PenCase cases[] = {
        {"hold", true, hold + 400, 0, false, true, 0},
        {"hold with a tremble", true, hold + 400, 2, false, true, 0},
        {"hold, menu closed before the release", true, hold + 400, 0, true, true, 0},
        {"tap", true, hold / 4, 0, false, false, 1},
        {"drag", true, hold + 400, 20, false, false, 1},
        {"hold where no menu opens", false, hold + 400, 0, false, true, 1},
    };
    for (const PenCase& c : cases) {
        PenLog log;
        log.showsMenu = c.showsMenu;
        window = createPenWindow(&log);
        const POINT at = {100, 150};
        bool openAfterRelease = false;
        // The script sleeps between its steps while the window and the menu's own loop need their
        // messages handled, hence whilePumping. Results are captured by reference and checked
        // after it returns.
        harness::whilePumping([&] {
            harness::penMove(at);
            Sleep(50);
            harness::penDown(at);
            // One pixel every 10 ms, so the drag of 20 pixels takes about 200 ms before the long
            // wait begins.
            for (int x = 1; x <= c.wander; ++x) {
                Sleep(10);
                harness::penMove({at.x + x, at.y});
            }
            Sleep(c.downFor);
            // Closing the menu ends TrackPopupMenu with the button still down. This is the state
            // in which a further move or the release could be mistaken for fresh input.
            if (c.closeFirst && menuIsOpen()) {
                pressEscape();
                Sleep(200);
                // Still down: moving on must not start anything either.
                harness::penMove({at.x + 30, at.y + 30});
                Sleep(100);
            }
            harness::penUp({at.x + c.wander, at.y});
            Sleep(300);
            // Read before Escape is pressed, since the closing would destroy the evidence. The
            // Escape is still needed to get the window procedure out of the menu's loop.
            openAfterRelease = menuIsOpen();
            if (openAfterRelease) {
                pressEscape();
                Sleep(200);
            }
        });
        // A count of exactly one also shows that holding on past the hold time does not ask for
        // the menu again.
        EXPECT_EQ(log.contextMenus.size(), c.held ? 1u : 0u) << c.name;
        // The point must be where the pen went down. In the tremble case the pen has moved on to x
        // = 102, yet 100 is expected.
        if (c.held && !log.contextMenus.empty()) {
            EXPECT_EQ(log.contextMenus[0].x, at.x) << c.name;
            EXPECT_EQ(log.contextMenus[0].y, at.y) << c.name;
        }
        // The release over the menu's first item picked nothing; the menu waits for a tap.
        EXPECT_TRUE(log.commands.empty()) << c.name;
        // The menu survives the release if the press was a hold, the window shows a menu and the
        // script did not close it early.
        EXPECT_EQ(openAfterRelease, c.held && c.showsMenu && !c.closeFirst) << c.name;
        // The press itself reaches the window in all six cases, holds included; it is the release
        // that differs.
        EXPECT_EQ(log.downs, 1) << c.name;
        EXPECT_EQ(log.ups, c.ups) << c.name;
        // The window goes before the log it points to leaves scope at the end of this round.
        DestroyWindow(window);
        window = nullptr;
        EXPECT_FALSE(menuIsOpen());
    }
}

TEST_F(HoldGestureTest, TapOnTheMenuAfterAHoldPicksTheItem)
{
    PenLog log;
    window = createPenWindow(&log);
    const POINT at = {100, 150};
    harness::whilePumping([&] {
        harness::penMove(at);
        harness::penDown(at);
        Sleep(pocketpc::holdTime() + 400);
        harness::penUp(at);
        Sleep(300);
        // The menu opened with its corner up and to the left of this point, so a tap at the same
        // spot falls on the first item.
        harness::tapScreen(at);
        Sleep(300);
    });
    // Comparing the whole vector means that neither the hold's release nor a second command may
    // have added anything.
    EXPECT_EQ(log.commands, std::vector<UINT>{kItemFirst});
    EXPECT_FALSE(menuIsOpen());
}

// What the screen shows around the pen, and what changed there since an
// earlier look: the ring's dots lie around the pen, never under it.
class PenSurroundings {
public:
    static const int kReach = 24;

    explicit PenSurroundings(POINT pen) : pen_(pen), before_(look()) {}

    struct Changes {
        int pixels = 0;        // changed pixels in the square around the pen
        int underPen = 0;      // of them within 3 pixels of the pen
        int outsideRing = 0;   // of them nearer than 6 or farther than 20 pixels
    };

    // The changes since construction, leaving out a screen rectangle (a menu).
    Changes since(const RECT& leftOut = RECT{}) const
    {
        const std::vector<uint32_t> now = look();
        Changes changes;
        for (int y = -kReach; y <= kReach; ++y) {
            for (int x = -kReach; x <= kReach; ++x) {
                const size_t at = static_cast<size_t>((y + kReach) * (2 * kReach + 1) + x + kReach);
                const POINT screen = {pen_.x + x, pen_.y + y};
                if (now[at] == before_[at] || PtInRect(&leftOut, screen))
                    continue;
                ++changes.pixels;
                const double distance = std::hypot(x, y);
                if (distance <= 3)
                    ++changes.underPen;
                if (distance < 6 || distance > 20)
                    ++changes.outsideRing;
            }
        }
        return changes;
    }

private:
    std::vector<uint32_t> look() const
    {
        return harness::screenPixels({pen_.x - kReach, pen_.y - kReach, pen_.x + kReach + 1, pen_.y + kReach + 1});
    }

    POINT pen_;
    std::vector<uint32_t> before_;
};

RECT openMenuRect()
{
    RECT rect = {};
    if (HWND menu = FindWindowW(L"#32768", nullptr))
        GetWindowRect(menu, &rect);
    return rect;
}

// The device's ring of dots while the pen is held: it grows around the pen
// and goes when the menu opens, when the pen lifts and when it moves away.
TEST_F(HoldGestureTest, TheRingOfDotsShowsWhileThePenIsHeldAndGoesWithIt)
{
    enum class End { HeldUntilTheMenu, LiftedEarly, MovedAway };
    const struct {
        const char* name;
        End end;
    } cases[] = {
        {"held until the menu opens", End::HeldUntilTheMenu},
        {"lifted before the hold time", End::LiftedEarly},
        {"moved away while held", End::MovedAway},
    };
    const DWORD hold = pocketpc::holdTime();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PenLog log;
        window = createPenWindow(&log);
        const POINT at = {100, 150};
        PenSurroundings::Changes whileHeld, afterwards;
        bool menuOpen = false;
        harness::whilePumping([&] {
            harness::penMove(at);
            Sleep(100);
            const PenSurroundings screen(at);
            harness::penDown(at);
            Sleep(hold * 6 / 10);
            whileHeld = screen.since();
            switch (c.end) {
            case End::HeldUntilTheMenu:
                Sleep(hold * 4 / 10 + 300);
                menuOpen = menuIsOpen();
                afterwards = screen.since(openMenuRect());
                pressEscape();
                Sleep(200);
                harness::penUp(at);
                break;
            case End::LiftedEarly:
                harness::penUp(at);
                Sleep(150);
                afterwards = screen.since();
                break;
            case End::MovedAway:
                harness::penMove({at.x + 20, at.y});
                Sleep(150);
                afterwards = screen.since();
                // Held on past the hold time: neither the ring nor the menu comes back.
                Sleep(hold);
                if (screen.since().pixels != 0)
                    afterwards.pixels = -1;
                harness::penUp({at.x + 20, at.y});
                break;
            }
            Sleep(100);
            // A menu that opened against the case's expectation would hold the loop.
            if (menuIsOpen()) {
                pressEscape();
                Sleep(200);
            }
        });
        EXPECT_GT(whileHeld.pixels, 0) << "no dots while held";
        EXPECT_EQ(whileHeld.underPen, 0) << "what lies under the pen stays visible";
        EXPECT_EQ(whileHeld.outsideRing, 0) << "the dots lie on a ring around the pen";
        EXPECT_EQ(afterwards.pixels, 0) << "the ring is gone";
        EXPECT_EQ(menuOpen, c.end == End::HeldUntilTheMenu);
        EXPECT_EQ(log.contextMenus.size(), c.end == End::HeldUntilTheMenu ? 1u : 0u);
        DestroyWindow(window);
        window = nullptr;
    }
}

// The real list: a hold on the selected file opens its popup menu.
class ListHoldTest : public harness::DeviceTest {};

TEST_F(ListHoldTest, HoldOnTheSelectedFileOpensItsMenu)
{
    makeFile(L"\\a.bin", "x");
    makeFile(L"\\b.bin", "y");
    ASSERT_TRUE(initInstance(GetModuleHandleW(nullptr), SW_SHOW));
    harness::pumpMessages(100);
    HWND list = FindWindowExW(GetWindow(appState.frameWindow, GW_CHILD), nullptr, WC_LISTVIEWW, nullptr);
    ASSERT_NE(list, nullptr);
    RECT row = {};
    row.left = LVIR_LABEL;
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)));
    const POINT at = harness::screenPoint(list, row);
    ui.dismissMenu();
    PenSurroundings::Changes whileHeld;
    harness::whilePumping([&] {
        harness::penMove(at);
        Sleep(300);
        harness::tapScreen(at); // selects the row
        Sleep(700);         // not a double tap
        const PenSurroundings screen(at);
        harness::penDown(at);
        Sleep(pocketpc::holdTime() * 9 / 10);
        whileHeld = screen.since();
        Sleep(pocketpc::holdTime() / 10 + 400);
        harness::penUp(at);
        Sleep(300);
    });
    // The ring of dots showed around the pen over the row while it was held.
    EXPECT_GT(whileHeld.pixels, 0);
    EXPECT_EQ(whileHeld.underPen, 0);
    EXPECT_EQ(whileHeld.outsideRing, 0);
    ASSERT_EQ(ui.seen().size(), 1u);
    ASSERT_FALSE(ui.seen()[0].items.empty());
    EXPECT_EQ(ui.seen()[0].items[0].text, L"View");
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
}

} // namespace
