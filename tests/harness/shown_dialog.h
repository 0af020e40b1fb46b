// The dialog of a class that shows now, for a test that acts on it.
#pragma once

#include <gtest/gtest.h>

namespace harness {

// The dialog on the screen; asked for with none showing, the test fails and
// gets an empty dialog that never shows.
template <class Dialog>
Dialog& shownDialog(const char* what)
{
    if (Dialog* shown = Dialog::shown())
        return *shown;
    ADD_FAILURE() << "no " << what << " shows";
    static Dialog none;
    return none;
}

} // namespace harness
