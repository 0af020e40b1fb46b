// The properties dialog on the dialog base.
#include "fileops/properties_dialog.h"

#include "common/messages.h"
#include "dialogs/controls.h"
#include "fileops/properties_texts.h"
#include "pocketpc/device_files.h"
#include "pocketpc/device_links.h"

PropertiesOutcome PropertiesDialog::show(HWND owner, const PropertiesRequest& request)
{
    PropertiesDialog dialog;
    dialog.request = request;
    dialog.entry = request.entry;
    dialog.directoryPath = request.directory;
    runShown(dialog, owner);
    return dialog.outcome;
}

HWND PropertiesDialog::addLabel(const wchar_t* text, int x, int y, int width)
{
    return createControl(dialogWindow, L"STATIC", text, kLabelStyle, x, y, width, rowHeight);
}

void PropertiesDialog::onInitDialog(HWND dialog)
{
    takesTextEntry = false;
    initDialogWithCancel(dialog);
    setFrameTitle(L"Properties");
    dialogWindow = dialog;

    const int labelWidth = 12 * charWidth;
    const int y0 = margin;
    const int y1 = groupStartBelow(y0, rowHeight);
    const int y2 = y1 + rowHeight;
    const int y3 = y2 + rowHeight;
    const int y4 = y3 + rowHeight;
    addLabel(L"Name:", margin, y0, labelWidth);
    addLabel(L"Size:", margin, y1, labelWidth);
    addLabel(L"Created:", margin, y2, labelWidth);
    addLabel(L"Modified:", margin, y3, labelWidth);
    addLabel(L"Accessed:", margin, y4, labelWidth);

    const FindRecord listed = entry;
    fullPath = directoryPath + L"\\" + findRecordName(listed);
    nameEdit = createControl(dialog, L"EDIT", fullPath.c_str(), kReadOnlyEditStyle, valueX(), y0, valueWidth(),
                             rowHeight);
    showPathEnd();
    sizeField = createControl(dialog, L"STATIC", sizeFieldText(request.size, request.sizeText).c_str(), kLabelStyle,
                              valueX(), y1, valueWidth(), rowHeight);
    addLabel(formatFileTime(listed.ftCreationTime).c_str(), valueX(), y2, valueWidth());
    addLabel(formatFileTime(listed.ftLastWriteTime).c_str(), valueX(), y3, valueWidth());
    addLabel(formatFileTime(listed.ftLastAccessTime).c_str(), valueX(), y4, valueWidth());

    // The switches show the object as it is now; a file that has gone keeps
    // what the list read.
    FindRecord current = {};
    HANDLE search = findFirstObject(fullPath, current);
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
        entry = current;
        outcome.reread = true;
        outcome.record = current;
    }
    isLink = isLinkObject(fullPath, entry, resolvedPath(directoryPath));

    const int y5 = y4 + rowHeight;
    const int half = (clientWidth - 2 * margin) / 2;
    readOnlyCheck = createControl(dialog, L"BUTTON", L"Read-only", kCheckBoxStyle, margin, y5, half, rowHeight);
    hiddenCheck = createControl(dialog, L"BUTTON", L"Hidden", kCheckBoxStyle, margin + half, y5, half, rowHeight);
    const DWORD attributes = entry.dwFileAttributes;
    setBoxChecked(readOnlyCheck, (attributes & FILE_ATTRIBUTE_READONLY) != 0);
    setBoxChecked(hiddenCheck, (attributes & FILE_ATTRIBUTE_HIDDEN) != 0);
    if (isLink) {
        EnableWindow(readOnlyCheck, FALSE);
        EnableWindow(hiddenCheck, FALSE);
    }
    // A disabled box cannot hold the focus: a link's path field takes it.
    mainControl = isLink ? nameEdit : readOnlyCheck;
}

void PropertiesDialog::layout(HWND dialog)
{
    DefaultDialog::layout(dialog);
    if (!nameEdit)
        return;
    placeControl(nameEdit, valueX(), margin, valueWidth(), rowHeight);
    showPathEnd();
    placeControl(sizeField, valueX(), groupStartBelow(margin, rowHeight), valueWidth(), rowHeight);
    SetFocus(mainControl);
}

void PropertiesDialog::showPathEnd()
{
    // A path wider than its field is scrolled to its end, where the name is;
    // the user scrolls back for the directories. One that fits shows whole.
    RECT shown = {};
    SendMessageW(nameEdit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
    HDC dc = GetDC(nameEdit);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(nameEdit, WM_GETFONT, 0, 0)));
    SIZE extent = {};
    GetTextExtentPoint32W(dc, fullPath.c_str(), static_cast<int>(fullPath.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(nameEdit, dc);
    const bool fits = extent.cx < shown.right - shown.left;
    const WPARAM caret = fits ? 0 : static_cast<WPARAM>(GetWindowTextLengthW(nameEdit));
    SendMessageW(nameEdit, EM_SETSEL, caret, static_cast<LPARAM>(caret));
    SendMessageW(nameEdit, EM_SCROLLCARET, 0, 0);
}

bool PropertiesDialog::okQuestion(std::wstring& text)
{
    text = L"Apply these attributes to \"" + findRecordName(entry) + L"\"?";
    return true;
}

bool PropertiesDialog::apply(HWND)
{
    const bool readOnly = boxChecked(readOnlyCheck);
    const bool hidden = boxChecked(hiddenCheck);
    // The platform's call follows a link to what it points to; a link's own
    // switches are not offered, and nothing outside the directory is changed.
    if (isLink)
        return true;
    const DWORD attributes = appliedAttributes(entry.dwFileAttributes, readOnly, hidden);
    if (!SetFileAttributesW(toSystemPath(fullPath).c_str(), attributes))
        return false;
    outcome.applied = true;
    outcome.readOnly = readOnly;
    outcome.hidden = hidden;
    return true;
}

INT_PTR PropertiesDialog::onCreate(HWND dialog)
{
    onInitDialog(dialog);
    // The focus is given here: answered TRUE, the dialog manager would
    // move it on to its first control, the "Name:" label.
    SetFocus(mainControl);
    return FALSE;
}

void PropertiesDialog::onClose(HWND)
{
    nameEdit = sizeField = hiddenCheck = readOnlyCheck = nullptr;
    dialogWindow = nullptr;
}
