// The dialog of a class that shows now, for the code that must reach it
// while it is up: closing it from outside, a turn of the screen, the tests.
// The dialog object is a local of the code that shows it; this is only a
// pointer to it for the time it runs.
#pragma once

#include <windows.h>

template <class Dialog>
class ShownDialog {
public:
    // The dialog of this class that shows now; null when none does.
    static Dialog* shown() { return current; }

    // Closes the dialog of this class that shows now, if one does.
    static void closeIfOpen()
    {
        if (current && current->dialogWindow && IsWindow(current->dialogWindow))
            SendMessageW(current->dialogWindow, WM_CLOSE, 0, 0);
    }

protected:
    // Runs dialog modally, owned by owner, as the one of its class that
    // shows; one shown over another of its class hands the place back when
    // it closes.
    static INT_PTR runShown(Dialog& dialog, HWND owner)
    {
        Dialog* const outer = current;
        current = &dialog;
        const INT_PTR result = dialog.run(owner);
        current = outer;
        return result;
    }

private:
    static inline Dialog* current = nullptr;
};
