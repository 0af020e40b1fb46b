// The find files dialog on the find dialogs' base.
#include "search/find_files_dialog.h"

#include "common/app_state.h"
#include "common/messages.h"
#include "common/settings_names.h"
#include "common/settings_store.h"
#include "common/typed_settings.h"
#include "common/window_properties.h"
#include "dialogs/controls.h"
#include "fileops/shell_operations.h"
#include "pocketpc/pocketpc_shell.h"
#include "resources/resource_ids.h"
#include "search/find_files_layout.h"
#include "dialogs/code_page_list.h"
#include "text/code_page_table.h"

namespace {

// Runs the find dialog as one window with two modes: a form for the search terms and, in the same
// area, a list of hits. OK saves the form, switches to the list and walks the directories; with no
// hit it offers the form again. The hits stay in the results vector and the list asks for their
// texts row by row, so its item count has to follow the vector's size. View, Open and Go To act on
// the list's selection mark, and Go To also closes the dialog, whereupon show returns the goal.
constexpr DWORD kResultListStyle = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOLABELWRAP | LVS_OWNERDATA;
constexpr DWORD kCodePageListStyle = WS_BORDER | CBS_DROPDOWN | CBS_HASSTRINGS;

void insertColumn(HWND list, int index, const wchar_t* text)
{
    LVCOLUMNW column = {};
    // No width is given here; layout sets both columns' widths when the list is shown.
    column.mask = LVCF_TEXT;
    column.pszText = const_cast<wchar_t*>(text);
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

// Draws at once what waits to be drawn in the thread's windows: the walk that
// follows lets nothing paint until it ends, and the screen would show what
// the "Confirm" box left (half of it, the form under it) all that time.
void paintNow()
{
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            // Without RDW_INVALIDATE this paints just the areas already marked as needing it, so a
            // window with nothing pending costs no drawing.
            if (IsWindowVisible(window))
                RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            return TRUE;
        },
        0);
}

} // namespace

// The viewer is kept by pointer and has to live until this returns. The result is empty when the
// dialog ends without a Go To, and also when another show is still running.
std::optional<FoundObject> FindFilesDialog::show(HWND owner, const std::wstring& startPath, HitViewer& viewer)
{
    // One show at a time: a second would answer for the first.
    if (shown())
        return std::nullopt;
    FindFilesDialog dialog;
    dialog.startPath = startPath;
    dialog.hitViewer = &viewer;
    runShown(dialog, owner);
    // No menu of the dialog can be open once its loop has ended.
    dialog.destroyMenus();
    dialog.forgetControls();
    // The flag is shared by the program and outlives the dialog. Left true, it would keep the next
    // dialog's list from opening its context menu.
    appState.findMenuLoopActive = false;
    return dialog.goTo;
}

// Null handles are what layout and selectedResult test for, so this runs before the controls are
// made as well as after the dialog has ended.
void FindFilesDialog::forgetControls()
{
    dialogWindow = maskLabel = maskEdit = textCheckBox = codePageLabel = codePageList = resultList = nullptr;
    textEdit = matchCaseBox = nullptr;
    mainControl = nullptr;
}

void FindFilesDialog::createControls(HWND dialog)
{
    forgetControls();
    resultsMode = 0;
    dialogWindow = dialog;
    takesTextEntry = true;

    resultList = createControl(dialog, WC_LISTVIEWW, L"", kResultListStyle);
    SendMessageW(resultList, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    // Set before the subclassing, since resultListProc finds its dialog through this property and
    // without it merely passes messages on.
    SetPropW(resultList, kInstanceProperty, this);
    subclassControl(resultList, resultListProc);
    insertColumn(resultList, 0, L"Path");
    insertColumn(resultList, 1, L"Name");

    maskLabel = createControl(dialog, L"STATIC", L"File name:", kLabelStyle);
    maskEdit = createControl(dialog, L"EDIT", L"", kEditStyle);
    SendMessageW(maskEdit, EM_LIMITTEXT, kMaskLimit, 0);
    std::wstring stored = TypedSettings::readText(settings::kFindFileName, settings::kFindFileNameBound);
    // An empty mask saved by an earlier search reads back as empty too, so the form then opens
    // with *.txt again.
    if (stored.empty())
        stored = L"*.txt";
    SetWindowTextW(maskEdit, stored.c_str());

    codePageLabel = createControl(dialog, L"STATIC", L"Code page:", kLabelStyle);
    codePageList = createControl(dialog, L"COMBOBOX", L"", kCodePageListStyle);
    fillCodePageList(codePageList);

    textCheckBox = createControl(dialog, L"BUTTON", L"Find text:", kCheckBoxStyle);
    // With this id a click on the box arrives as WM_COMMAND kCommandFindTextCheck, which leads to
    // updateTextControls.
    SetWindowLongPtrW(textCheckBox, GWLP_ID, kCommandFindTextCheck);

    createFindControls(dialog);
    // Comes after createFindControls because textEdit and matchCaseBox, which it enables or
    // disables, were set to null above and are not made in this method.
    updateTextControls();
    mainControl = maskEdit;
}

// The text field, the match case box and the code page matter just for a search in contents, so
// they follow the tick. The mask field stays enabled either way.
void FindFilesDialog::updateTextControls()
{
    const BOOL enabled = boxChecked(textCheckBox) ? TRUE : FALSE;
    for (HWND control : {textEdit, matchCaseBox, codePageLabel, codePageList})
        EnableWindow(control, enabled);
}

// The form's controls lie under the list in the results mode; hidden there,
// none of them paints over the list or takes the focus by Tab.
void FindFilesDialog::showForm(bool shown)
{
    // SW_SHOWNA shows a control without activating it; layout sets the focus itself afterwards.
    for (HWND control : {maskLabel, maskEdit, textCheckBox, matchCaseBox, textEdit, codePageLabel, codePageList})
        ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
}

// Arranges the window for the mode resultsMode names, so a caller changes the mode first and then
// calls this. It also moves the focus to that mode's main control.
void FindFilesDialog::layout(HWND dialog)
{
    DefaultDialog::layout(dialog);
    // A layout asked for before the controls exist stops here; createControls nulls the handles
    // for this test.
    if (!maskEdit || !textEdit)
        return;
    if (resultsMode) {
        placeControl(resultList, 0, 0, clientWidth, clientHeight);
        // The path and the name share the width equally: a client 480 pixels wide gives two
        // columns of 240.
        for (int column = 0; column < 2; ++column)
            SendMessageW(resultList, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(clientWidth / 2, 0));
        showForm(false);
        SetFocus(resultList);
        return;
    }
    // In the form mode the list is shrunk to nothing instead of hidden, so the results mode needs
    // no call to show it again.
    placeControl(resultList, 0, 0, 0, 0);
    const FindFormLayout places = findFormLayout(metrics(), clientWidth);
    placeControl(maskLabel, places.maskLabel);
    placeControl(maskEdit, places.maskEdit);
    placeControl(textCheckBox, places.textCheckBox);
    placeControl(matchCaseBox, places.matchCaseBox);
    placeControl(textEdit, places.textEdit);
    placeControl(codePageLabel, places.codePageLabel);
    placeControl(codePageList, places.codePageList);
    showForm(true);
    SetFocus(maskEdit);
}

// Copies the form into the members runSearch builds its query from, and into the settings for the
// next time.
void FindFilesDialog::readForm()
{
    mask = controlText(maskEdit);
    SettingsStore::writeText(settings::kFindFileName, mask);
    textOn = boxChecked(textCheckBox);
    // Unticked, the old text, case and code page stay in the members and in the settings. The
    // search doesn't look at them, because textOn is false by now.
    if (!textOn)
        return;
    findText = controlText(textEdit);
    SettingsStore::writeText(settings::kFindText, findText);
    matchCase = boxChecked(matchCaseBox);
    SettingsStore::writeDword(settings::kMatchCase, matchCase ? 1 : 0);
    codePage = codePageForItem(static_cast<int>(SendMessageW(codePageList, CB_GETCURSEL, 0, 0)));
    SettingsStore::writeDword(settings::kCodePage, codePage);
}

// Nulling the handles makes a second call harmless: both buildMenus and show call this, whether or
// not a search has made the menus.
void FindFilesDialog::destroyMenus()
{
    for (HMENU* menu : {&tapMenu, &keyMenu}) {
        if (*menu)
            DestroyMenu(*menu);
        *menu = nullptr;
    }
}

// The first menu opens at a tap, the second at the Enter key. The second has two more entries, to
// close the dialog or just the menu.
void FindFilesDialog::buildMenus()
{
    destroyMenus();
    tapMenu = CreatePopupMenu();
    AppendMenuW(tapMenu, MF_STRING, kCommandView, L"View");
    AppendMenuW(tapMenu, MF_STRING, kCommandOpen, L"Open");
    AppendMenuW(tapMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(tapMenu, MF_STRING, kCommandGoTo, L"Go To");
    keyMenu = CreatePopupMenu();
    AppendMenuW(keyMenu, MF_STRING, kCommandView, L"View");
    AppendMenuW(keyMenu, MF_STRING, kCommandOpen, L"Open");
    AppendMenuW(keyMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(keyMenu, MF_STRING, kCommandGoTo, L"Go To");
    AppendMenuW(keyMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(keyMenu, MF_STRING, kCommandClose, L"Close");
    // onDialogCommand has no case for this command: choosing it does nothing beyond the closing of
    // the menu that any choice brings.
    AppendMenuW(keyMenu, MF_STRING, kCommandCloseMenu, L"Close Menu");
}

// Fills results from the members readForm has set and says whether there was a hit. It blocks
// until the walk has ended, and expects the list to be laid out already.
bool FindFilesDialog::runSearch()
{
    beginWaitCursor();
    if (menuBar)
        DestroyWindow(menuBar);
    createMenuBar(dialogWindow, kMenuBarFindResults);
    buildMenus();
    results.clear();
    // The list must not go on counting rows whose hits are gone, so its count drops to 0 along
    // with the vector.
    SendMessageW(resultList, LVM_SETITEMCOUNT, 0, 0);
    paintNow();

    // FileSearch keeps references to the query and to results, so the query is a local declared
    // before the search and outlives it.
    SearchQuery query;
    query.mask = mask;
    query.textOn = textOn;
    query.findText = findText;
    query.matchCase = matchCase;
    query.codePage = codePage;
    FileSearch search(query, results, [this] {
        // The box lets the list paint: it shows the hits found so far.
        SendMessageW(resultList, LVM_SETITEMCOUNT, results.size(), 0);
        showNotEnoughMemory(dialogWindow);
    });
    search.searchDirectory(startPath);
    // Nothing paints during the walk: the count is told once, at its end.
    SendMessageW(resultList, LVM_SETITEMCOUNT, results.size(), 0);

    SetFocus(resultList);
    endWaitCursor();
    // The wait cursor has ended by now, so the question onOk asks after an empty search comes with
    // the normal cursor.
    if (results.empty())
        return false;
    LVITEMW first = {};
    first.stateMask = first.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(resultList, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
    SendMessageW(resultList, LVM_ENSUREVISIBLE, 0, TRUE);
    return true;
}

// Answers the list's request for one cell's text: column 0 is the path, column 1 the name. A hit
// in the root has an empty path, so its first cell is blank.
void FindFilesDialog::getResultDisplayInfo(NMLVDISPINFOW& info) const
{
    // A row outside results leaves the request unanswered. The cast to size_t is sound because
    // negative rows have been turned away before it.
    if (!(info.item.mask & LVIF_TEXT) || info.item.iItem < 0
        || static_cast<size_t>(info.item.iItem) >= results.size())
        return;
    const FindResult& hit = results[static_cast<size_t>(info.item.iItem)];
    const std::wstring& text = info.item.iSubItem == 0 ? hit.path : hit.name;
    // The list is handed a pointer into the hit itself, not a copy. It holds until results is
    // cleared or grows, so a change of results has to be followed by a new item count.
    info.item.pszText = const_cast<wchar_t*>(text.c_str());
}

// The hit at the list's selection mark, or null without one. The pointer leads into results and is
// not to be kept across a search.
const FindResult* FindFilesDialog::selectedResult() const
{
    if (!resultList)
        return nullptr;
    const LRESULT row = SendMessageW(resultList, LVM_GETSELECTIONMARK, 0, 0);
    if (row < 0 || static_cast<size_t>(row) >= results.size())
        return nullptr;
    return &results[static_cast<size_t>(row)];
}

// Takes screen coordinates. The menu belongs to the marked row, so nothing opens when no row is
// marked or before buildMenus has made the menus.
void FindFilesDialog::showResultMenuAt(POINT screen, HMENU menu)
{
    const LRESULT row = SendMessageW(resultList, LVM_GETSELECTIONMARK, 0, 0);
    if (row < 0 || !menu)
        return;
    POINT client = screen;
    ScreenToClient(resultList, &client);
    RECT bounds = {};
    // On the way in, the left field tells the message which rectangle is wanted; on the way out,
    // the whole structure is the row's rectangle.
    bounds.left = LVIR_BOUNDS;
    if (!SendMessageW(resultList, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds)))
        return;
    // Refuses a point in the empty area below the marked row. With the row's bottom at 40, a y of
    // 41 opens nothing while 40 still does, and showResultMenuForSelection relies on that: it
    // passes exactly the bottom.
    if (client.y > bounds.bottom)
        return;
    // The choice comes back as WM_COMMAND to the dialog, so onDialogCommand carries it out, not
    // this method.
    TrackPopupMenuEx(menu, TPM_LEFTBUTTON, screen.x, screen.y, dialogWindow, nullptr);
}

void FindFilesDialog::showResultMenuForSelection()
{
    const LRESULT row = SendMessageW(resultList, LVM_GETSELECTIONMARK, 0, 0);
    if (row < 0)
        return;
    RECT bounds = {};
    bounds.left = LVIR_BOUNDS;
    if (!SendMessageW(resultList, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds)))
        return;
    // The menu hangs from the middle of the row's lower edge: a row from 0 to 240 with its bottom
    // at 40 gives (120, 40), then turned into screen coordinates.
    POINT anchor = {(bounds.left + bounds.right) / 2, bounds.bottom};
    ClientToScreen(resultList, &anchor);
    showResultMenuAt(anchor, keyMenu);
}

bool FindFilesDialog::viewResult()
{
    const FindResult* hit = selectedResult();
    if (!hit || !hitViewer)
        return false;
    const std::wstring path = resultFullPath(*hit);
    if (textConditionInForce()) {
        // Decoded as the search decoded it, so that the range is the match's,
        // whatever code page an earlier View left in the settings.
        const int first = hit->matchPos;
        // The end of the range is its last character, not the one after it: a match at 10 for a
        // text of 3 characters is passed as 10 and 12.
        hitViewer->viewMatch(dialogWindow, path, first, first + static_cast<int>(findText.size()) - 1,
                             hit->codePage);
    } else {
        hitViewer->view(dialogWindow, path);
    }
    return true;
}

bool FindFilesDialog::openResult()
{
    const FindResult* hit = selectedResult();
    if (!hit)
        return false;
    shellOpen(resultFullPath(*hit));
    return true;
}

// Just notes the goal for show to return. Closing the dialog is left to the caller, which does it
// when this says true.
bool FindFilesDialog::goToResult()
{
    const FindResult* hit = selectedResult();
    if (!hit)
        return false;
    goTo = FoundObject{hit->path, hit->name, hit->isDirectory};
    return true;
}

// Starts the search from the form. In the results mode an IDOK with code 0, as pressTopBarOk sends
// it, does nothing, while one with another code closes the dialog.
void FindFilesDialog::onOk(HWND dialog, WPARAM wParam)
{
    const bool fromTopBar = HIWORD(wParam) == 0;
    if (resultsMode) {
        if (!fromTopBar)
            close(dialog);
        return;
    }
    // A search changes nothing: the top bar's OK starts it without a question.
    readForm();
    // The mode changes before layout, which chooses by it, and layout runs before the search, so
    // that the list already has its size when runSearch paints the windows and adds the hits.
    resultsMode = 1;
    SipShowIM(SIPF_OFF);
    layout(dialog);
    if (runSearch())
        return;
    if (MessageBoxW(dialog, L"Nothing is found! Find again?", L"Result", MB_ICONQUESTION | MB_YESNO) == IDYES) {
        // The form's controls were hidden, not destroyed, so the terms just searched for are still
        // in them.
        resultsMode = 0;
        SipShowIM(SIPF_ON);
        layout(dialog);
        // The controls are moved without repainting: what the list drew
        // around them (its header, its empty rows) is erased at once.
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    } else {
        close(dialog);
    }
}

void FindFilesDialog::onDialogCommand(HWND dialog, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        onOk(dialog, wParam);
        break;
    case kCommandCancel:
    case kCommandClose:
        close(dialog);
        break;
    case kCommandOpen:
        openResult();
        break;
    case kCommandView:
        viewResult();
        break;
    case kCommandFindTextCheck:
        updateTextControls();
        break;
    case kCommandGoTo:
        // With no row marked there is no goal, and the dialog stays open.
        if (goToResult())
            close(dialog);
        break;
    default:
        break;
    }
}

// Brings the input panel and the focus back in line with the mode, for instance when the viewer
// closes over the results: the panel stays down and the list gets the keys.
void FindFilesDialog::onActivate(bool active)
{
    if (!active)
        return;
    SipShowIM(resultsMode ? SIPF_OFF : SIPF_ON);
    SetFocus(resultsMode ? resultList : maskEdit);
}

void FindFilesDialog::onCloseRequest(HWND dialog)
{
    // A view opened from this dialog is closed first, while the dialog is still there.
    if (hitViewer)
        hitViewer->closeView();
    // The base's answer: the input panel down, the menu bar gone, EndDialog.
    commonMessage(dialog, WM_CLOSE, 0, 0, nullptr);
}

// The dialog's messages come here first; those without a case go to the base's commonMessage.
// Several cases act and still return FALSE, so that the dialog manager does its own part as well.
INT_PTR FindFilesDialog::dispatch(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        createControls(dialog);
        SipShowIM(SIPF_ON);
        // The focus is in the mask field already; TRUE would have the dialog
        // manager move it to the first child, the results list.
        SetFocus(maskEdit);
        return FALSE;
    case WM_ACTIVATE:
        // Not consumed: the dialog manager then puts the focus back where it
        // was when the dialog was left.
        onActivate(LOWORD(wParam) != WA_INACTIVE);
        return FALSE;
    case WM_ENABLE:
        // A window that was modal over the dialog (the viewer) has closed.
        if (wParam)
            setFrameTitle(L"Find");
        return FALSE;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // The list requests texts through this notification whenever it draws a row. Other
        // notifications return FALSE and get the default handling.
        if (header && header->hwndFrom == resultList && header->code == LVN_GETDISPINFOW) {
            getResultDisplayInfo(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
            return TRUE;
        }
        return FALSE;
    }
    case WM_COMMAND:
        onDialogCommand(dialog, wParam);
        return TRUE;
    case WM_ENTERMENULOOP:
        appState.findMenuLoopActive = true;
        return FALSE;
    case WM_EXITMENULOOP:
        appState.findMenuLoopActive = false;
        return FALSE;
    case WM_CLOSE:
        onCloseRequest(dialog);
        return FALSE;
    default:
        return commonMessage(dialog, message, wParam, lParam, nullptr);
    }
}

// Sees the list's messages before the dialog does. The list's own procedure runs first for nearly
// all of them, and the cases below add to what it did or change its result.
LRESULT CALLBACK FindFilesDialog::resultListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* found = static_cast<FindFilesDialog*>(GetPropW(list, kInstanceProperty));
    // WM_NCDESTROY is the last message the window gets, so the property is taken off here, while
    // the handle is still valid.
    if (!found || message == WM_NCDESTROY) {
        RemovePropW(list, kInstanceProperty);
        return callOriginalProc(list, message, wParam, lParam);
    }
    FindFilesDialog& self = *found;
    // These three calls belong together in this order: what beforeMessage returns is handed to
    // afterMessage once the list has handled the message.
    const std::vector<int> cleared = self.resultSelection.beforeMessage(list, message, wParam, lParam);
    LRESULT result = callOriginalProc(list, message, wParam, lParam);
    OwnerDataSelection::afterMessage(list, message, cleared);
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter opens the row's menu: the dialog manager must not take it
        // for the dialog's OK.
        const MSG* key = reinterpret_cast<const MSG*>(lParam);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
            result |= DLGC_WANTMESSAGE;
        break;
    }
    case WM_CONTEXTMENU:
        // While a menu is open, a further request must not open a second one over it.
        if (!appState.findMenuLoopActive) {
            const POINT screen = {static_cast<int>(LOWORD(lParam)), static_cast<int>(HIWORD(lParam))};
            self.showResultMenuAt(screen, self.tapMenu);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            // The menu runs a message loop of its own until it closes, so this has to be done
            // before it opens.
            dropQueuedEnter(list);
            self.showResultMenuForSelection();
        }
        break;
    case WM_LBUTTONDBLCLK: {
        // A double click reports signed client coordinates, unlike WM_CONTEXTMENU, so they are
        // converted to the screen coordinates showResultMenuAt expects.
        POINT screen = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(list, &screen);
        self.showResultMenuAt(screen, self.tapMenu);
        break;
    }
    case WM_ENTERMENULOOP:
        appState.findMenuLoopActive = true;
        break;
    case WM_EXITMENULOOP:
        appState.findMenuLoopActive = false;
        break;
    default:
        break;
    }
    return result;
}
