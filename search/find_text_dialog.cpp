// The find-text prompt on the find dialogs' base.
#include "search/find_text_dialog.h"

#include <string>

#include "app/app_state.h"
#include "app/settings_names.h"
#include "app/settings_store.h"
#include "dialogs/controls.h"
#include "pocketpc/pocketpc_shell.h"
#include "resources/resource_ids.h"

// Runs a modal prompt and reports its outcome through this flag. show clears it and blocks in
// runDialog; on confirmation the handler that dialogProc passes to commonMessage stores the
// settings and sets it, and show returns it. The text itself travels through the settings, not
// through the return value. The handles live in one shared object, and a null dialogWindow means
// that a new show may start.
bool findTextConfirmed = false;

FindTextDialog& FindTextDialog::instance()
{
    static FindTextDialog dialog;
    appState.findTextDialog = &dialog;
    return dialog;
}

bool FindTextDialog::show(HWND owner)
{
    FindTextDialog& self = instance();
    // One show at a time: the controls belong to the open one.
    if (self.dialogWindow)
        return false;
    findTextConfirmed = false;
    // Handles left from an earlier show must not pass for those of the new one.
    self.forgetControls();
    runDialog(owner, dialogProc);
    self.forgetControls();
    return findTextConfirmed;
}

// Does nothing when no prompt is open, so it can be called at any time.
void FindTextDialog::closeIfOpen()
{
    FindTextDialog& self = instance();
    if (self.dialogWindow && IsWindow(self.dialogWindow))
        SendMessageW(self.dialogWindow, WM_CLOSE, 0, 0);
}

void FindTextDialog::forgetControls()
{
    dialogWindow = textLabel = textEdit = matchCaseBox = nullptr;
    mainControl = nullptr;
}

void FindTextDialog::createControls(HWND dialog)
{
    forgetControls();
    dialogWindow = dialog;
    takesTextEntry = true;
    textLabel = createControl(dialog, L"STATIC", L"Find text:", kLabelStyle);
    createFindControls(dialog);
    mainControl = textEdit;
}

void FindTextDialog::layout(HWND dialog)
{
    DefaultDialog::layout(dialog);
    // Without all three controls there is nothing complete to place.
    if (!textLabel || !textEdit || !matchCaseBox)
        return;
    const int width = fullWidth(clientWidth, metrics());
    placeControl(textLabel, margin, margin, width, controlHeight);
    placeControl(textEdit, margin, margin + controlHeight, width, rowHeight);
    placeControl(matchCaseBox, margin, groupStartBelow(margin + controlHeight, rowHeight), width, rowHeight);
    SetFocus(textEdit);
}

void FindTextDialog::storeSettings()
{
    SettingsStore::writeText(settings::kFindText, controlText(textEdit));
    SettingsStore::writeDword(settings::kMatchCase, boxChecked(matchCaseBox) ? 1 : 0);
}

INT_PTR CALLBACK FindTextDialog::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    FindTextDialog& self = instance();
    if (message == WM_INITDIALOG) {
        self.createControls(dialog);
        SipShowIM(SIPF_ON);
        // The focus is in the text field already; TRUE would have the dialog
        // manager move it to the first child, the label.
        SetFocus(self.textEdit);
        return FALSE;
    }
    // Cancelling must make show return false, whatever the flag held.
    if (message == WM_COMMAND && LOWORD(wParam) == kCommandCancel)
        findTextConfirmed = false;
    const INT_PTR result = self.commonMessage(dialog, message, wParam, lParam, [&self](HWND) {
        self.storeSettings();
        findTextConfirmed = true;
        return true;
    });
    // Comes after commonMessage, which still works on the open dialog; afterwards closeIfOpen
    // finds nothing to close.
    if (message == WM_CLOSE)
        self.forgetControls();
    return result;
}
