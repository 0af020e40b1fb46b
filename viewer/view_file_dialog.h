// The text viewer: a full-screen modal dialog that shows one file decoded in
// a code page, a page at a time, with a progress strip and the block numbers
// at the bottom; pages turn by keys, menu commands and taps on the strip. The
// stylus selects text, "Copy" puts it on the clipboard, and the find commands
// search the text (viewer_selection.cpp).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/default_dialog.h"
#include "dialogs/shown_dialog.h"
#include "text/page_layout.h"
#include "viewer/background_decode.h"
#include "viewer/page_paint_rules.h"
#include "viewer/selection_rules.h"
#include "viewer/text_font_widths.h"
#include "viewer/viewer_geometry.h"
#include "text/viewer_history.h"

struct ToolsChoice;

class ViewFileDialog : public DefaultDialog, private PageListener, public ShownDialog<ViewFileDialog> {
public:

    ~ViewFileDialog() override;

    // The window of the current show; null while the viewer is closed.
    HWND dialogWindow = nullptr;
    // The text, the page on screen and the metrics of font and window.
    PageLayout page;
    // Full device path of the file: its directory, "\" and its name.
    std::wstring filePath;
    HistoryRecord history;
    HFONT textFont = nullptr;
    HFONT statusFont = nullptr;
    StatusGeometry status;
    int progressRightX = kTextMargin;
    int32_t totalBlocks = 0;
    int32_t currentBlock = 0;
    int32_t totalDigits = 1;
    // The selection anchor .. end (either order), -1 for none; the pending
    // copy copyStart .. copyEnd, copyStart -1 for none.
    int32_t selAnchor = -1;
    int32_t selEnd = -1;
    int32_t copyStart = -1;
    int32_t copyEnd = -1;
    bool blackScreen = false;
    bool selectionEnabled = false;
    bool rememberPosition = false;
    HMENU selectionMenu = nullptr;
    HMENU viewerMenu = nullptr;
    // Where the last search matched.
    int32_t findPos = 0;

    // Page turns, as the keys and the viewer menu make them.
    void nextPage();
    void previousPage();

    // Draws the page and the status strip into a drawing context whose
    // area to draw holds the window's background.
    void paint(HDC dc);
    // Redraws the characters from .. to of the page in normal or selected colours.
    void repaintRange(int32_t from, int32_t to, bool selected);
    // The same for several ranges in turn, in one drawing context.
    void repaintRanges(const std::vector<CharRange>& ranges);

    // The selection, clipboard and search commands.
    void onPenDown(int x, int y);
    void onPenMove(int x, int y);
    // One pen position of a drag: the selection follows it, redrawing only what changed.
    void trackPenAt(int x, int y);
    void onPenUp(int x, int y);
    void copySelection();
    void placePendingCopy();
    void find();
    // Finds from findPos on with the stored text and box, or with the given ones.
    bool findInViewer(bool backward);
    bool findInViewer(bool backward, const std::wstring& pattern, bool matchCase);
    void setFindButtons(bool enabled);

protected:
    INT_PTR dispatch(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend void openViewer(HWND parent, const std::wstring& path);
    friend void openViewerAt(HWND parent, const std::wstring& path, int first, int last);
    friend void openViewerAt(HWND parent, const std::wstring& path, int first, int last, int codePage);
    // Runs this viewer owned by parent; returns when it has closed.
    void show(HWND parent);

    void onInitDialog(HWND dialog);
    void onCommand(WPARAM wParam);
    void closeViewer();
    void loadText();
    // loadText in two halves: the checks, the look-up and the start of the
    // decoding, which may go on while the window is made; then the wait for
    // the text and the messages of any failure.
    void startLoading(bool inBackground);
    void finishLoading();
    void freeText();
    void updateStatusAreas();
    void createStatusFont();
    // The text's font from the stored face and size, or from the given ones.
    void createTextFont();
    void createTextFont(const std::wstring& face, int storedSize);
    void applyFontMetrics();
    void updateProgress();
    void changedArea(const RECT& area);
    bool drawsAtOnce() const;
    void drawChangedAreas();
    void reloadAfterTools(const ToolsChoice& choice);
    // The code page Tools offers first: the one the text is decoded in.
    int shownCodePage() const;
    void clearSelection();
    // The window's background, as the dialog erases it.
    HBRUSH backgroundBrush() const;
    void setTextColours(HDC dc, bool selected) const;
    void drawPieces(HDC dc, const std::vector<TextPiece>& pieces);
    // What a piece draws: the units shown for its characters and their advances.
    void pieceUnits(const TextPiece& piece, std::vector<INT>& advances, std::vector<wchar_t>& shown);
    bool drawInOneRun(HDC dc, const std::vector<TextPiece>& pieces);
    void onTap(int x);
    // The keys: the arrows and Page Up and Down turn pages, Home and End
    // show the first page and the page of the last character.
    void onKey(WPARAM key);
    // Lays out the page that holds the character at position.
    void showPageAt(int32_t position);
    bool inTapStrip(int x, int y) const;

    void pageTurnStarting() override;
    void pageFinished() override;
    void pageTurnEnded() override;

    // The code page the caller had the file decoded in, for the first load
    // of a show; -1: the remembered one, else "Code_Page".
    int givenCodePage = -1;
    std::unique_ptr<wchar_t[]> text;
    // Decodes into text between startLoading and finishLoading.
    BackgroundDecode decoding;
    // Why startLoading gave up: the file could not be opened (the system's
    // reason kept) or its text could not have memory.
    enum class LoadFailure { none, notOpened, noMemory };
    LoadFailure loadFailure = LoadFailure::none;
    DWORD loadFailureReason = 0;
    TextFontWidths widths;
    // The history record belongs to the file shown (it was found and read);
    // without it nothing is written to the history.
    bool historyLoaded = false;
    // Writes the record's changes as the pages turn.
    HistoryWriter historyWriter;
    // The turn under way goes back a page; it shows the wait cursor.
    bool turningBackward = false;
    bool turnWaitCursor = false;
    // The text could not be had: the viewer closes as soon as it is made.
    bool closeAtOnce = false;
    // The stylus is down and drags the selection; where it went down, and
    // whether it has moved from there since.
    bool tracking = false;
    POINT penDownAt = {};
    bool penMoved = false;
    // A page turn of the keys, the menu, a tap or a find is drawn as it ends
    // rather than on the next WM_PAINT; the areas it changed wait here.
    bool turning = false;
    std::vector<RECT> changedAreas;
    // The viewer is the active window, as its activation messages said
    // last (asking the platform costs a round trip to the window server).
    bool active = false;
    // Some area the viewer left to WM_PAINT may not be painted yet.
    bool leftToPaint = false;
    // The page's lines as one call of the text output, kept for its room.
    TextRun pageRun;
    std::vector<INT> runAdvances;
    std::vector<wchar_t> runUnits;
};

// Shows the file in the viewer, owned by parent, at its remembered page and
// code page, remembering the page as it turns. Returns when the viewer closes.
void openViewer(HWND parent, const std::wstring& path);
// Shows the file with the characters first .. last selected (a text search's
// match), starting there; nothing of the history changes.
void openViewerAt(HWND parent, const std::wstring& path, int first, int last);
// The same with the text decoded in codePage, as the caller decoded it to
// find the range (-1: as openViewer does); the Tools dialog may change it.
void openViewerAt(HWND parent, const std::wstring& path, int first, int last, int codePage);
