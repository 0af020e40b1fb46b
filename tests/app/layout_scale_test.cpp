// Every dialog's layout at 96 and at 192 dots per inch, as numbers: the
// measures of a font twice as large and every fixed number of the rules at
// the screen's scale give every place at twice its QVGA size; with the
// dialog face's real measures at either size, every control lies on the
// screen. The viewer's strip and a message box fitted to the screen too.
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/dialog_metrics.h"
#include "pocketpc/box_layout.h"
#include "pocketpc/screen_scale_rules.h"
#include "search/find_files_layout.h"
#include "viewer/tools_rules.h"
#include "viewer/viewer_geometry.h"

namespace {

// The screen's dpi for one test, put back after it.
class AtDpi {
public:
    explicit AtDpi(int dpi) { pocketpc::setScreenDpi(dpi); }
    ~AtDpi() { pocketpc::setScreenDpi(pocketpc::kQvgaDpi); }
    AtDpi(const AtDpi&) = delete;
    AtDpi& operator=(const AtDpi&) = delete;
};

// The dialog face (Tahoma, 11 pixels at 96 dpi and 22 at 192) as Wine
// measures it: average width, height, external leading.
struct Face {
    int average, height, leading;
};
constexpr Face kQvgaFace = {7, 13, 0};
constexpr Face kVgaFace = {13, 27, 0};
constexpr Face kTwiceQvgaFace = {14, 26, 0};

// A screen: its dpi, the dialog's client area (below the top bar, above the
// menu bar) and the face.
struct Screen {
    int dpi, clientWidth, clientHeight;
    Face face;
};
constexpr Screen kQvga = {96, 240, 320 - 19 - 26, kQvgaFace};
constexpr Screen kVga = {192, 480, 640 - 37 - 52, kVgaFace};

DialogMetrics measures(const Face& face)
{
    return metricsFromFont(face.average, face.height, face.leading);
}

std::vector<ControlPlace> findForm(const DialogMetrics& m, int width)
{
    const FindFormLayout l = findFormLayout(m, width);
    return {l.maskLabel, l.maskEdit, l.textCheckBox, l.matchCaseBox, l.textEdit, l.codePageLabel, l.codePageList};
}

std::vector<ControlPlace> tools(const DialogMetrics& m, int width)
{
    const ToolsLayout l = toolsLayout(m, width);
    return {l.codePageLabel, l.codePageList, l.fontLabel, l.sizeLabel,
            l.fontList,      l.sizeField,    l.blackScreenBox, l.selectionBox};
}

using Layout = std::vector<ControlPlace> (*)(const DialogMetrics&, int);
const struct {
    const char* name;
    Layout layout;
} kLayouts[] = {{"find files", findForm}, {"tools", tools}};

TEST(LayoutScale, TheMeasuresFollowTheFontAndTheScale)
{
    const DialogMetrics qvga = measures(kQvgaFace);
    EXPECT_EQ(qvga.controlHeight, qvga.rowHeight - 2);
    AtDpi vga(192);
    const DialogMetrics twice = measures(kTwiceQvgaFace);
    EXPECT_EQ(twice.charWidth, 2 * qvga.charWidth);
    EXPECT_EQ(twice.lineHeight, 2 * qvga.lineHeight);
    EXPECT_EQ(twice.margin, 2 * qvga.margin);
    EXPECT_EQ(twice.rowHeight, 2 * qvga.rowHeight + 1);  // 26 * 7 / 4 = 45.5 against 22.75
    EXPECT_EQ(twice.controlHeight, twice.rowHeight - 4);
}

TEST(LayoutScale, EveryPlaceIsTwiceItsQvgaPlaceWithAFontTwiceAsLarge)
{
    std::vector<ControlPlace> qvga[2];
    for (int i = 0; i < 2; ++i)
        qvga[i] = kLayouts[i].layout(measures(kQvgaFace), kQvga.clientWidth);
    AtDpi vga(192);
    for (int i = 0; i < 2; ++i) {
        const std::vector<ControlPlace> twice = kLayouts[i].layout(measures(kTwiceQvgaFace), 2 * kQvga.clientWidth);
        ASSERT_EQ(twice.size(), qvga[i].size());
        for (size_t k = 0; k < twice.size(); ++k) {
            const ControlPlace& a = qvga[i][k];
            const ControlPlace& b = twice[k];
            // Rows of 7/4 of a line round down at either size: a pixel for
            // each row's height (some 45 pixels) down the dialog, and thirds
            // of the width a pixel either way.
            EXPECT_NEAR(b.x, 2 * a.x, 2) << kLayouts[i].name << " control " << k;
            EXPECT_NEAR(b.width, 2 * a.width, 2) << kLayouts[i].name << " control " << k;
            EXPECT_NEAR(b.y, 2 * a.y, 1 + b.y / 40) << kLayouts[i].name << " control " << k;
            EXPECT_NEAR(b.height, 2 * a.height, 1 + b.height / 40) << kLayouts[i].name << " control " << k;
        }
    }
}

TEST(LayoutScale, EveryControlLiesOnTheScreenAtEitherSize)
{
    for (const Screen& screen : {kQvga, kVga}) {
        AtDpi dpi(screen.dpi);
        for (const auto& entry : kLayouts)
            for (const ControlPlace& place : entry.layout(measures(screen.face), screen.clientWidth)) {
                EXPECT_GE(place.x, 0) << entry.name << " at " << screen.dpi;
                EXPECT_LE(place.x + place.width, screen.clientWidth) << entry.name << " at " << screen.dpi;
                EXPECT_GT(place.height, 0) << entry.name << " at " << screen.dpi;
                // A drop-down list's height is its open list's: its box is the top row.
                EXPECT_LE(place.y + measures(screen.face).rowHeight, screen.clientHeight)
                    << entry.name << " at " << screen.dpi;
            }
    }
}

TEST(LayoutScale, TheViewersStripAtEitherSize)
{
    const struct {
        int dpi, width, height;
        int stripTop, progressTop, progressBottom, left;
    } cases[] = {
        {96, 240, 275, 264, 268, 271, 3},
        {192, 480, 551, 529, 537, 543, 6},
    };
    for (const auto& c : cases) {
        AtDpi dpi(c.dpi);
        const StatusGeometry g = statusGeometry(c.width, c.height, 20, 10);
        EXPECT_EQ(g.statusRect.top, c.stripTop) << c.dpi;
        EXPECT_EQ(g.statusRect.bottom, c.height) << c.dpi;
        EXPECT_EQ(g.tapRect.left, c.left) << c.dpi;
        EXPECT_EQ(g.tapRect.right, c.width - 30 - c.left) << c.dpi;
        EXPECT_EQ(g.progressLeft, c.left) << c.dpi;
        EXPECT_EQ(g.progressTop, c.progressTop) << c.dpi;
        EXPECT_EQ(g.progressBottom, c.progressBottom) << c.dpi;
    }
}

TEST(LayoutScale, AMessageBoxKeepsTwiceTheMarginAtVga)
{
    // A box wider than the screen, its icon and text close to the edge.
    pocketpc::BoxLayout box;
    box.window = {-100, 100, 600, 300};
    box.frameWidth = 12;
    box.frameHeight = 50;
    box.icon = {2, 20, 66, 84};
    box.text = {70, 30, 600, 60};
    box.buttons.push_back({300, 100, 450, 150});
    const auto oneLine = [](int) { return 30; };
    for (int dpi : {96, 192}) {
        AtDpi scale(dpi);
        const pocketpc::BoxLayout fitted = pocketpc::fitBox(box, 480, 640, oneLine);
        const int margin = dpi / 24;  // 4 pixels at 96 dpi
        EXPECT_EQ(fitted.icon.left, margin) << dpi;
        EXPECT_EQ(fitted.text.left, fitted.icon.right + margin) << dpi;
        EXPECT_LE(fitted.window.right, 480) << dpi;
        EXPECT_GE(fitted.window.left, 0) << dpi;
    }
}

} // namespace
