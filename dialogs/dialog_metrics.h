// The measures every dialog places its controls with, derived from the
// dialog font's text metrics. Plain C++, no platform header.
#pragma once

#include "pocketpc/screen_scale_rules.h"

struct DialogMetrics {
    int charWidth = 0;      // the font's average character width
    int lineHeight = 0;     // its height plus external leading
    int rowHeight = 0;      // an edit, check box or label-and-value row
    int controlHeight = 0;  // a caption row above an input
    int margin = 0;         // outer margin and gap
};

// Where a control goes in its dialog's client area.
struct ControlPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// From the font's average character width, height and external leading.
inline DialogMetrics metricsFromFont(int averageCharWidth, int height, int externalLeading)
{
    DialogMetrics metrics;
    metrics.charWidth = averageCharWidth;
    metrics.lineHeight = height + externalLeading;
    metrics.rowHeight = metrics.lineHeight * 7 / 4;
    metrics.controlHeight = metrics.rowHeight - pocketpc::scaled(2);
    metrics.margin = 2 * metrics.charWidth;
    return metrics;
}

// Where a group that follows a row starting at rowTop begins: a quarter of
// the row's height below its end.
inline int groupStartBelow(int rowTop, int rowHeight)
{
    return rowTop + rowHeight * 5 / 4;
}

// The width of a control that spans the client area between the margins.
inline int fullWidth(int clientWidth, const DialogMetrics& metrics)
{
    return clientWidth - 2 * metrics.margin;
}
