// The viewer's stylus selection, the copy to the clipboard and the text search.
#include "viewer/view_file_dialog.h"

#include <algorithm>
#include <cstring>

#include "common/messages.h"
#include "common/settings_key.h"
#include "common/settings_names.h"
#include "common/settings_store.h"
#include "common/typed_settings.h"
#include "pocketpc/pocketpc_shell.h"
#include "resources/resource_ids.h"
#include "viewer/find_text_dialog.h"
#include "text/text_search.h"

#include <commctrl.h>

namespace {

// Turns pen input into a selection, a selection into a pending copy, and a search match into a new
// selection. Pen down, move and up share the tracking state, and pen up offers the menu.
// copySelection only notes the range; placePendingCopy later puts the text on the clipboard, and
// until then find can offer it as the search text. In both selAnchor and copyStart, -1 means there
// is no range.
std::wstring storedFindText()
{
    return TypedSettings::readText(settings::kFindText, settings::kFindTextBound);
}

} // namespace

void ViewFileDialog::onPenDown(int x, int y)
{
    // The strip is tested before selectionEnabled, so taps jump even while selecting is off.
    if (inTapStrip(x, y)) {
        onTap(x);
        return;
    }
    if (!selectionEnabled)
        return;
    clearSelection();
    // With the capture, moves and the pen up still arrive when the pen leaves the window.
    SetCapture(dialogWindow);
    tracking = true;
    penDownAt = POINT{x, y};
    penMoved = false;
}

void ViewFileDialog::onPenMove(int x, int y)
{
    if (!tracking || !selectionEnabled)
        return;
    // The system reports the pen where it went down as a move as well; only
    // a real move drags, and it drags from the character the pen went down
    // on, however far the first report lies from it.
    if (!penMoved && x == penDownAt.x && y == penDownAt.y)
        return;
    if (!penMoved) {
        penMoved = true;
        trackPenAt(penDownAt.x, penDownAt.y);
    }
    trackPenAt(x, y);
}

// Passes the current ends to trackSelection, stores what it makes of them and repaints just the
// ranges it returns.
void ViewFileDialog::trackPenAt(int x, int y)
{
    int32_t anchor = selAnchor, end = selEnd;
    const std::vector<CharRange> redraws = trackSelection(page, widths.cache(), x, y, anchor, end);
    selAnchor = anchor;
    selEnd = end;
    repaintRanges(redraws);
}

void ViewFileDialog::onPenUp(int x, int y)
{
    if (!tracking)
        return;
    tracking = false;
    ReleaseCapture();
    // Without a selected character there is nothing to offer a menu for.
    if (selAnchor == -1)
        return;
    POINT point = {x, y};
    // TrackPopupMenuEx expects screen coordinates, while the pen position is relative to the
    // client area.
    ClientToScreen(dialogWindow, &point);
    TrackPopupMenuEx(selectionMenu, TPM_LEFTALIGN | TPM_TOPALIGN, point.x, point.y, dialogWindow, nullptr);
}

void ViewFileDialog::copySelection()
{
    if (selAnchor == -1)
        return;
    // Only the two indices are kept, in drag order, so the text itself is read from the page when
    // the copy is placed.
    copyStart = selAnchor;
    copyEnd = selEnd;
    clearSelection();
}

void ViewFileDialog::placePendingCopy()
{
    if (copyStart == -1)
        return;
    // A drag may run backwards, so the ends are put in order first. Both are inclusive: 9 and 5
    // become 5 to 9, which is five characters.
    int32_t lo = std::min(copyStart, copyEnd);
    int32_t hi = std::max(copyStart, copyEnd);
    if (!page.text || !fitRange(lo, hi, page.textLength)) {
        copyStart = -1;
        return;
    }
    const size_t count = static_cast<size_t>(hi - lo + 1);
    auto* memory = static_cast<wchar_t*>(LocalAlloc(LMEM_FIXED, (count + 1) * sizeof(wchar_t)));
    if (!memory)
        return;  // stays pending until the next deactivation
    memcpy(memory, page.text + lo, count * sizeof(wchar_t));
    memory[count] = L'\0';
    // From here on the copy no longer counts as pending, so a clipboard failure below is reported
    // but not retried.
    copyStart = -1;
    if (!OpenClipboard(dialogWindow)) {
        LocalFree(memory);
        showLastError(dialogWindow);
        return;
    }
    // A successful SetClipboardData hands the memory to the system, which then owns it; it is
    // freed here only when that did not happen.
    bool taken = false;
    if (!EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory))
        showLastError(dialogWindow);
    else
        taken = true;
    if (!taken)
        LocalFree(memory);
    if (!CloseClipboard())
        showLastError(dialogWindow);
}

void ViewFileDialog::find()
{
    // What the prompt's field is to hold; none: the stored find text.
    std::optional<std::wstring> offeredText;
    if (copyStart != -1) {
        int32_t lo = std::min(copyStart, copyEnd);
        int32_t hi = std::max(copyStart, copyEnd);
        if (page.text && fitRange(lo, hi, page.textLength)) {
            // Only what the prompt's field can hold and show is offered: a
            // stored text it could not show would be lost at the next show.
            const int32_t offered =
                findTextOfferLength(page.text + lo, hi - lo + 1, FindDefaultDialog::kTextLimit);
            const std::wstring copied(page.text + lo, static_cast<size_t>(offered));
            if (!copied.empty() && copied != storedFindText() &&
                MessageBoxW(dialogWindow, L"Find the copied text?", L"Result", MB_YESNO | MB_ICONQUESTION) == IDYES) {
                SettingsStore::writeText(settings::kFindText, copied);
                offeredText = copied;
            }
        }
    }
    for (;;) {
        const std::optional<FindTextChoice> choice = FindTextDialog::show(dialogWindow, offeredText);
        if (!choice || !dialogWindow)
            return;
        findPos = 0;
        if (findInViewer(false, choice->text, choice->matchCase))
            return;
        // Asked again, the prompt holds what was just looked for.
        offeredText = choice->text;
        if (MessageBoxW(dialogWindow, L"Nothing is found! Find again?", L"Result", MB_YESNO | MB_ICONQUESTION) !=
            IDYES)
            return;
    }
}

bool ViewFileDialog::findInViewer(bool backward)
{
    std::wstring pattern;
    bool matchCase = false;
    {
        // Both settings through one opening of the key.
        const SettingsKey key;
        pattern = TypedSettings::readText(key, settings::kFindText, settings::kFindTextBound);
        matchCase = TypedSettings::readFlag(key, settings::kMatchCase);
    }
    return findInViewer(backward, pattern, matchCase);
}

bool ViewFileDialog::findInViewer(bool backward, const std::wstring& pattern, bool matchCase)
{
    // The buttons go off for the search and on again after a match; the
    // search runs without a message in between, so only the final state is
    // set, and only where it changes.
    if (pattern.empty()) {
        setFindButtons(false);
        return true;
    }
    if (page.textLength <= 0 || !page.text) {
        setFindButtons(false);
        return false;
    }
    findPos = nextFindStart(findPos, page.textLength, backward);
    const int found = searchText(pattern, page.text, page.textLength, findPos, backward, matchCase);
    if (found < 0) {
        setFindButtons(false);
        return false;
    }
    findPos = found;
    selAnchor = found;
    selEnd = found + static_cast<int32_t>(pattern.size()) - 1;
    page.pagePos = found;
    page.pageLines.clear();
    nextPage();
    setFindButtons(true);
    return true;
}

void ViewFileDialog::setFindButtons(bool enabled)
{
    // The bar this show made; looking a bar up walks every window of the thread.
    HWND bar = menuBar && GetWindow(menuBar, GW_OWNER) == dialogWindow ? menuBar : SHFindMenuBar(dialogWindow);
    if (!bar)
        return;
    bool changed = false;
    for (int command : {kCommandFindPrevious, kCommandFindNext}) {
        const LRESULT state = SendMessageW(bar, TB_GETSTATE, static_cast<WPARAM>(command), 0);
        if (state != -1 && ((state & TBSTATE_ENABLED) != 0) == enabled)
            continue;
        TBBUTTONINFOW info = {};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_STATE;
        info.fsState = enabled ? TBSTATE_ENABLED : 0;
        SendMessageW(bar, TB_SETBUTTONINFOW, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&info));
        changed = true;
    }
    if (changed)
        DrawMenuBar(dialogWindow);
}
