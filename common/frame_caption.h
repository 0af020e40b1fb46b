// The frame's caption text, kept apart from the window so it builds anywhere.
#pragma once

#include <string>

// "Pomli" alone for an empty text, otherwise "Pomli: " followed by the text.
std::wstring frameCaption(const std::wstring& text);
