// The base of every dialog: a full-screen modal window on the one empty
// template, prepared for the device's shell (the top bar's "ok", a menu bar of
// its own at the bottom), with measures taken from its font, laid out again
// when the screen turns, and the answers to the messages every dialog shares.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "dialogs/dialog_metrics.h"

// What a dialog does when its OK is confirmed; false, with the reason in the
// last error, keeps the dialog open.
using DialogAction = std::function<bool(HWND dialog)>;

class DefaultDialog {
public:
    DefaultDialog() = default;
    virtual ~DefaultDialog() = default;
    DefaultDialog(const DefaultDialog&) = delete;
    DefaultDialog& operator=(const DefaultDialog&) = delete;

    // Fits the window between the top bar and its menu bar and records the
    // client size. Dialogs with controls call this first, then place them.
    virtual void layout(HWND dialog);

    // Prepares a freshly created dialog window: full screen with the done
    // button, the menu bar, the measures of its font, then layout.
    void initDialog(HWND dialog, UINT menuBarId);
    // initDialog with the menu bar that holds only "Cancel".
    void initDialogWithCancel(HWND dialog);
    // The dialog's menu bar from a menu bar description and the dialog button
    // images; menuBar is null when the shell cannot make it.
    void createMenuBar(HWND dialog, UINT menuBarId);

    // The answers every dialog gives: the input panel on activation, layout
    // after a screen change, the OK flow, Cancel, and WM_CLOSE. A dialog's own
    // procedure handles what differs and passes the rest here.
    INT_PTR commonMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, const DialogAction& action);

    // Asks the dialog's question ("Confirm" and okQuestion's text) first
    // when the OK came from the top bar (notification code 0) and the dialog
    // has one; then runs the action: closes on success, reports the last
    // error and stays open on failure. Any answer but OK closes at once.
    void okFlow(HWND dialog, WPARAM wParam, const DialogAction& action);

    // Sends the dialog WM_CLOSE.
    static void close(HWND dialog);

    // Shows this dialog modally on the empty template, owned by owner, with
    // the one dialog procedure; returns when it has closed (-1 if it could
    // not be made). The caller owns the object for the time it shows.
    INT_PTR run(HWND owner);

    // The one dialog procedure: finds the object from the creation
    // parameter (kept in the window's DWLP_USER from WM_INITDIALOG on) and
    // passes each message to dispatch.
    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    // The measures of the current font, as the last layout recorded them.
    DialogMetrics metrics() const
    {
        DialogMetrics measures;
        measures.charWidth = charWidth;
        measures.lineHeight = lineHeight;
        measures.rowHeight = rowHeight;
        measures.controlHeight = controlHeight;
        measures.margin = margin;
        return measures;
    }

    HWND menuBar = nullptr;
    int charWidth = 0;
    int lineHeight = 0;
    int rowHeight = 0;
    int controlHeight = 0;
    int margin = 0;
    int clientWidth = 0;
    int clientHeight = 0;

protected:
    // A prompt's label above its one-line field across the client area,
    // the focus in the field (after layout has recorded the measures).
    void placeLabelAboveField(HWND label, HWND field) const;

    // What the one procedure does with a message: WM_INITDIALOG goes to
    // onCreate, WM_COMMAND to onCommand and then to the shared answers with
    // apply as the OK action, WM_CLOSE to the shared answers and then to
    // onClose, anything else to onMessage and then the shared answers.
    virtual INT_PTR dispatch(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    // Creates the controls; the result is WM_INITDIALOG's (FALSE when the
    // dialog has set the focus itself).
    virtual INT_PTR onCreate(HWND dialog)
    {
        (void)dialog;
        return TRUE;
    }
    // A command of the dialog's own; true when it was handled.
    virtual bool onCommand(HWND dialog, WPARAM wParam, LPARAM lParam)
    {
        (void)dialog, (void)wParam, (void)lParam;
        return false;
    }
    // The OK action: false, with the reason in the last error, keeps the
    // dialog open.
    virtual bool apply(HWND dialog)
    {
        (void)dialog;
        return true;
    }
    // The question the top bar's OK asks before the action, naming what it
    // will do; false asks none (the action changes nothing). The base asks
    // with no text.
    virtual bool okQuestion(std::wstring& text)
    {
        text.clear();
        return true;
    }
    // After the dialog has ended (WM_CLOSE answered).
    virtual void onClose(HWND dialog) { (void)dialog; }
    // Any other message; true with result set when it was handled.
    virtual bool onMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result)
    {
        (void)dialog, (void)message, (void)wParam, (void)lParam, (void)result;
        return false;
    }

    // Set by a dialog while it shows: whether it takes text (the input panel
    // is then up while it is active), and the control that gets the focus.
    bool takesTextEntry = false;
    HWND mainControl = nullptr;
    // Whether the top bar shows "ok" for the dialog (set before initDialog).
    bool doneButton = true;
};

// Runs a modal dialog on the empty template 4000, owned by owner, with the
// class's dialog procedure; returns when it has closed (-1 if it could not
// be made).
INT_PTR runDialog(HWND owner, DLGPROC dialogProc);
