// The viewer window: opening, loading, paging, painting, Tools and closing.
#include "viewer/view_file_dialog.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>
#include <new>

#include "common/app_state.h"
#include "common/messages.h"
#include "common/settings_names.h"
#include "common/settings_store.h"
#include "common/typed_settings.h"
#include "fileops/file_tree.h"
#include "pocketpc/device_files.h"
#include "pocketpc/pocketpc_shell.h"
#include "resources/resource_ids.h"
#include "viewer/find_text_dialog.h"
#include "viewer/page_turn_rules.h"
#include "text/text_decoder.h"
#include "text/unicode_decoding.h"
#include "viewer/tools_dialog.h"
#include "viewer/tools_rules.h"

namespace {

constexpr pocketpc::ScaledPixels kStatusFontHeight{11};
constexpr BYTE kClearTypeQuality = 5;
// One character less than lfFaceName holds, so that createTextFont has room for the terminating
// null.
constexpr int kFaceNameChars = LF_FACESIZE - 1;

// The bare name at the end of a device path.
std::wstring bareName(const std::wstring& path)
{
    // A path without a backslash is returned whole; one that ends in a backslash gives an empty
    // name.
    const size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Both viewer fonts start from this description, so a field they don't set keeps the system font's
// value.
LOGFONTW systemFontDescription()
{
    LOGFONTW description = {};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(description), &description);
    return description;
}

// Takes over the replacement and deletes the font held before; a null replacement only frees. The
// old font must not be selected into a drawing context or held by the measurer when this runs.
void replaceFont(HFONT& font, HFONT replacement)
{
    if (font)
        DeleteObject(font);
    font = replacement;
}

HMENU makeSelectionMenu()
{
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kCommandCopy, L"Copy");
    return menu;
}

HMENU makeViewerMenu()
{
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kCommandNextPage, L"Next Page");
    AppendMenuW(menu, MF_STRING, kCommandPreviousPage, L"Previous Page");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kCommandTools, L"Tools");
    AppendMenuW(menu, MF_STRING, kCommandClose, L"Close");
    AppendMenuW(menu, MF_STRING, kCommandCloseMenu, L"Close Menu");
    return menu;
}

// The strip's track: light on the white screen, dark on the black one, so
// that the part read (black or white) stands out from it.
COLORREF trackColour(bool blackScreen)
{
    return blackScreen ? RGB(96, 96, 96) : RGB(192, 192, 192);
}

// Nulling the handle lets closeViewer, onInitDialog and the destructor each call this without
// destroying a menu twice.
void destroyMenu(HMENU& menu)
{
    if (menu)
        DestroyMenu(menu);
    menu = nullptr;
}

} // namespace

ViewFileDialog::~ViewFileDialog()
{
    replaceFont(textFont, nullptr);
    replaceFont(statusFont, nullptr);
    destroyMenu(selectionMenu);
    destroyMenu(viewerMenu);
}

void openViewer(HWND parent, const std::wstring& path)
{
    ViewFileDialog viewer;
    viewer.rememberPosition = true;
    viewer.givenCodePage = -1;
    viewer.filePath = path;
    viewer.selAnchor = viewer.selEnd = -1;
    viewer.show(parent);
}

void openViewerAt(HWND parent, const std::wstring& path, int first, int last)
{
    openViewerAt(parent, path, first, last, -1);
}

void openViewerAt(HWND parent, const std::wstring& path, int first, int last, int codePage)
{
    ViewFileDialog viewer;
    viewer.rememberPosition = false;
    viewer.givenCodePage = codePage;
    viewer.filePath = path;
    viewer.selAnchor = first;
    viewer.selEnd = last;
    viewer.show(parent);
}

void ViewFileDialog::show(HWND parent)
{
    // The file is read and decoded while the window is made; the dialog's
    // initialisation waits for it where it used to load the text.
    startLoading(true);
    runShown(*this, parent);
    freeText();
}

void ViewFileDialog::onInitDialog(HWND dialog)
{
    dialogWindow = dialog;
    takesTextEntry = false;
    mainControl = dialog;
    tracking = false;
    closeAtOnce = false;
    active = false;
    leftToPaint = false;
    initDialog(dialog, kMenuBarViewer);
    widths.setFont(dialog, nullptr);
    finishLoading();
    if (closeAtOnce)
        return;  // the dialog procedure closes the viewer before it is seen
    blackScreen = TypedSettings::readFlag(settings::kBlackScreen);
    selectionEnabled = TypedSettings::readFlag(settings::kEnableSelection);
    copyStart = copyEnd = -1;
    findPos = 0;
    progressRightX = kTextMargin;
    currentBlock = 0;
    if (selAnchor != -1) {
        // A range found in another decoding of the file may not fit this text.
        if (fitRange(selAnchor, selEnd, page.textLength)) {
            setFindButtons(true);
            page.pagePos = findPos = selAnchor;
        } else {
            selAnchor = selEnd = -1;
        }
    }
    createStatusFont();
    updateStatusAreas();
    destroyMenu(selectionMenu);
    destroyMenu(viewerMenu);
    selectionMenu = makeSelectionMenu();
    viewerMenu = makeViewerMenu();
    createTextFont();
    setFrameTitle(history.name);
}

void ViewFileDialog::freeText()
{
    // A decoding under way writes into the text: it ends first.
    decoding.finish();
    text.reset();
    page.text = nullptr;
    page.textLength = 0;
}

void ViewFileDialog::loadText()
{
    startLoading(false);
    finishLoading();
}

void ViewFileDialog::startLoading(bool inBackground)
{
    beginWaitCursor();
    freeText();
    loadFailure = LoadFailure::none;
    historyLoaded = false;
    history = HistoryRecord();
    history.name = bareName(filePath);
    FindRecord found = {};
    if (!findObject(filePath, found) || isDirectoryRecord(found)) {
        // Gone (or never a file): an empty page, and no record of it.
        page.pagePos = 0;
        return;
    }
    // Opened before anything is looked up or stored: a file that can't be
    // read (another program holds it without sharing, no access) is not
    // shown, and neither its history record nor the default code page
    // changes, as an empty page would have them.
    std::unique_ptr<FILE, int (*)(FILE*)> file(openTextFile(toSystemPath(filePath).c_str()), fclose);
    if (!file) {
        loadFailureReason = GetLastError();
        loadFailure = LoadFailure::notOpened;
        return;
    }
    const int capacity = textCapacity(found.nFileSizeHigh, found.nFileSizeLow);
    if (capacity > 0)
        text.reset(new (std::nothrow) wchar_t[static_cast<size_t>(capacity)]);
    if (!text) {
        loadFailure = LoadFailure::noMemory;
        return;
    }
    const bool stored = findHistoryRecord(findRecordName(found), history);
    historyWriter.slotHolds(history, stored);
    historyLoaded = true;
    if (givenCodePage != -1)
        history.codePage = givenCodePage;
    // A file with a byte order mark and no record opens in the mark's
    // encoding. The mark speaks for its own file only: decoding in it does
    // not make it the default for the next file.
    const int marked = fileMarkCodePage(file.get());
    history.codePage = chosenCodePage(history.codePage, marked,
                                      static_cast<int>(TypedSettings::readDword(settings::kCodePage)));
    if (marked == -1 || history.codePage != marked)
        SettingsStore::writeDword(settings::kCodePage, history.codePage);
    decoding.start(file.release(), history.codePage, capacity, text.get(), inBackground);
}

void ViewFileDialog::finishLoading()
{
    if (loadFailure == LoadFailure::notOpened) {
        endWaitCursor();
        SetLastError(loadFailureReason);
        showLastError(dialogWindow);
        closeAtOnce = true;
        return;
    }
    if (loadFailure == LoadFailure::noMemory) {
        endWaitCursor();
        showNotEnoughMemory(dialogWindow);
        closeAtOnce = true;
        return;
    }
    if (!decoding.started()) {
        // The file is gone: an empty page.
        endWaitCursor();
        return;
    }
    const int length = decoding.finish();
    if (length < 0) {
        // The viewer closes with an empty page: its first layout must not
        // overwrite the file's remembered position with 0.
        historyLoaded = false;
        freeText();
        endWaitCursor();
        showNotEnoughMemory(dialogWindow);
        closeAtOnce = true;
        return;
    }
    page.text = text.get();
    page.textLength = length;
    // The decoded text can be shorter than the file (folded line ends, a
    // multi-byte code page): a position past its end starts at the top.
    page.pagePos = startPosition(history.position, length);
    endWaitCursor();
}

// A width of 0 lets Windows pick the character width that suits the new height, instead of keeping
// the system font's width.
void ViewFileDialog::createStatusFont()
{
    LOGFONTW description = systemFontDescription();
    description.lfHeight = kStatusFontHeight;
    description.lfWidth = 0;
    description.lfQuality = kClearTypeQuality;
    replaceFont(statusFont, CreateFontIndirectW(&description));
}

// Measures the room for the "current/total" number. With 125 blocks, totalPart is the width of
// "125" plus "/", and reserved is three times the width of "0", enough for a current block of up
// to three digits where digits are equally wide. Without a drawing context both stay 0.
void ViewFileDialog::updateStatusAreas()
{
    totalBlocks = page.totalBlocks();
    totalDigits = decimalDigits(totalBlocks);
    int totalPart = 0, reserved = 0;
    if (HDC dc = GetDC(dialogWindow)) {
        HGDIOBJ previous = SelectObject(dc, statusFont ? statusFont : GetStockObject(SYSTEM_FONT));
        wchar_t number[16];
        const int length = swprintf(number, 16, L"%d", totalBlocks);
        SIZE extent = {};
        GetTextExtentPoint32W(dc, number, length, &extent);
        INT slash = 0, zero = 0;
        GetCharWidth32W(dc, L'/', L'/', &slash);
        GetCharWidth32W(dc, L'0', L'0', &zero);
        totalPart = extent.cx + slash;
        reserved = totalDigits * zero;
        SelectObject(dc, previous);
        ReleaseDC(dialogWindow, dc);
    }
    status = statusGeometry(clientWidth, clientHeight, totalPart, reserved);
}

void ViewFileDialog::createTextFont()
{
    createTextFont(TypedSettings::readText(settings::kFontName, settings::kFontNameBound),
                   static_cast<int>(TypedSettings::readDword(settings::kFontSize)));
}

void ViewFileDialog::createTextFont(const std::wstring& face, int storedSize)
{
    LOGFONTW description = systemFontDescription();
    if (!face.empty()) {
        wcsncpy(description.lfFaceName, face.c_str(), kFaceNameChars);
        description.lfFaceName[kFaceNameChars] = L'\0';
    }
    // Held to the sizes Tools shows and offers.
    const int size = viewerFontSize(storedSize);
    if (size > 0) {
        description.lfHeight = pocketpc::scaled(size);
        description.lfWidth = 0;
    }
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = 0;
    description.lfOutPrecision = 0;
    description.lfClipPrecision = 0;
    description.lfQuality = kClearTypeQuality;
    description.lfPitchAndFamily = 0;
    HFONT font = CreateFontIndirectW(&description);
    // The measurer lets go of the old font before it is deleted.
    widths.setFont(dialogWindow, font);
    replaceFont(textFont, font);
    applyFontMetrics();
}

// The leading :: reaches the free function, which this member's name would otherwise hide. The
// dialog passes itself as the PageListener that is told about the layout.
void ViewFileDialog::applyFontMetrics()
{
    ::applyFontMetrics(page, dialogWindow, textFont, clientWidth, clientHeight, widths, *this);
}

void ViewFileDialog::pageTurnStarting()
{
    // A quick turn is over before a wait cursor could be seen, and setting
    // the cursor twice costs about as much as the turn.
    turnWaitCursor = !turnIsQuick(page, turningBackward);
    if (turnWaitCursor)
        beginWaitCursor();
}

void ViewFileDialog::pageFinished()
{
    // Saved at every turn, so a crash keeps the page; only what changed is written.
    if (rememberPosition && historyLoaded) {
        history.position = page.pagePos;
        historyWriter.save(history);
    }
    updateProgress();
    changedArea(RECT{page.textRect.left, page.textRect.top, page.textRect.right, page.textRect.bottom});
}

void ViewFileDialog::pageTurnEnded()
{
    if (turnWaitCursor)
        endWaitCursor();
    turnWaitCursor = false;
    if (!changedAreas.empty())
        drawChangedAreas();
}

// A changed area is drawn when the turn ends, or left to WM_PAINT.
void ViewFileDialog::changedArea(const RECT& area)
{
    if (turning) {
        changedAreas.push_back(area);
    } else {
        InvalidateRect(dialogWindow, &area, TRUE);
        leftToPaint = true;
    }
}

// Drawing at once is only safe where the viewer is on top and on the screen;
// anywhere else (hidden, minimised, another window in front) WM_PAINT draws
// the areas when they can be seen.
bool ViewFileDialog::drawsAtOnce() const
{
    return dialogWindow && active && IsWindowVisible(dialogWindow) && !IsIconic(dialogWindow);
}

// Erases and draws the changed areas just as WM_PAINT would (the dialog's
// own erase, then the same paint code, clipped to them) and takes them out of
// the update region, so the turn costs no paint message.
void ViewFileDialog::drawChangedAreas()
{
    HRGN areas = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& area : changedAreas) {
        HRGN piece = CreateRectRgnIndirect(&area);
        CombineRgn(areas, areas, piece, RGN_OR);
        DeleteObject(piece);
    }
    changedAreas.clear();
    HDC dc = drawsAtOnce() ? GetDCEx(dialogWindow, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_CLIPCHILDREN) : nullptr;
    if (!dc) {
        InvalidateRgn(dialogWindow, areas, TRUE);
        leftToPaint = true;
        DeleteObject(areas);
        return;
    }
    SelectClipRgn(dc, areas);
    FillRgn(dc, areas, backgroundBrush());
    paint(dc);
    ReleaseDC(dialogWindow, dc);
    // Nothing else invalidates the areas with what a paint would change:
    // only where the viewer left an area to WM_PAINT is there one to take
    // out (a round trip to the window server that a turn saves otherwise).
    if (leftToPaint)
        ValidateRgn(dialogWindow, areas);
    DeleteObject(areas);
}

void ViewFileDialog::updateProgress()
{
    // The page's last character, its hidden LF too: a tap that jumps to that
    // LF shows this page, so the line reaches the tapped pixel, and the last
    // page of a text that ends in an LF fills the strip.
    const int32_t last = page.pageLines.empty() ? 0 : page.pageLines.back().end() - 1;
    const int right = progressRight(last, page.textLength, status.tapRect);
    if (right != progressRightX) {
        const RECT strip = {std::min(right, progressRightX), status.progressTop, std::max(right, progressRightX) + 1,
                            status.progressBottom + 1};
        progressRightX = right;
        changedArea(strip);
    }
    const int32_t block = page.currentBlock();
    if (block != currentBlock) {
        currentBlock = block;
        changedArea(RECT{status.statusRect.left, status.statusRect.top, status.statusRect.right,
                         status.statusRect.bottom});
    }
}

void ViewFileDialog::nextPage()
{
    // Must stay set for the whole layout call: the listener methods run inside it, collecting
    // areas in pageFinished and drawing them in pageTurnEnded.
    turning = true;
    page.layoutForward(widths.cache(), *this);
    turning = false;
}

void ViewFileDialog::previousPage()
{
    turning = true;
    turningBackward = true;
    page.layoutBackward(widths.cache(), *this);
    turningBackward = false;
    turning = false;
}

// Returns a stock brush, which callers must not delete. WM_CTLCOLORDLG and drawChangedAreas both
// use it, so both ways of erasing give the same colour.
HBRUSH ViewFileDialog::backgroundBrush() const
{
    return static_cast<HBRUSH>(GetStockObject(blackScreen ? BLACK_BRUSH : WHITE_BRUSH));
}

void ViewFileDialog::setTextColours(HDC dc, bool selected) const
{
    COLORREF background = blackScreen ? RGB(0, 0, 0) : RGB(255, 255, 255);
    COLORREF foreground = blackScreen ? RGB(255, 255, 255) : RGB(0, 0, 0);
    if (selected) {
        // On a black screen the two highlight colours change places, so selected text is inverted
        // there too.
        background = GetSysColor(blackScreen ? COLOR_HIGHLIGHTTEXT : COLOR_HIGHLIGHT);
        foreground = GetSysColor(blackScreen ? COLOR_HIGHLIGHT : COLOR_HIGHLIGHTTEXT);
    }
    // Opaque text paints its own background, which lets repaintRanges switch characters between
    // normal and selected without erasing first.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, background);
    SetTextColor(dc, foreground);
}

void ViewFileDialog::pieceUnits(const TextPiece& piece, std::vector<INT>& advances, std::vector<wchar_t>& shown)
{
    // Each character at the advance the layout measured, so what is drawn is
    // where the pen finds it.
    // A tab is blank up to its stop, a control character its stand-in.
    CharWidthCache& cache = widths.cache();
    const int count = piece.last - piece.first + 1;
    advances.resize(static_cast<size_t>(count));
    shown.resize(static_cast<size_t>(count));
    int x = piece.x;
    for (int i = 0; i < count; ++i) {
        const int32_t index = piece.first + i;
        const int advance = page.advanceAt(index, x - kTextMargin, cache);
        advances[static_cast<size_t>(i)] = advance;
        const wchar_t ch = page.text[index];
        shown[static_cast<size_t>(i)] = ch == kTabUnit ? L' ' : widths.shownAs(ch);
        x += advance;
    }
}

void ViewFileDialog::drawPieces(HDC dc, const std::vector<TextPiece>& pieces)
{
    std::vector<INT> advances;
    std::vector<wchar_t> shown;
    for (const TextPiece& piece : pieces) {
        pieceUnits(piece, advances, shown);
        setTextColours(dc, piece.selected);
        ExtTextOutW(dc, piece.x, piece.y, 0, nullptr, shown.data(), static_cast<UINT>(shown.size()), advances.data());
    }
    widths.cache().measuringDone();
}

// Draws the pieces of a page without selection in one call of the text
// output, where that draws exactly what a call per piece draws: each call
// of those fills its line's cell with the background before the glyphs,
// which on the erased page changes nothing as long as no glyph of a line
// above reaches down into the cell, and a call of units that are drawn as
// themselves puts every glyph at its own origin, as the call of its line
// would. Elsewhere it draws nothing and returns false. Each call of the
// text output costs a few microseconds beside its glyphs; the page saves
// that on every line but one.
bool ViewFileDialog::drawInOneRun(HDC dc, const std::vector<TextPiece>& pieces)
{
    if (pieces.size() < 2)
        return false;
    pageRun.clear();
    for (size_t p = 0; p < pieces.size(); ++p) {
        const TextPiece& piece = pieces[p];
        if (piece.selected)
            return false;
        pieceUnits(piece, runAdvances, runUnits);
        const bool lineBelow = p + 1 < pieces.size();
        for (const wchar_t unit : runUnits) {
            if (!drawnAsItself(unit) || (lineBelow && !widths.endsAboveNextLine(unit, page.lineSpacing)))
                return false;
        }
        pageRun.add(piece.x, piece.y, runUnits.data(), runAdvances.data(), static_cast<int>(runUnits.size()));
    }
    setTextColours(dc, false);
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutW(dc, pageRun.x(), pageRun.y(), ETO_PDY, nullptr, pageRun.units(), static_cast<UINT>(pageRun.size()),
                pageRun.moves());
    SetBkMode(dc, OPAQUE);
    return true;
}

void ViewFileDialog::paint(HDC dc)
{
    if (!page.pageLines.empty() && textFont) {
        HGDIOBJ previous = SelectObject(dc, textFont);
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        const std::vector<TextPiece> pieces = pagePieces(page, widths.cache(), selAnchor, selEnd);
        if (!drawInOneRun(dc, pieces))
            drawPieces(dc, pieces);
        widths.cache().measuringDone();
        SelectObject(dc, previous);
    }
    // A page turn that moved neither the strip nor the number clips them
    // away: nothing of the status would reach the screen.
    const RECT statusArea = {0, std::min(status.progressTop, clientHeight - kStatusHeight), clientWidth, clientHeight};
    if (!RectVisible(dc, &statusArea))
        return;
    HGDIOBJ previousFont = SelectObject(dc, statusFont ? statusFont : GetStockObject(SYSTEM_FONT));
    // The whole track first, so that the strip shows where it is before
    // much has been read; the part read so far over it.
    HGDIOBJ previousPen = SelectObject(dc, GetStockObject(DC_PEN));
    const COLORREF previousPenColour = SetDCPenColor(dc, trackColour(blackScreen));
    const POINT trackUpper[2] = {{status.progressLeft, status.progressTop}, {status.tapRect.right, status.progressTop}};
    const POINT trackLower[2] = {{status.progressLeft, status.progressBottom},
                                 {status.tapRect.right, status.progressBottom}};
    Polyline(dc, trackUpper, 2);
    Polyline(dc, trackLower, 2);
    SetDCPenColor(dc, previousPenColour);
    SelectObject(dc, GetStockObject(blackScreen ? WHITE_PEN : BLACK_PEN));
    const POINT upper[2] = {{status.progressLeft, status.progressTop}, {progressRightX, status.progressTop}};
    const POINT lower[2] = {{status.progressLeft, status.progressBottom}, {progressRightX, status.progressBottom}};
    Polyline(dc, upper, 2);
    Polyline(dc, lower, 2);
    setTextColours(dc, false);
    wchar_t numbers[32];
    const int length = swprintf(numbers, 32, L"%d/%d", currentBlock, totalBlocks);
    SetTextAlign(dc, TA_RIGHT | TA_TOP);
    ExtTextOutW(dc, clientWidth, clientHeight - kStatusHeight, 0, nullptr, numbers, static_cast<UINT>(length),
                nullptr);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SelectObject(dc, previousPen);
    SelectObject(dc, previousFont);
}

void ViewFileDialog::repaintRange(int32_t from, int32_t to, bool selected)
{
    repaintRanges({CharRange{from, to, selected}});
}

// Draws straight to the window without waiting for WM_PAINT. With no window, font or laid-out
// lines it does nothing, which callers rely on while the page is empty.
void ViewFileDialog::repaintRanges(const std::vector<CharRange>& ranges)
{
    if (ranges.empty() || !dialogWindow || !textFont || page.pageLines.empty())
        return;
    HDC dc = GetDC(dialogWindow);
    if (!dc)
        return;
    HGDIOBJ previous = SelectObject(dc, textFont);
    for (const CharRange& range : ranges)
        drawPieces(dc, rangePieces(page, widths.cache(), range.first, range.last, range.selected));
    SelectObject(dc, previous);
    ReleaseDC(dialogWindow, dc);
}

void ViewFileDialog::clearSelection()
{
    // Redrawn before the fields are reset, since the range is taken from them. A drag can run
    // backwards, so the ends are put in order first.
    if (selAnchor != -1)
        repaintRange(std::min(selAnchor, selEnd), std::max(selAnchor, selEnd), false);
    selAnchor = selEnd = -1;
}

int ViewFileDialog::shownCodePage() const
{
    // The code page of the text on screen; with no file read, the default.
    return historyLoaded ? history.codePage : static_cast<int>(TypedSettings::readDword(settings::kCodePage));
}

void ViewFileDialog::reloadAfterTools(const ToolsChoice& choice)
{
    // The page chosen in Tools from now on.
    givenCodePage = choice.codePage;
    if (historyLoaded) {
        history.codePage = choice.codePage;
        historyWriter.save(history);
    }
    const int32_t kept = page.pagePos;
    page.pageLines.clear();
    loadText();
    if (closeAtOnce) {
        closeViewer();
        return;
    }
    if (kept < page.textLength)
        page.pagePos = kept;
    if (findPos >= page.textLength)
        findPos = 0;
    // Both were drawn with the pen, in either direction.
    if (selAnchor != -1 && !fitSelection(selAnchor, selEnd, page.textLength))
        selAnchor = selEnd = -1;
    if (copyStart != -1 && !fitSelection(copyStart, copyEnd, page.textLength))
        copyStart = copyEnd = -1;
    blackScreen = choice.blackScreen;
    selectionEnabled = choice.enableSelection;
    if (!selectionEnabled)
        clearSelection();
    updateStatusAreas();
    createTextFont(choice.fontName, choice.fontSize);
    // The colours may have changed: the background of the whole window too.
    InvalidateRect(dialogWindow, nullptr, TRUE);
    leftToPaint = true;
}

// The left and top edges belong to the strip, the right and bottom ones don't, as in a RECT.
bool ViewFileDialog::inTapStrip(int x, int y) const
{
    const PageRect& strip = status.tapRect;
    return x >= strip.left && x < strip.right && y >= strip.top && y < strip.bottom;
}

void ViewFileDialog::showPageAt(int32_t position)
{
    page.pagePos = position;
    page.pageLines.clear();
    nextPage();
}

void ViewFileDialog::onKey(WPARAM key)
{
    switch (key) {
    case VK_LEFT: case VK_UP: case VK_PRIOR:
        previousPage();
        break;
    case VK_RIGHT: case VK_DOWN: case VK_NEXT:
        nextPage();
        break;
    case VK_HOME:
        showPageAt(0);
        break;
    case VK_END:
        // The page holding the last character, as a tap on the strip's end shows.
        if (page.textLength > 0)
            showPageAt(page.textLength - 1);
        break;
    default:
        break;
    }
}

void ViewFileDialog::onTap(int x)
{
    const int32_t position = tapPosition(x, page.textLength, status.tapRect);
    if (position < 0)
        return;
    showPageAt(position);
}

void ViewFileDialog::closeViewer()
{
    if (!dialogWindow)
        return;
    HWND dialog = dialogWindow;
    // Closing deactivates the viewer: a pending copy goes to the clipboard
    // while its text is still here.
    placePendingCopy();
    EndDialog(dialog, 0);
    FindTextDialog::closeIfOpen();
    ToolsDialog::closeIfOpen();
    if (menuBar) {
        DestroyWindow(menuBar);
        menuBar = nullptr;
    }
    tracking = false;
    if (GetCapture() == dialog)
        ReleaseCapture();
    freeText();
    historyWriter.close();
    page.pageLines.clear();
    destroyMenu(selectionMenu);
    destroyMenu(viewerMenu);
    widths.setFont(nullptr, nullptr);
    replaceFont(textFont, nullptr);
    replaceFont(statusFont, nullptr);
    mainControl = nullptr;
    dialogWindow = nullptr;
    active = false;
}

void ViewFileDialog::onCommand(WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        if (HIWORD(wParam) == 0)
            TrackPopupMenuEx(viewerMenu, TPM_LEFTALIGN | TPM_TOPALIGN, 0, pocketpc::menuBarHeight(), dialogWindow,
                             nullptr);
        else
            closeViewer();
        break;
    case kCommandFind:
        find();
        break;
    case kCommandFindNext:
        findInViewer(false);
        break;
    case kCommandFindPrevious:
        findInViewer(true);
        break;
    case kCommandTools:
        if (const std::optional<ToolsChoice> choice = ToolsDialog::show(dialogWindow, shownCodePage()))
            if (dialogWindow)
                reloadAfterTools(*choice);
        break;
    case kCommandCopy:
        copySelection();
        break;
    case kCommandClose:
        closeViewer();
        break;
    case kCommandNextPage:
        nextPage();
        break;
    case kCommandPreviousPage:
        previousPage();
        break;
    default:
        break;
    }
}

INT_PTR ViewFileDialog::dispatch(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        onInitDialog(dialog);
        if (closeAtOnce)
            closeViewer();
        else
            SetFocus(dialog);
        return FALSE;
    case WM_GETDLGCODE:
        // The arrow keys turn pages instead of moving between controls.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, DLGC_WANTARROWS);
        return TRUE;
    case WM_KEYDOWN:
        onKey(wParam);
        return TRUE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(backgroundBrush());
    case WM_PAINT: {
        PAINTSTRUCT painting;
        HDC dc = BeginPaint(dialog, &painting);
        leftToPaint = false;
        // The dialog has erased what it paints; whatever asked for the paint
        // without an erase, the page is drawn on its background.
        if (dc) {
            FillRect(dc, &painting.rcPaint, backgroundBrush());
            paint(dc);
        }
        EndPaint(dialog, &painting);
        return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // the dialog class makes a quick second tap a double click
        onPenDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return TRUE;
    case WM_MOUSEMOVE:
        onPenMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return TRUE;
    case WM_LBUTTONUP:
        onPenUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return TRUE;
    case WM_CAPTURECHANGED:
        tracking = false;
        return TRUE;
    case WM_ACTIVATE:
        active = LOWORD(wParam) != WA_INACTIVE;
        if (!active)
            placePendingCopy();
        return commonMessage(dialog, message, wParam, lParam, nullptr);
    case WM_ENABLE:
        if (wParam)
            setFrameTitle(history.name);
        return TRUE;
    case WM_SETTINGCHANGE:
        if (wParam == SETTINGCHANGE_RESET && dialogWindow) {
            layout(dialog);
            createStatusFont();
            updateStatusAreas();
            applyFontMetrics();
            InvalidateRect(dialog, nullptr, TRUE);
            leftToPaint = true;
        }
        return TRUE;
    case WM_COMMAND:
        onCommand(wParam);
        return TRUE;
    case WM_CLOSE:
        closeViewer();
        return FALSE;
    default:
        return FALSE;
    }
}
