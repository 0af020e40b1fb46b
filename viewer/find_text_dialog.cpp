// The find-text prompt on the find dialogs' base.
#include "viewer/find_text_dialog.h"

#include <string>

#include "common/settings_names.h"
#include "common/settings_store.h"
#include "dialogs/controls.h"
#include "pocketpc/pocketpc_shell.h"

std::optional<FindTextChoice> FindTextDialog::show(HWND owner, const std::optional<std::wstring>& offeredText)
{
    // One show at a time: a second would answer for the first.
    if (shown())
        return std::nullopt;
    FindTextDialog prompt;
    prompt.offered = offeredText;
    runShown(prompt, owner);
    return prompt.choice;
}

void FindTextDialog::createControls(HWND dialog)
{
    dialogWindow = dialog;
    takesTextEntry = true;
    textLabel = createControl(dialog, L"STATIC", L"Find text:", kLabelStyle);
    createFindControls(dialog);
    if (offered)
        SetWindowTextW(textEdit, offered->c_str());
    mainControl = textEdit;
}

void FindTextDialog::layout(HWND dialog)
{
    DefaultDialog::layout(dialog);
    if (!textLabel || !textEdit || !matchCaseBox)
        return;
    const int width = fullWidth(clientWidth, metrics());
    placeControl(textLabel, margin, margin, width, controlHeight);
    placeControl(textEdit, margin, margin + controlHeight, width, rowHeight);
    placeControl(matchCaseBox, margin, groupStartBelow(margin + controlHeight, rowHeight), width, rowHeight);
    SetFocus(textEdit);
}

INT_PTR FindTextDialog::onCreate(HWND dialog)
{
    createControls(dialog);
    SipShowIM(SIPF_ON);
    // The focus is in the text field already; TRUE would have the dialog
    // manager move it to the first child, the label.
    SetFocus(textEdit);
    return FALSE;
}

bool FindTextDialog::apply(HWND)
{
    FindTextChoice confirmed;
    confirmed.text = controlText(textEdit);
    confirmed.matchCase = boxChecked(matchCaseBox);
    SettingsStore::writeText(settings::kFindText, confirmed.text);
    SettingsStore::writeDword(settings::kMatchCase, confirmed.matchCase ? 1 : 0);
    choice = confirmed;
    return true;
}

void FindTextDialog::onClose(HWND)
{
    // Ended: a later closeIfOpen has nothing to close.
    dialogWindow = nullptr;
}
