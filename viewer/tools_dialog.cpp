// The Tools dialog on the dialog base.
#include "viewer/tools_dialog.h"

#include <commctrl.h>

#include "common/app_state.h"
#include "common/messages.h"
#include "common/settings_names.h"
#include "common/settings_store.h"
#include "common/typed_settings.h"
#include "dialogs/controls.h"
#include "pocketpc/pocketpc_shell.h"
#include "resources/resource_ids.h"
#include "dialogs/code_page_list.h"
#include "text/code_page_table.h"
#include "viewer/tools_rules.h"

// Lets the user choose code page, font, size and two switches, and stores them on confirmation.
// show resets the result and runs the dialog; dialogProc has onInitDialog create the controls and
// load the stored values, then passes other messages to the base with a callback that runs
// storeToolsSettings. One instance holds the handles for every showing, so they are cleared around
// each run, and a non-null dialogWindow marks the dialog as open.
std::vector<std::wstring> ToolsDialog::fontNames;

namespace {

// The code pages: a drop-down list holding strings, with a border. It takes
// no typing (a typed number in an edit field would select nothing), and it
// draws its item from the start, where the code page's number is. The font
// list has an edit field and sorts.
constexpr DWORD kCodePageListStyle = WS_BORDER | CBS_DROPDOWNLIST | CBS_HASSTRINGS;
constexpr DWORD kFontListStyle = WS_BORDER | CBS_DROPDOWN | CBS_HASSTRINGS | CBS_SORT;
constexpr DWORD kSizeFieldStyle = WS_BORDER;
constexpr DWORD kSizeArrowsStyle = WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS;
constexpr int kSizeDigits = 3;
// Posted to the dialog to show the font field's name from its start.
constexpr UINT kShowFaceFromStart = WM_APP + 1;

int CALLBACK addFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM names)
{
    // The face name need not end in a zero within its array.
    const wchar_t* face = font->lfFaceName;
    size_t length = 0;
    while (length < LF_FACESIZE && face[length] != L'\0')
        ++length;
    addOfferedFace(*reinterpret_cast<std::vector<std::wstring>*>(names), std::wstring(face, length));
    return 1;
}

// The text of a combo box item; empty when there is no such item.
std::wstring itemText(HWND list, int item)
{
    const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(item), 0);
    if (length == CB_ERR || length < 0)
        return std::wstring();
    // CB_GETLBTEXT also writes a terminating zero, so the buffer has one extra place: "Tahoma"
    // reports 6, gets 7 and is cut back to the 6 characters copied.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(copied == CB_ERR || copied < 0 ? 0 : static_cast<size_t>(copied));
    return text;
}

// The item whose text is exactly this; -1 when none is. The list's own
// search ignores case.
int itemWithText(HWND list, const std::wstring& text)
{
    const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int item = 0; item < count; ++item)
        if (itemText(list, item) == text)
            return item;
    return -1;
}

// The face the viewer draws in when no face is stored.
std::wstring systemFace()
{
    LOGFONTW description = {};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(description), &description);
    description.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return description.lfFaceName;
}

} // namespace

std::optional<ToolsChoice> ToolsDialog::show(HWND owner)
{
    return show(owner, -1);
}

std::optional<ToolsChoice> ToolsDialog::show(HWND owner, int codePage)
{
    // One show at a time: a second would answer for the first.
    if (shown())
        return std::nullopt;
    ToolsDialog dialog;
    dialog.shownCodePage = codePage;
    runShown(dialog, owner);
    return dialog.stored;
}

// Drops the handles without destroying windows. layout relies on a null codePageList, and show and
// closeIfOpen on a null dialogWindow, to see that there is nothing to work on.
void ToolsDialog::forgetControls()
{
    dialogWindow = codePageLabel = codePageList = fontLabel = sizeLabel = nullptr;
    fontList = sizeField = sizeArrows = blackScreenBox = selectionBox = nullptr;
    mainControl = nullptr;
}

void ToolsDialog::fillFontList()
{
    if (fontNames.empty()) {
        fontNames.emplace_back();
        HDC dc = GetDC(dialogWindow);
        EnumFontFamiliesW(dc, nullptr, addFamily, reinterpret_cast<LPARAM>(&fontNames));
        ReleaseDC(dialogWindow, dc);
    }
    const std::wstring storedName = TypedSettings::readText(settings::kFontName, settings::kFontNameBound);
    storedFace = storedName;
    for (const std::wstring& name : fontNames)
        SendMessageW(fontList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // The list sorts as it is filled, so an item's place is known only at the
    // end. With no face stored the viewer draws in the system font's: the
    // list shows that face rather than an empty field.
    const std::wstring shown = storedName.empty() ? systemFace() : storedName;
    noFaceStored = storedName.empty();
    systemFaceItem = -1;
    int item = shown.empty() ? 0 : itemWithText(fontList, shown);
    if (storedName.empty())
        systemFaceItem = item;
    if (item >= 0)
        SendMessageW(fontList, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    else
        // No family has the name: the field shows the face in use all the
        // same, and with no item selected confirming keeps what is stored.
        SetWindowTextW(fontList, shown.c_str());
    showFaceFromStart();
}

void ToolsDialog::showFaceFromStart()
{
    // The combo box selects its field's text with the caret at the end, which
    // scrolls a long name's start away; the same selection ending at the
    // start keeps it in view.
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    if (!fontList || !GetComboBoxInfo(fontList, &info) || !info.hwndItem || info.hwndItem == fontList)
        return;
    const LRESULT length = GetWindowTextLengthW(info.hwndItem);
    const bool focused = GetFocus() == info.hwndItem;
    SendMessageW(info.hwndItem, EM_SETSEL, focused ? static_cast<WPARAM>(length) : 0, 0);
    SendMessageW(info.hwndItem, EM_SCROLLCARET, 0, 0);
}

void ToolsDialog::fillCodePages()
{
    const int codePage =
        shownCodePage != -1 ? shownCodePage : static_cast<int>(TypedSettings::readDword(settings::kCodePage));
    fillCodePageList(codePageList, codePage);
    // With no code page stored the viewer decodes in the system's own: the
    // list shows that one rather than the empty item.
    defaultCodePageItem = -1;
    if (codePage == 0) {
        const int item = itemForCodePage(static_cast<int>(GetACP()));
        if (item > 0) {
            defaultCodePageItem = item;
            SendMessageW(codePageList, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        }
    }
}

void ToolsDialog::onInitDialog(HWND dialog)
{
    forgetControls();
    takesTextEntry = false;
    dialogWindow = dialog;
    setFrameTitle(L"Tools");

    codePageLabel = createControl(dialog, L"STATIC", L"Code page:", kLabelStyle);
    codePageList = createControl(dialog, L"COMBOBOX", L"", kCodePageListStyle);
    fillCodePages();

    fontLabel = createControl(dialog, L"STATIC", L"Font:", kLabelStyle);
    sizeLabel = createControl(dialog, L"STATIC", L"Size:", kLabelStyle);
    fontList = createControl(dialog, L"COMBOBOX", L"", kFontListStyle);
    fillFontList();

    sizeField = createControl(dialog, L"EDIT", L"", kSizeFieldStyle);
    SendMessageW(sizeField, EM_LIMITTEXT, kSizeDigits, 0);
    const int size = toolsFontSize(TypedSettings::readDword(settings::kFontSize));
    sizeArrows = CreateUpDownControl(kSizeArrowsStyle, 0, 0, 0, 0, dialog, 0, appState.instanceHandle, sizeField,
                                     kToolsLargestSize, kToolsSmallestSize, size);

    blackScreenBox = createControl(dialog, L"BUTTON", L"Black screen", kCheckBoxStyle);
    setBoxChecked(blackScreenBox, TypedSettings::readFlag(settings::kBlackScreen));
    selectionBox = createControl(dialog, L"BUTTON", L"Enable selection", kCheckBoxStyle);
    setBoxChecked(selectionBox, TypedSettings::readFlag(settings::kEnableSelection));

    mainControl = codePageList;
    initDialogWithCancel(dialog);
}

void ToolsDialog::layout(HWND dialog)
{
    DefaultDialog::layout(dialog);
    // A layout that arrives before onInitDialog has created the controls, or after they were
    // forgotten, stops here with just the base's part done.
    if (!codePageList)
        return;
    const ToolsLayout places = toolsLayout(metrics(), clientWidth);
    placeControl(codePageLabel, places.codePageLabel);
    placeControl(codePageList, places.codePageList);
    placeControl(fontLabel, places.fontLabel);
    placeControl(sizeLabel, places.sizeLabel);
    placeControl(fontList, places.fontList);
    placeControl(sizeField, places.sizeField);
    // Attached again, the arrows move to the field's new right edge.
    SendMessageW(sizeArrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(sizeField), 0);
    placeControl(blackScreenBox, places.blackScreenBox);
    placeControl(selectionBox, places.selectionBox);
    SetFocus(codePageList);
}

ToolsChoice ToolsDialog::storeToolsSettings()
{
    ToolsChoice choice;
    // The system's own code page and face, shown for none stored and left
    // as they were, stay "none": they follow the system as before.
    const int codePageItem = static_cast<int>(SendMessageW(codePageList, CB_GETCURSEL, 0, 0));
    const bool codePageKept = codePageItem >= 0 && codePageItem == defaultCodePageItem;
    choice.codePage = codePageKept ? 0 : codePageForItem(codePageItem);
    SettingsStore::writeDword(settings::kCodePage, choice.codePage);
    const int fontItem = static_cast<int>(SendMessageW(fontList, CB_GETCURSEL, 0, 0));
    if (fontItem != CB_ERR && fontItem != systemFaceItem)
        choice.fontName = itemText(fontList, fontItem);
    else if (fontItem == CB_ERR && !noFaceStored)
        // No item selected: the stored face stays, and the viewer keeps it.
        choice.fontName = storedFace;
    if (fontItem != CB_ERR || noFaceStored)
        SettingsStore::writeText(settings::kFontName, choice.fontName);
    const int position = LOWORD(SendMessageW(sizeArrows, UDM_GETPOS, 0, 0));
    choice.fontSize = toolsFontSize(position);
    SettingsStore::writeDword(settings::kFontSize, choice.fontSize);
    choice.blackScreen = boxChecked(blackScreenBox);
    SettingsStore::writeDword(settings::kBlackScreen, choice.blackScreen ? 1 : 0);
    choice.enableSelection = boxChecked(selectionBox);
    SettingsStore::writeDword(settings::kEnableSelection, choice.enableSelection ? 1 : 0);
    return choice;
}

INT_PTR ToolsDialog::onCreate(HWND dialog)
{
    onInitDialog(dialog);
    // The focus is on the code page list already; TRUE would have the
    // dialog manager move it to the first child, a label.
    SetFocus(codePageList);
    return FALSE;
}

bool ToolsDialog::onCommand(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    if (reinterpret_cast<HWND>(lParam) != fontList || !fontList)
        return false;
    // After the box has selected its text anew (focus, a choice).
    const WORD code = HIWORD(wParam);
    if (code == CBN_SETFOCUS || code == CBN_SELCHANGE || code == CBN_CLOSEUP)
        PostMessageW(dialog, kShowFaceFromStart, 0, 0);
    return true;
}

bool ToolsDialog::onMessage(HWND, UINT message, WPARAM, LPARAM, INT_PTR& result)
{
    if (message != kShowFaceFromStart)
        return false;
    showFaceFromStart();
    result = TRUE;
    return true;
}

bool ToolsDialog::apply(HWND)
{
    stored = storeToolsSettings();
    return true;
}

void ToolsDialog::onClose(HWND) { forgetControls(); }
