// The viewer's find-text prompt: a label, the text field and "Match case";
// confirmed, it stores "Find_Text" and "Match_Case" and hands the choice to
// its caller.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "dialogs/find_default_dialog.h"
#include "dialogs/shown_dialog.h"

// What the user confirmed in the prompt.
struct FindTextChoice {
    std::wstring text;
    bool matchCase = false;
};

class FindTextDialog : public FindDefaultDialog, public ShownDialog<FindTextDialog> {
public:
    // Runs a prompt owned by owner, its field holding offeredText when one
    // is given (else the stored "Find_Text"); the choice when the user
    // confirmed it (then also stored as "Find_Text"/"Match_Case"), none otherwise.
    static std::optional<FindTextChoice> show(HWND owner,
                                              const std::optional<std::wstring>& offeredText = std::nullopt);

    void createControls(HWND dialog) override;
    void layout(HWND dialog) override;

    // The window and label of this show; null before they exist.
    HWND dialogWindow = nullptr;
    HWND textLabel = nullptr;

protected:
    INT_PTR onCreate(HWND dialog) override;
    bool apply(HWND dialog) override;
    void onClose(HWND dialog) override;

private:
    std::optional<std::wstring> offered;
    std::optional<FindTextChoice> choice;
};
