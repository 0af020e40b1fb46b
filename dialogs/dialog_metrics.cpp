// Dialog measures from font metrics.
#include "dialogs/dialog_metrics.h"

DialogMetrics metricsFromFont(int averageCharWidth, int height, int externalLeading)
{
    DialogMetrics metrics;
    metrics.charWidth = averageCharWidth;
    metrics.lineHeight = height + externalLeading;
    // Integer division rounds down: a line height of 13 gives 91 / 4 = 22 for the row and 20 for
    // the control.
    metrics.rowHeight = metrics.lineHeight * 7 / 4;
    metrics.controlHeight = metrics.rowHeight - 2;
    metrics.margin = 2 * metrics.charWidth;
    return metrics;
}
