// The find dialogs' shared text field and "Match case" box.
#include "dialogs/find_default_dialog.h"

#include <string>

#include "common/messages.h"
#include "common/settings_names.h"
#include "common/typed_settings.h"
#include "dialogs/controls.h"

void FindDefaultDialog::createFindControls(HWND dialog)
{
    setFrameTitle(L"Find");

    textEdit = createControl(dialog, L"EDIT", L"", kEditStyle);
    std::wstring text = TypedSettings::readText(settings::kFindText, settings::kFindTextBound);
    // Where the registry hands back a text of the bound's length stored with
    // no terminating zero (Wine refuses it for want of room), it is still
    // longer than the field takes and is not offered.
    if (text.size() > static_cast<size_t>(kTextLimit))
        text.clear();
    SetWindowTextW(textEdit, text.c_str());
    SendMessageW(textEdit, EM_LIMITTEXT, kTextLimit, 0);

    matchCaseBox = createControl(dialog, L"BUTTON", L"Match case", kCheckBoxStyle);
    setBoxChecked(matchCaseBox, TypedSettings::readFlag(settings::kMatchCase));

    initDialogWithCancel(dialog);
}
