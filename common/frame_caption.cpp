// The frame's caption text.
#include "common/frame_caption.h"

// Builds the caption as a new string and touches no window.
std::wstring frameCaption(const std::wstring& text)
{
    std::wstring caption = L"Pomli";
    if (!text.empty())
        caption += L": " + text;
    return caption;
}
