// The mask prompt of "Select...".
#include "panel/mask_dialog.h"

#include "common/messages.h"
#include "dialogs/controls.h"
#include "panel/name_match_rules.h"
#include "pocketpc/pocketpc_shell.h"

// Runs the mask prompt and returns what it left in chosen. onCreate fills the field from
// initialText, and onCommand sets chosen only when judgeMask accepts the text, so any other ending
// returns no value. A refused mask keeps the dialog open with the focus back in the field.
std::optional<std::wstring> MaskDialog::show(HWND owner, const std::wstring& initial)
{
    MaskDialog dialog;
    dialog.initialText = initial;
    runShown(dialog, owner);
    return dialog.chosen;
}

INT_PTR MaskDialog::onCreate(HWND dialog)
{
    dialogWindow = dialog;
    setFrameTitle(L"Select");
    label = createControl(dialog, L"STATIC", L"Select the entries matching:", kLabelStyle);
    edit = createControl(dialog, L"EDIT", initialText.c_str(), kEditStyle);
    // No limit of the field's own: a mask too long is told, not cut short
    // into another one.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    takesTextEntry = true;
    mainControl = edit;
    initDialogWithCancel(dialog);
    SipShowIM(SIPF_ON);
    // The focus is in the field already.
    return FALSE;
}

bool MaskDialog::onCommand(HWND dialog, WPARAM wParam, LPARAM)
{
    // Anything but OK is reported as not handled here, Cancel included.
    if (LOWORD(wParam) != IDOK)
        return false;
    const std::wstring mask = edit ? controlText(edit) : std::wstring();
    const MaskVerdict verdict = judgeMask(mask);
    if (verdict != MaskVerdict::Accepted) {
        MessageBoxW(dialog, maskVerdictText(verdict).c_str(), L"Error", MB_OK | MB_ICONERROR);
        if (edit)
            SetFocus(edit);
        return true;
    }
    // Set before closing, as show reads it once the dialog has ended.
    chosen = mask;
    close(dialog);
    return true;
}

void MaskDialog::onClose(HWND)
{
    dialogWindow = nullptr;
    label = nullptr;
    edit = nullptr;
}

void MaskDialog::layout(HWND dialog)
{
    DefaultDialog::layout(dialog);
    // Skipped while the controls do not exist, before onCreate has made them or after onClose has
    // cleared them.
    if (edit && label)
        placeLabelAboveField(label, edit);
}
