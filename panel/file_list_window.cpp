// The list window: construction, serving rows, refresh, selection, status line,
// caption, layout and column widths.
#include "panel/file_list_window.h"

#include "app/app_state.h"
#include "app/messages.h"
#include "app/settings_rules.h"
#include "app/settings_store.h"
#include "app/window_properties.h"
#include "panel/shell_icons.h"

ViewerOpener openViewerHook = nullptr;

namespace {

const struct {
    const wchar_t* header;
    int defaultUnits;  // of frame width / 14
} kColumns[kColumnCount] = {
    {L"Name", 9}, {L"Ext", 2}, {L"Size", 3}, {L"Date", 4}, {L"Attr", 2},
};

std::wstring columnWidthName(int column)
{
    return SettingsStore::indexedName(L"Column_Width", column);
}

} // namespace

FileListWindow::FileListWindow(HWND frame)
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
    HKEY settings = SettingsStore::openKey();
    for (int column = 0; column < kColumnCount; ++column) {
        const int stored = settings ? SettingsStore::readDword(settings, columnWidthName(column).c_str()) : 0;
        LVCOLUMNW info = {};
        info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        info.fmt = LVCFMT_LEFT;
        info.cx = columnWidthFromStored(stored, kColumns[column].defaultUnits * unit, frameWidth);
        info.pszText = const_cast<wchar_t*>(kColumns[column].header);
        info.iSubItem = column;
        SendMessageW(listView, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&info));
    }
    if (settings)
        RegCloseKey(settings);
}

void FileListWindow::saveColumnWidths()
{
    HKEY settings = SettingsStore::openKey();
    if (!settings)
        return;
    for (int column = 0; column < kColumnCount; ++column) {
        const int width = static_cast<int>(SendMessageW(listView, LVM_GETCOLUMNWIDTH, column, 0));
        SettingsStore::writeDword(settings, columnWidthName(column).c_str(), width);
    }
    RegCloseKey(settings);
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
    beginWaitCursor();
    model.sortByColumn(column);
    updateItemCount();
    endWaitCursor();
}

void FileListWindow::updateItemCount()
{
    SendMessageW(listView, LVM_SETITEMCOUNT, static_cast<WPARAM>(model.entryCount()), 0);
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

void FileListWindow::refresh()
{
    beginWaitCursor();
    SendMessageW(listView, LVM_DELETEALLITEMS, 0, 0);
    model.reload();
    updateItemCount();
    if (model.entryAt(model.selection))
        markRow(model.selection, true);
    selectionChanged();
    updateTitle();
    endWaitCursor();
}

std::vector<int> FileListWindow::selectedRows() const
{
    std::vector<int> rows;
    int row = -1;
    while ((row = static_cast<int>(SendMessageW(listView, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                                LVNI_SELECTED))) >= 0) {
        if (!rows.empty() && row <= rows.back())
            break;  // never loop on a list that wraps around
        rows.push_back(row);
    }
    return rows;
}

void FileListWindow::selectionChanged()
{
    model.selection = -1;
    model.selection = static_cast<int>(SendMessageW(listView, LVM_GETSELECTIONMARK, 0, 0));
    if (model.selection < 0) {
        model.selectedName.clear();
        return;
    }
    updateStatus();
    const FileEntry* entry = model.selectedEntry();
    model.selectedName = entry ? entry->displayName : std::wstring();
    SettingsStore::writeText(L"Selected_File_Name", model.selectedName);
}

void FileListWindow::updateStatus()
{
    int64_t total = 0;
    int count = 0;
    const DirectoryModel& shown = model;  // read-only: leaves the sort numbers valid
    for (int row : selectedRows()) {
        const FileEntry* entry = shown.entryAt(row);
        if (!entry)
            continue;
        if (entry->size == -1) {
            total = -1;
            count = -1;
            break;
        }
        total += entry->size;
        if (entry->displayName != model.parentEntry.displayName)
            ++count;
    }
    int dirs = model.dirCount();
    if (dirs > 0 && model.dirs.front().displayName == model.parentEntry.displayName)
        --dirs;
    std::wstring text = L"Dirs:" + std::to_wstring(dirs) + L" Files:" + std::to_wstring(model.fileCount())
                        + L" Selected:" + (count < 0 ? std::wstring(L"?") : std::to_wstring(count));
    if (total > 0)
        text += L"/" + formatSize(total);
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
        markRow(model.selection, false);
        model.selection = wrapDown ? 0 : count - 1;
        markRow(model.selection, true);
    }
    selectionChanged();
}
