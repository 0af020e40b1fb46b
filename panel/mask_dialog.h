// The prompt of "Select...": one field for a mask of "*" and "?" that picks
// entries of the list by their names. It changes nothing on the disk, so its
// OK asks nothing. The soft input panel is up while it shows.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "dialogs/default_dialog.h"
#include "dialogs/shown_dialog.h"

class MaskDialog : public DefaultDialog, public ShownDialog<MaskDialog> {
public:
    // Asks for a mask, the field holding initial; returns the mask once OK
    // takes one that can name entries, none for Cancel. A mask that cannot
    // (empty, too long, a unit no name holds) is named in an "Error" box and
    // the prompt stays.
    static std::optional<std::wstring> show(HWND owner, const std::wstring& initial);

    void layout(HWND dialog) override;

    // Per show; the control handles are null once the dialog has closed.
    HWND dialogWindow = nullptr;
    HWND label = nullptr;
    HWND edit = nullptr;
    std::wstring initialText;
    std::optional<std::wstring> chosen;

protected:
    INT_PTR onCreate(HWND dialog) override;
    bool onCommand(HWND dialog, WPARAM wParam, LPARAM lParam) override;
    void onClose(HWND dialog) override;
};
