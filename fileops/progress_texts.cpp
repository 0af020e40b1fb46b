// The copy's progress texts, replace question and error box.
#include "fileops/progress_texts.h"

#include <string>

#include "common/messages.h"

void ProgressTexts::item(const std::wstring& source)
{
    const int count = doneCount++;
    if (!count_ || !itemText_)
        return;
    // Drawn at once: the copy runs on the thread that would paint them.
    SetWindowTextW(count_, std::to_wstring(count).c_str());
    SetWindowTextW(itemText_, source.c_str());
    UpdateWindow(count_);
    UpdateWindow(itemText_);
}

ReplaceAnswer ProgressTexts::askReplace(const std::wstring& source, const std::wstring& target)
{
    const std::wstring text = L"Replace " + target + L" with " + source + L"?";
    const int answer = MessageBoxW(owner_, text.c_str(), L"Confirm", MB_YESNOCANCEL | MB_ICONQUESTION);
    return answer == IDYES ? ReplaceAnswer::Yes : answer == IDNO ? ReplaceAnswer::No : ReplaceAnswer::Cancel;
}

void ProgressTexts::error(unsigned long code)
{
    SetLastError(code);
    showLastError(owner_);
}
