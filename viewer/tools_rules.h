// The Tools dialog's arithmetic: where its controls go for a client width
// and the dialog's measures, and the font size it offers for a stored one.
//
// Plain C++: no platform header.
#pragma once

#include <string>
#include <vector>

#include "dialogs/dialog_metrics.h"

// The lists' heights are those of their dropped-down parts.
struct ToolsLayout {
    ControlPlace codePageLabel;
    ControlPlace codePageList;
    ControlPlace fontLabel;
    ControlPlace sizeLabel;
    ControlPlace fontList;
    ControlPlace sizeField;
    ControlPlace blackScreenBox;
    ControlPlace selectionBox;
};

// The code page row across the dialog; the font list over two thirds and the
// size field in the last third beside it; then the two check boxes.
ToolsLayout toolsLayout(const DialogMetrics& metrics, int clientWidth);

// The size arrows' range.
inline constexpr int kToolsSmallestSize = 1;
inline constexpr int kToolsLargestSize = 100;
// What a stored "Font_Size" of 0 (none chosen) is offered as.
inline constexpr int kToolsDefaultSize = 20;

// The size offered for a stored "Font_Size": 20 for none (0, or below, which
// the viewer reads the same way), the largest size for anything above it.
int toolsFontSize(int stored);

// The text height the viewer draws at for a stored "Font_Size": 0 for none
// (the system font's own height), else the size Tools offers for it, so that
// the viewer never draws at a size Tools does not show.
int viewerFontSize(int stored);

// Adds an enumerated font family to the faces offered: the display
// enumerates a family once for each of its character sets, and the "@"
// faces are the vertical forms of others, not faces of their own. Each face
// is offered once, where it was first enumerated; an empty name is not added
// (the list's own empty entry stands for the system font's face).
void addOfferedFace(std::vector<std::wstring>& faces, const std::wstring& face);
