// The tests' sample dialog.
#include "tests/dialogs/sample_dialog.h"

#include "common/messages.h"
#include "dialogs/controls.h"
#include "pocketpc/pocketpc_shell.h"

// The dialog and edit procedures are static, so they reach their state through this one instance.
SampleDialog& SampleDialog::instance()
{
    static SampleDialog dialog;
    return dialog;
}

void SampleDialog::show(HWND owner)
{
    runDialog(owner, dialogProc);
}

void SampleDialog::layout(HWND dialog)
{
    // The base goes first, because clientWidth, used below, is taken from its layout.
    DefaultDialog::layout(dialog);
    ++layouts;
    if (edit) {
        // Only the margin matters to fullWidth: 240 with a margin of 14 gives 212.
        DialogMetrics metrics;
        metrics.margin = margin;
        placeControl(edit, margin, margin, fullWidth(clientWidth, metrics), rowHeight);
    }
}

bool SampleDialog::apply(HWND)
{
    ++actions;
    if (actionSucceeds)
        return true;
    // Set last, so that no other call can replace the error code before the caller reads it.
    SetLastError(failure);
    return false;
}

LRESULT CALLBACK SampleDialog::editProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR)
        ++instance().charsSeen;
    return callOriginalProc(edit, message, wParam, lParam);
}

INT_PTR CALLBACK SampleDialog::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    SampleDialog& self = instance();
    if (message == WM_INITDIALOG) {
        // The counters are cleared before initDialog, whose layout is already counted.
        self.window = dialog;
        self.layouts = 0;
        self.actions = 0;
        self.closes = 0;
        self.charsSeen = 0;
        setFrameTitle(self.title);
        // Made before initDialog, so that the first layout finds an edit to place.
        self.edit = createControl(dialog, L"EDIT", L"", kEditStyle);
        subclassControl(self.edit, editProc);
        self.takesTextEntry = self.textEntry;
        self.mainControl = self.edit;
        if (self.menuBarId)
            self.initDialog(dialog, self.menuBarId);
        else
            self.initDialogWithCancel(dialog);
        if (self.textEntry)
            SipShowIM(SIPF_ON);
        return TRUE;
    }
    // Only counted here; commonMessage below still handles the close.
    if (message == WM_CLOSE)
        ++self.closes;
    return self.commonMessage(dialog, message, wParam, lParam, [&self](HWND window) { return self.apply(window); });
}
