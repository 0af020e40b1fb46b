// The Tools dialog's layout table, size rule and the faces it offers.
#include "viewer/tools_rules.h"

#include <algorithm>

ToolsLayout toolsLayout(const DialogMetrics& metrics, int clientWidth)
{
    const int m = metrics.margin;
    const int ch = metrics.controlHeight;
    const int rh = metrics.rowHeight;
    const int w = fullWidth(clientWidth, metrics);
    // Whole thirds keep the columns aligned: the list ends at m + 2t, the size field starts m
    // further on and ends at m + 3t. With w = 230, t is 76 and the field stops 2 short of the full
    // width.
    const int t = w / 3;
    // Reserves one row for the closed code page list, not the 6 * rh of its dropped-down part.
    const int y2 = m + ch + rh + ch / 4;
    const int y3 = groupStartBelow(y2 + ch, rh);

    ToolsLayout layout;
    layout.codePageLabel = {m, m, w, ch};
    layout.codePageList = {m, m + ch, w, 6 * rh};
    layout.fontLabel = {m, y2, 2 * t, ch};
    layout.sizeLabel = {2 * m + 2 * t, y2, t - m, ch};
    layout.fontList = {m, y2 + ch, 2 * t, 6 * rh};
    layout.sizeField = {2 * m + 2 * t, y2 + ch, t - m, rh};
    layout.blackScreenBox = {m, y3, w, rh};
    layout.selectionBox = {m, y3 + 5 * rh / 4, w, rh};
    return layout;
}

int toolsFontSize(int stored)
{
    if (stored <= 0)
        return kToolsDefaultSize;
    return stored > kToolsLargestSize ? kToolsLargestSize : stored;
}

int viewerFontSize(int stored)
{
    // Tests for none first, since toolsFontSize would turn 0 into 20; 150 gives 100.
    return stored > 0 ? toolsFontSize(stored) : 0;
}

void addOfferedFace(std::vector<std::wstring>& faces, const std::wstring& face)
{
    if (face.empty() || face[0] == L'@')
        return;
    // The comparison is exact, so names differing only in case both stay.
    if (std::find(faces.begin(), faces.end(), face) == faces.end())
        faces.push_back(face);
}
