// How the viewer hands a page to the text output: which units the output
// draws as themselves whatever stands beside them, and the one run of units
// and moves that draws the lines of a page in a single call. No platform
// headers.
#pragma once

#include "text/text_unit.h"

#include <vector>

// Whether the text output draws unit as itself whatever other units share
// the call: a unit of a left-to-right script that it neither reorders nor
// shapes. Right-to-left letters, directional controls, combining marks,
// the scripts the output shapes (Indic, Thai, Tibetan and others),
// surrogates, private use and unassigned ranges are not.
bool drawnAsItself(TextUnit unit);

// Units drawn in one call of the text output, each at its own origin: after
// every unit, the move from its origin to the next unit's, x to the right
// and y up, as the output takes such pairs.
class TextRun {
public:
    // Appends count units whose first origin is (x, y), y downwards as on
    // the screen, each advances[i] to the right of the one before.
    void add(int x, int y, const TextUnit* units, const int* advances, int count);
    bool empty() const { return units_.empty(); }
    int size() const { return static_cast<int>(units_.size()); }
    const TextUnit* units() const { return units_.data(); }
    const int* moves() const { return moves_.data(); }
    // The first unit's origin.
    int x() const { return x_; }
    int y() const { return y_; }
    void clear();

private:
    std::vector<TextUnit> units_;
    std::vector<int> moves_;
    int x_ = 0;
    int y_ = 0;
    // The last unit's origin.
    long long lastX_ = 0;
    long long lastY_ = 0;
};
