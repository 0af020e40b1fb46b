// The replace question with its five answers.
#include "fileops/replace_dialog.h"

#include "dialogs/controls.h"

namespace {

// The text control's id in a message box.
const int kMessageTextId = 0xFFFF;

const struct {
    int id;
    const wchar_t* text;
    ReplaceAnswer answer;
} kButtons[] = {
    {IDYES, L"&Yes", ReplaceAnswer::Yes},
    {kIdYesToAll, L"Yes to &all", ReplaceAnswer::YesToAll},
    {IDNO, L"&No", ReplaceAnswer::No},
    {kIdNoToAll, L"N&o to all", ReplaceAnswer::NoToAll},
    {IDCANCEL, L"Cancel", ReplaceAnswer::Cancel},
};

} // namespace

ReplaceAnswer ReplaceDialog::ask(HWND owner, const std::wstring& question)
{
    ReplaceDialog dialog;
    dialog.question_ = question;
    runShown(dialog, owner);
    return dialog.answer_;
}

INT_PTR ReplaceDialog::onCreate(HWND dialog)
{
    dialogWindow = dialog;
    SetWindowTextW(dialog, L"Confirm");
    // A long path breaks where the line ends, as in an edit control.
    text = createControl(dialog, L"STATIC", question_.c_str(), SS_EDITCONTROL | SS_NOPREFIX);
    SetWindowLongPtrW(text, GWLP_ID, kMessageTextId);
    for (size_t i = 0; i < 5; ++i) {
        buttons[i] = createControl(dialog, L"BUTTON", kButtons[i].text,
                                   WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
        SetWindowLongPtrW(buttons[i], GWLP_ID, kButtons[i].id);
    }
    takesTextEntry = false;
    mainControl = buttons[0];
    // A question has its own answers: no "ok" in the top bar.
    doneButton = false;
    initDialogWithCancel(dialog);
    // Shown at once, as a message box is: the dialog manager would show it
    // only once its queue is empty, and whoever reads the question when it
    // becomes active would find its buttons hidden.
    ShowWindow(dialog, SW_SHOW);
    SetFocus(buttons[0]);
    return FALSE;
}

void ReplaceDialog::layout(HWND dialog)
{
    DefaultDialog::layout(dialog);
    // Three rows of buttons at the bottom, two to a row, the text above.
    const int gap = margin / 2;
    const int width = (clientWidth - 2 * margin - gap) / 2;
    const int rowsTop = clientHeight - margin - 3 * rowHeight - 2 * gap;
    for (size_t i = 0; i < 5; ++i) {
        const int row = static_cast<int>(i / 2);
        const int column = static_cast<int>(i % 2);
        placeControl(buttons[i], margin + column * (width + gap), rowsTop + row * (rowHeight + gap), width, rowHeight);
    }
    placeControl(text, margin, margin, clientWidth - 2 * margin, rowsTop - 2 * margin);
}

bool ReplaceDialog::onCommand(HWND dialog, WPARAM wParam, LPARAM)
{
    int id = LOWORD(wParam);
    // Enter: the button that has the focus (the dialog manager would say OK).
    if (id == IDOK) {
        id = IDYES;
        for (size_t i = 0; i < 5; ++i)
            if (GetFocus() == buttons[i])
                id = kButtons[i].id;
    }
    for (const auto& button : kButtons) {
        if (button.id == id) {
            if (!answered_) {
                answered_ = true;
                answer_ = button.answer;
                close(dialog);
            }
            return true;
        }
    }
    return false;
}
