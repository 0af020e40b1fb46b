// A test program on a device screen of its own size and dots per inch: a
// Wine process reads the dots per inch once, as it starts, and a virtual
// desktop keeps the size it was made with. Declared at namespace scope in
// the program's test file, OwnScreen runs the program again, before main,
// as a child on a desktop of that size with the dots per inch set for it
// alone, and ends with the child's exit code. The shared setting is put back
// as soon as the child has read it, and no other window program runs in the
// lane meanwhile (the lanes run one program at a time).
#pragma once

namespace harness {

struct OwnScreen {
    OwnScreen(int width, int height, int dpi);
};

} // namespace harness
