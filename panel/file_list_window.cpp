// The list window: construction, serving rows, refresh, selection, status line,
// caption, layout and column widths; the list view's subclass procedure with
// its popup menus, double tap and commands.
#include "panel/file_list_window.h"

#include "common/app_state.h"
#include "common/messages.h"
#include "common/settings_rules.h"
#include "common/settings_key.h"
#include "common/settings_names.h"
#include "common/settings_store.h"
#include "common/window_properties.h"
#include "dialogs/controls.h"
#include "dialogs/owner_data_selection.h"
#include "panel/entry_rules.h"
#include "panel/shell_icons.h"
#include "panel/status_line.h"
#include "pocketpc/pocketpc_shell.h"
#include "pocketpc/screen_scale_rules.h"
#include "resources/resource_ids.h"

#include <algorithm>

namespace {

const struct {
    const wchar_t* header;
    int defaultUnits;  // of frame width / 14
} kColumns[kColumnCount] = {
    {L"Name", 9}, {L"Ext", 2}, {L"Size", 3}, {L"Date", 4}, {L"Attr", 2},
};

std::wstring columnWidthName(int column)
{
    return SettingsStore::indexedName(settings::kColumnWidth, column);
}

} // namespace

FileListWindow::FileListWindow(HWND frame, ListCommandSink* sink) : sink_(sink)
{
    instanceHandle = appState.instanceHandle;
    RECT frameRect = {};
    GetWindowRect(frame, &frameRect);
    const int width = frameRect.right - frameRect.left;
    const int height = frameRect.bottom - frameRect.top;

    container = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, frame, nullptr,
                                instanceHandle, nullptr);
    SetPropW(container, kInstanceProperty, this);
    SetWindowLongPtrW(container, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(containerProc));

    statusBar = CreateStatusWindowW(WS_CHILD | WS_VISIBLE | CCS_BOTTOM, L"", container, 0);
    RECT statusRect = {};
    GetWindowRect(statusBar, &statusRect);
    const int statusHeight = statusRect.bottom - statusRect.top;

    listView = CreateWindowExW(0, WC_LISTVIEWW, L"",
                               WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS
                                   | LVS_NOLABELWRAP | LVS_OWNERDATA,
                               0, 0, width, height - statusHeight, container, nullptr, instanceHandle, nullptr);
    SendMessageW(listView, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    SendMessageW(listView, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(GetSysColor(COLOR_HIGHLIGHTTEXT)));

    SetPropW(listView, kOriginalProcProperty,
             reinterpret_cast<HANDLE>(GetWindowLongPtrW(listView, GWLP_WNDPROC)));
    SetWindowLongPtrW(listView, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listViewProc));
    SetPropW(listView, kInstanceProperty, this);

    createColumns(width);
    SendMessageW(listView, LVM_SETIMAGELIST, LVSIL_SMALL,
                 reinterpret_cast<LPARAM>(ShellIcons::instance().smallImageList()));
    menus = buildPopupMenus();
    model.loadSettings();
    refresh();
    appState.fileList = this;
}

FileListWindow::~FileListWindow()
{
    // The windows may outlive the object by a few messages while the frame is
    // destroyed: without the property their procedures no longer reach it.
    if (IsWindow(container))
        RemovePropW(container, kInstanceProperty);
    if (IsWindow(listView))
        RemovePropW(listView, kInstanceProperty);
    destroyPopupMenus(menus);
    if (appState.fileList == this)
        appState.fileList = nullptr;
}

void FileListWindow::createColumns(int frameWidth)
{
    const int unit = frameWidth / 14;
    // One open of the settings key for all five widths.
    const SettingsKey stored;
    for (int column = 0; column < kColumnCount; ++column) {
        const int width = stored.readDword(columnWidthName(column).c_str());
        LVCOLUMNW info = {};
        info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        info.fmt = LVCFMT_LEFT;
        // Stored in QVGA pixels, so that a width set on one screen fits another.
        info.cx = columnWidthFromStored(width > 0 ? pocketpc::scaled(width) : width,
                                        kColumns[column].defaultUnits * unit, frameWidth);
        info.pszText = const_cast<wchar_t*>(kColumns[column].header);
        info.iSubItem = column;
        SendMessageW(listView, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&info));
    }
}

void FileListWindow::saveColumnWidths()
{
    const SettingsKey stored;
    for (int column = 0; column < kColumnCount; ++column) {
        const int width = static_cast<int>(SendMessageW(listView, LVM_GETCOLUMNWIDTH, column, 0));
        stored.writeDword(columnWidthName(column).c_str(), pocketpc::unscaled(width));
    }
}

LRESULT CALLBACK FileListWindow::containerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
    if (message != WM_NOTIFY)
        return result;
    auto* self = static_cast<FileListWindow*>(GetPropW(window, kInstanceProperty));
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!self || !header || header->hwndFrom != self->listView)
        return result;
    switch (header->code) {
    case LVN_GETDISPINFOW:
        self->getDisplayInfo(reinterpret_cast<NMLVDISPINFOW*>(lParam)->item);
        break;
    case LVN_COLUMNCLICK:
        self->onColumnClick(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        self->saveColumnWidths();
        break;
    case LVN_ITEMCHANGED: {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uChanged & LVIF_STATE)
            && ((change->uOldState ^ change->uNewState) & (LVIS_SELECTED | LVIS_FOCUSED)))
            self->onSelectionNotice();
        break;
    }
    case LVN_ODSTATECHANGED:  // a range of owner-data rows, as Shift makes it
        self->onSelectionNotice();
        break;
    default:
        break;
    }
    return result;
}

// Serves one row to the owner-data list: pointers to the entry's own texts,
// made when it was built, so that drawing formats and allocates nothing.
void FileListWindow::getDisplayInfo(LVITEMW& item)
{
    FileEntry* entry = model.entryAt(item.iItem);
    if (!entry)
        return;
    if (item.mask & LVIF_TEXT)
        item.pszText = const_cast<wchar_t*>(model.columnText(item.iItem, item.iSubItem));
    if (item.mask & LVIF_IMAGE) {
        if (entry->iconIndex == kIconNotResolved)
            entry->iconIndex = ShellIcons::instance().iconFromPath(model.currentPath, *entry);
        item.iImage = entry->iconIndex;
    }
    if (item.mask & LVIF_STATE)
        item.state = 0;
}

void FileListWindow::onColumnClick(int column)
{
    if (column < 0 || column >= kColumnCount)
        return;
    beginWaitCursor();
    // The list view keeps its selection by row number: the chosen entries
    // are found again by name once the sort has moved them.
    const ChosenEntries chosen = chosenEntries();
    model.sortByColumn(column);
    order_ = orderAfterSort(model, column);
    updateItemCount();
    reselect(chosen);
    endWaitCursor();
}

void FileListWindow::updateItemCount()
{
    // A new count is no choice of the user's: what it does to the list view's
    // selection is not taken into the model (after a column sort the model
    // keeps describing the entry it had until the selection changes).
    typeToFind_.rowsChanged();
    ++selectionIgnored;
    // Wine's list view renews and draws its scroll bars at every new count,
    // each draw some 5 ms (20 ms per count, even an unchanged one). The same
    // count only needs the rows drawn again; a new one is set with the window
    // marked hidden (the system's own redraw switch, not the list view's, which
    // would renew the bars once more), so the bars are drawn once, with the
    // next paint of the frame.
    const WPARAM count = static_cast<WPARAM>(model.entryCount());
    if (static_cast<WPARAM>(SendMessageW(listView, LVM_GETITEMCOUNT, 0, 0)) == count) {
        InvalidateRect(listView, nullptr, TRUE);
    } else if (IsWindowVisible(listView)) {
        DefWindowProcW(listView, WM_SETREDRAW, FALSE, 0);
        SendMessageW(listView, LVM_SETITEMCOUNT, count, 0);
        DefWindowProcW(listView, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(listView, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
    } else {
        SendMessageW(listView, LVM_SETITEMCOUNT, count, 0);
    }
    --selectionIgnored;
}

int FileListWindow::addRow(const FileEntry& entry)
{
    ++selectionIgnored;
    unselectRows(true);
    const int row = placeInOrder(model, model.addEntry(entry), order_);
    updateItemCount();
    --selectionIgnored;
    return row;
}

void FileListWindow::onSelectionNotice()
{
    if (selectionIgnored > 0)
        return;
    if (selectionBusy > 0)
        selectionPending = true;
    else
        selectionChanged();
}

void FileListWindow::markRow(int row, bool selected)
{
    LVITEMW state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = selected ? (LVIS_SELECTED | LVIS_FOCUSED) : 0;
    SendMessageW(listView, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    if (selected) {
        SendMessageW(listView, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
        // Setting the state does not move the selection mark under every
        // list view implementation; the mark must follow the marked row.
        SendMessageW(listView, LVM_SETSELECTIONMARK, 0, row);
    }
}

void FileListWindow::unselectRows(bool withFocus)
{
    const std::vector<int> rows = selectedRows();
    if (!withFocus) {
        unselectListRows(listView, rows);
        return;
    }
    // As unselectListRows, the focus cleared with the selection.
    if (rows.size() > 32) {
        setEveryListRowSelected(listView, false, true);
        return;
    }
    for (int row : rows)
        markRow(row, false);
}

// What removing all items does to an owner-data list, less its cost: under
// Wine that hides the scroll bars and the new count shows them again, about
// 15 ms whatever the count. The selection goes, the mark is cleared, the view
// is at the top.
void FileListWindow::forgetRows()
{
    unselectRows(false);
    SendMessageW(listView, LVM_SETSELECTIONMARK, 0, -1);
    SendMessageW(listView, LVM_ENSUREVISIBLE, 0, FALSE);
}

void FileListWindow::refresh()
{
    beginWaitCursor();
    ++selectionIgnored;
    forgetRows();
    --selectionIgnored;
    model.reload();
    order_ = ListOrder();
    updateItemCount();
    ++selectionBusy;
    if (model.entryAt(model.selection))
        markRow(model.selection, true);
    --selectionBusy;
    selectionChanged();
    updateTitle();
    endWaitCursor();
}

void FileListWindow::refreshSelecting(const std::wstring& fileName)
{
    refresh();
    for (int row = 0; row < model.entryCount(); ++row) {
        const FileEntry* entry = model.entryAt(row);
        if (!entry || findRecordName(entry->findData) != fileName)
            continue;
        if (row != model.selection) {
            ++selectionBusy;
            if (model.selection >= 0)
                markRow(model.selection, false);
            markRow(row, true);
            --selectionBusy;
            selectionChanged();
        }
        return;
    }
}

std::vector<int> FileListWindow::selectedRows() const
{
    return listSelectedRows(listView);
}

void FileListWindow::selectionChanged()
{
    selectionPending = false;
    model.selection = -1;
    model.selection = static_cast<int>(SendMessageW(listView, LVM_GETSELECTIONMARK, 0, 0));
    if (model.selection < 0) {
        model.selectedName.clear();
        return;
    }
    updateStatus();
    const FileEntry* entry = model.selectedEntry();
    model.selectedName = entry ? entry->displayName : std::wstring();
    SettingsStore::writeText(settings::kSelectedFileName, model.selectedName);
}

void FileListWindow::updateStatus()
{
    const std::wstring text = statusLineText(model, selectedRows());
    SendMessageW(statusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void FileListWindow::updateTitle()
{
    setFrameTitle(model.currentDirName());
    SetFocus(listView);
}

void FileListWindow::relayout(const RECT& client)
{
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    MoveWindow(container, 0, 0, width, height, FALSE);
    SetWindowLongPtrW(statusBar, GWL_STYLE, WS_CHILD | WS_VISIBLE | CCS_BOTTOM);
    // A desktop status bar docks itself again when told of a size change.
    SendMessageW(statusBar, WM_SIZE, 0, 0);
    RECT statusRect = {};
    GetWindowRect(statusBar, &statusRect);
    MoveWindow(listView, 0, 0, width, height - (statusRect.bottom - statusRect.top), FALSE);
    RedrawWindow(container, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    SetFocus(listView);
}

void FileListWindow::onArrowKey(UINT key)
{
    const int count = model.entryCount();
    const bool wrapUp = key == VK_UP && model.selection == 0;
    const bool wrapDown = key == VK_DOWN && model.selection == count - 1;
    if (count > 0 && (wrapUp || wrapDown)) {
        ++selectionBusy;
        markRow(model.selection, false);
        model.selection = wrapDown ? 0 : count - 1;
        markRow(model.selection, true);
        --selectionBusy;
    }
    selectionChanged();
}

void FileListWindow::setSelected(int row, bool selected)
{
    setListRowSelected(listView, row, selected);
}

LRESULT CALLBACK FileListWindow::listViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto original = reinterpret_cast<WNDPROC>(GetPropW(window, kOriginalProcProperty));
    auto* self = static_cast<FileListWindow*>(GetPropW(window, kInstanceProperty));
    if (!self || !original)
        return original ? CallWindowProcW(original, window, message, wParam, lParam)
                        : DefWindowProcW(window, message, wParam, lParam);

    // Typed characters find entries here; the list view's own search would
    // ask the owner-data list for the row and land on the first row.
    if (message == WM_CHAR) {
        self->onChar(static_cast<wchar_t>(wParam), static_cast<uint32_t>(GetMessageTime()));
        return 0;
    }

    // The list view tells of each row's change before it has moved its
    // selection mark: changes are taken into the model once it is done.
    ++self->selectionBusy;
    const std::vector<int> cleared = self->ownerSelection.beforeMessage(window, message, wParam, lParam);
    const LRESULT result = CallWindowProcW(original, window, message, wParam, lParam);
    OwnerDataSelection::afterMessage(window, message, cleared);
    --self->selectionBusy;

    const bool arrowKey = message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN);
    if (self->selectionBusy == 0 && self->selectionPending && !arrowKey)
        self->selectionChanged();

    switch (message) {
    case WM_CONTEXTMENU:
        if (!appState.menuLoopActive) {
            // On the device the hold starts with a tap that renews the selection;
            // a right click selects without one, so renew it here.
            self->selectionChanged();
            self->showPopupAt(static_cast<int>(LOWORD(lParam)), static_cast<int>(HIWORD(lParam)), false);
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            // The menu must not take the key's character for a choice.
            dropQueuedEnter(self->listView);
            self->showPopupForSelection();
        } else if (arrowKey) {
            // The model still holds the row from before the key: the wrap needs it.
            self->onArrowKey(static_cast<UINT>(wParam));
        } else if (wParam == VK_DELETE) {
            self->deleteSelected();
        } else if (wParam == VK_BACK) {
            self->goUp();
        } else if (wParam == 'A' && (GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_MENU) & 0x8000)) {
            self->selectAll();
        }
        break;
    case WM_LBUTTONDBLCLK:
        self->onDoubleTap();
        break;
    case WM_ENTERMENULOOP:
        appState.menuLoopActive = true;
        break;
    case WM_EXITMENULOOP:
        appState.menuLoopActive = false;
        break;
    case WM_COMMAND:
        // The last use of self: Exit may destroy the windows and the object.
        self->onCommand(LOWORD(wParam));
        break;
    default:
        break;
    }
    return result;
}

void FileListWindow::showPopupForSelection()
{
    if (model.selection == -1)
        return;
    RECT bounds = {};
    bounds.left = LVIR_BOUNDS;
    if (!SendMessageW(listView, LVM_GETITEMRECT, static_cast<WPARAM>(model.selection),
                      reinterpret_cast<LPARAM>(&bounds)))
        return;
    POINT anchor = {(bounds.left + bounds.right) / 2, bounds.bottom};
    ClientToScreen(listView, &anchor);
    showPopupAt(anchor.x, anchor.y, true);
}

void FileListWindow::showPopupAt(int x, int y, bool full)
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    POINT point = {x, y};
    ScreenToClient(listView, &point);
    int target = -1;
    for (int row : rows) {
        RECT bounds = {};
        bounds.left = LVIR_BOUNDS;
        if (SendMessageW(listView, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds))
            && bounds.top <= point.y && point.y <= bounds.bottom) {
            target = row;
            break;
        }
    }
    if (target < 0)
        return;

    const FileEntry* entry = model.entryAt(target);
    if (!entry)
        return;
    HMENU menu = menuFor(menus, chooseListMenu(static_cast<int>(rows.size()), entryKindOf(*entry), full));
    TrackPopupMenuEx(menu, 0, x, y, listView, nullptr);
}

void FileListWindow::onDoubleTap()
{
    // A text file opens in the viewer; directories and other files as Open does.
    const FileEntry* entry = model.selectedEntry();
    if (entry && isTextFile(*entry)) {
        if (sink_)
            sink_->runListCommand(kCommandView);
    } else {
        openSelected();
    }
}

void FileListWindow::onCommand(UINT command)
{
    switch (command) {
    case kCommandOpen:
        openSelected();
        break;
    case kCommandSize:
        sizeSelected();
        break;
    case kCommandDelete:
        deleteSelected();
        break;
    case kCommandUp:
        if (model.enterSelected())
            refresh();
        break;
    case kCommandSelectByMask:
        selectByMask();
        break;
    default:
        // View, Properties, Rename, Copy, Move and the program's commands
        // need more than the list: the program runs them.
        if (sink_)
            sink_->runListCommand(command);
        break;
    }
}
