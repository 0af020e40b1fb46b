// The find files form's arithmetic.
#include "search/find_files_layout.h"

// Stacks the form from the top down, each group's y derived from the one above it, so a change to
// one row moves all below.
FindFormLayout findFormLayout(const DialogMetrics& metrics, int clientWidth)
{
    const int m = metrics.margin;
    const int w = fullWidth(clientWidth, metrics);
    const int h = metrics.controlHeight;
    const int r = metrics.rowHeight;
    FindFormLayout l;
    l.maskLabel = {m, m, w, h};
    l.maskEdit = {m, m + h, w, r};
    const int boxes = groupStartBelow(m + h, r);
    l.textCheckBox = {m, boxes, w / 2, r};
    l.matchCaseBox = {m + w / 2, boxes, w / 2, r};
    const int text = groupStartBelow(boxes, r);
    l.textEdit = {m, text, w, r};
    // A quarter of a caption's height separates the groups: text 100, r 20 and h 16 give 124.
    const int codePage = text + r + h / 4;
    l.codePageLabel = {m, codePage, w, h};
    l.codePageList = {m, codePage + h, w, 6 * r};
    return l;
}
