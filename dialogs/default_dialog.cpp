// The dialog base: shell preparation, font measures, layout, shared answers.
#include "dialogs/default_dialog.h"

#include "common/app_state.h"
#include "dialogs/controls.h"
#include "common/screen_fit.h"
#include "common/messages.h"
#include "pocketpc/pocketpc_shell.h"
#include "resources/resource_ids.h"

namespace {

const int kDialogButtonImages = 5;

} // namespace

void DefaultDialog::layout(HWND dialog)
{
    // The window is fitted first, so that the client size recorded below is that of the fitted
    // window.
    fitToScreen(dialog);
    RECT client = {};
    GetClientRect(dialog, &client);
    clientWidth = client.right - client.left;
    clientHeight = client.bottom - client.top;
}

void DefaultDialog::initDialog(HWND dialog, UINT menuBarId)
{
    SHINITDLGINFO info = {};
    info.dwMask = SHIDIM_FLAGS;
    info.hDlg = dialog;
    info.dwFlags = (doneButton ? SHIDIF_DONEBUTTON : 0) | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_WANTSCROLLBAR;
    SHInitDialog(&info);
    createMenuBar(dialog, menuBarId);

    TEXTMETRICW metrics = {};
    // The font the dialog's controls draw in: its own, or the device's
    // dialog face; a window's DC starts with the system font instead.
    HDC dc = GetDC(dialog);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    if (!font)
        font = pocketpc::dialogFace();
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    GetTextMetricsW(dc, &metrics);
    if (previous)
        SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    const DialogMetrics measures = metricsFromFont(metrics.tmAveCharWidth, metrics.tmHeight, metrics.tmExternalLeading);
    charWidth = measures.charWidth;
    lineHeight = measures.lineHeight;
    rowHeight = measures.rowHeight;
    controlHeight = measures.controlHeight;
    margin = measures.margin;

    layout(dialog);
}

void DefaultDialog::initDialogWithCancel(HWND dialog)
{
    initDialog(dialog, kMenuBarDialog);
}

void DefaultDialog::createMenuBar(HWND dialog, UINT menuBarId)
{
    SHMENUBARINFO info = {};
    info.cbSize = sizeof(info);
    info.hwndParent = dialog;
    info.dwFlags = 0;
    info.nToolBarId = menuBarId;
    info.hInstRes = appState.instanceHandle;
    info.nBmpId = kBitmapDialogButtons;
    info.cBmpImages = kDialogButtonImages;
    // Null after a failure, which WM_CLOSE tests before destroying the bar.
    menuBar = SHCreateMenuBar(&info) ? info.hwndMB : nullptr;
}

void DefaultDialog::close(HWND dialog)
{
    // Sent rather than posted, so WM_CLOSE has been handled when this returns. Its zero wParam
    // becomes the dialog's result.
    SendMessageW(dialog, WM_CLOSE, 0, 0);
}

void DefaultDialog::okFlow(HWND dialog, WPARAM wParam, const DialogAction& action)
{
    std::wstring question;
    if (HIWORD(wParam) == 0 && okQuestion(question)
        && MessageBoxW(dialog, question.c_str(), L"Confirm",
                       MB_OKCANCEL | (question.empty() ? 0 : MB_ICONQUESTION)) != IDOK) {
        close(dialog);
        return;
    }
    if (!action || action(dialog))
        close(dialog);
    else
        showLastError(dialog);
}

INT_PTR DefaultDialog::commonMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM, const DialogAction& action)
{
    switch (message) {
    case WM_INITDIALOG:
        // Nothing is prepared here: a dialog's own procedure has to call initDialog itself.
        return TRUE;
    case WM_ACTIVATE: {
        const bool active = LOWORD(wParam) != WA_INACTIVE;
        // A dialog without text entry puts the input panel away on activation and deactivation
        // alike; one with text entry raises it when activated and leaves it as it is when
        // deactivated.
        if (!takesTextEntry)
            SipShowIM(SIPF_OFF);
        else if (active)
            SipShowIM(SIPF_ON);
        if (active && mainControl)
            SetFocus(mainControl);
        return TRUE;
    }
    case WM_SETTINGCHANGE:
        // Other setting changes are answered without a new layout. The font measures are kept from
        // initDialog; they are not taken again here.
        if (wParam == SETTINGCHANGE_RESET)
            layout(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            okFlow(dialog, wParam, action);
        else if (LOWORD(wParam) == kCommandCancel)
            close(dialog);
        return TRUE;
    case WM_CLOSE:
        if (takesTextEntry)
            SipShowIM(SIPF_OFF);
        // The dialog object can outlive its window, so both handles are cleared: a repeated
        // WM_CLOSE does not destroy the bar twice, and a late WM_ACTIVATE does not focus a control
        // that is going away.
        if (menuBar) {
            DestroyWindow(menuBar);
            menuBar = nullptr;
        }
        mainControl = nullptr;
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default:
        // FALSE leaves the message to the dialog manager's default handling.
        return FALSE;
    }
}

namespace {

const DLGTEMPLATE* emptyTemplate()
{
    HINSTANCE instance = appState.instanceHandle;
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(kDialogEmpty), MAKEINTRESOURCEW(5));  // RT_DIALOG
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    return loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}

} // namespace

INT_PTR DefaultDialog::run(HWND owner)
{
    const DLGTEMPLATE* dialogTemplate = emptyTemplate();
    if (!dialogTemplate)
        return -1;
    return DialogBoxIndirectParamW(appState.instanceHandle, dialogTemplate, owner, dialogProc,
                                   reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK DefaultDialog::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    auto* self = reinterpret_cast<DefaultDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    // The few messages before WM_INITDIALOG (the font) have no object yet.
    if (!self)
        return FALSE;
    if (message == WM_NCDESTROY) {
        // The object may be gone once its run has returned: nothing reaches
        // it after the window.
        SetWindowLongPtrW(dialog, DWLP_USER, 0);
        return FALSE;
    }
    return self->dispatch(dialog, message, wParam, lParam);
}

INT_PTR DefaultDialog::dispatch(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const DialogAction action = [this](HWND shown) { return apply(shown); };
    switch (message) {
    case WM_INITDIALOG:
        return onCreate(dialog);
    case WM_COMMAND:
        if (onCommand(dialog, wParam, lParam))
            return TRUE;
        return commonMessage(dialog, message, wParam, lParam, action);
    case WM_CLOSE: {
        const INT_PTR result = commonMessage(dialog, message, wParam, lParam, action);
        onClose(dialog);
        return result;
    }
    default: {
        INT_PTR result = FALSE;
        if (onMessage(dialog, message, wParam, lParam, result))
            return result;
        return commonMessage(dialog, message, wParam, lParam, action);
    }
    }
}

INT_PTR runDialog(HWND owner, DLGPROC dialogProc)
{
    const DLGTEMPLATE* dialogTemplate = emptyTemplate();
    if (!dialogTemplate)
        return -1;
    return DialogBoxIndirectParamW(appState.instanceHandle, dialogTemplate, owner, dialogProc, 0);
}

void DefaultDialog::placeLabelAboveField(HWND label, HWND field) const
{
    const int width = clientWidth - 2 * margin;
    placeControl(label, margin, margin, width, controlHeight);
    placeControl(field, margin, margin + controlHeight, width, rowHeight);
    SetFocus(field);
}
