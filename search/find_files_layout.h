// Where the find files dialog's form puts its controls for a client width and
// the dialog's measures.
//
// Plain C++: no platform header.
#pragma once

#include "dialogs/dialog_metrics.h"

// The code page list's height is that of its dropped-down part.
struct FindFormLayout {
    ControlPlace maskLabel;
    ControlPlace maskEdit;
    ControlPlace textCheckBox;
    ControlPlace matchCaseBox;
    ControlPlace textEdit;
    ControlPlace codePageLabel;
    ControlPlace codePageList;
};

// The mask's caption and field across the dialog; "Find text:" and "Match
// case" side by side below them; the text field; the code page's caption and
// list, six rows deep when dropped down.
FindFormLayout findFormLayout(const DialogMetrics& metrics, int clientWidth);
