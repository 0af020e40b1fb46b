// Rename, New File and New Dir through one name field.
#include "fileops/file_name_dialog.h"

#include "common/app_state.h"
#include "common/messages.h"
#include "dialogs/controls.h"
#include "fileops/storage_cards.h"
#include "pocketpc/device_files.h"
#include "pocketpc/device_links.h"
#include "pocketpc/pocketpc_shell.h"

#include <algorithm>
#include <iterator>

FileNameOutcome FileNameDialog::show(HWND owner, const FileNameRequest& request)
{
    FileNameDialog dialog;
    dialog.mode = request.mode;
    dialog.directory = request.directory;
    dialog.entry = request.entry;
    dialog.labelText = fileNameLabel(request.mode);
    if (request.mode == FileNameMode::Rename) {
        const std::wstring name = findRecordName(request.entry);
        if (refuseStorageCard(owner, request.directory + L"\\" + name, CardCommand::Rename))
            return dialog.outcome;
        dialog.initialText = name;
    }
    dialog.maxLength = kNameFieldLimit;
    runShown(dialog, owner);
    return dialog.outcome;
}

void FileNameDialog::onInitDialog(HWND dialog)
{
    setFrameTitle(fileNameTitle(mode));
    label = createControl(dialog, L"STATIC", L"", kLabelStyle);
    edit = createControl(dialog, L"EDIT", L"", kEditStyle);
    SetWindowTextW(label, labelText.c_str());
    SetWindowTextW(edit, initialText.c_str());
    // The limit holds for what the user types; text set by the program is not cut, so a longer
    // existing name still shows whole.
    SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(maxLength), 0);
    takesTextEntry = true;
    mainControl = edit;
    initDialogWithCancel(dialog);
    SipShowIM(SIPF_ON);
}

INT_PTR FileNameDialog::onCreate(HWND dialog)
{
    onInitDialog(dialog);
    // The focus is in the name field already; TRUE would have the dialog
    // manager move it to the first child, the label, where keys go nowhere.
    return FALSE;
}

void FileNameDialog::onClose(HWND)
{
    // The controls go with the window: their handles are not used again.
    edit = nullptr;
    label = nullptr;
}

void FileNameDialog::layout(HWND dialog)
{
    DefaultDialog::layout(dialog);
    if (edit && label)
        placeLabelAboveField(label, edit);
}

bool FileNameDialog::apply(HWND)
{
    if (!edit) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    const std::wstring name = controlText(edit);
    // A name the device would refuse, or one it would reach only cut short,
    // is refused whole, before anything is asked of the file system.
    const NameVerdict verdict = judgeTypedName(name, directory.size());
    if (verdict != NameVerdict::Accepted && !(mode == FileNameMode::Rename && isSelectedName(name))) {
        SetLastError(static_cast<DWORD>(verdict));
        return false;
    }
    return mode == FileNameMode::Rename ? renameSelected(name) : createObject(name);
}

bool FileNameDialog::okQuestion(std::wstring& text)
{
    const std::wstring name = edit ? controlText(edit) : std::wstring();
    text = fileNameQuestion(mode, findRecordName(entry), name);
    return true;
}

bool FileNameDialog::isSelectedName(const std::wstring& name) const
{
    return name == findRecordName(entry);
}

bool FileNameDialog::renameSelected(const std::wstring& name)
{
    const std::wstring oldName = findRecordName(entry);
    if (name == oldName)
        return true;
    const std::wstring oldPath = directory + L"\\" + oldName;
    const std::wstring newPath = directory + L"\\" + name;
    // The platform's move of a link would move what it points to.
    const bool link = isLinkObject(oldPath, entry, resolvedPath(directory));
    const bool renamed = link ? renameLink(oldPath, newPath)
                              : MoveFileW(toSystemPath(oldPath).c_str(), toSystemPath(newPath).c_str()) != FALSE;
    if (!renamed)
        return false;

    DeviceFind found(newPath);
    FindRecord record = entry;
    if (found.found()) {
        record = found.record();
    } else {
        const size_t room = sizeof(record.cFileName) / sizeof(record.cFileName[0]);
        const std::wstring stored = name.substr(0, room - 1);
        std::fill(std::begin(record.cFileName), std::end(record.cFileName), L'\0');
        std::copy(stored.begin(), stored.end(), record.cFileName);
    }
    outcome.changed = true;
    outcome.listed = true;
    outcome.record = record;
    return true;
}

bool FileNameDialog::createObject(const std::wstring& name)
{
    const std::wstring newPath = directory + L"\\" + name;
    const std::wstring systemPath = toSystemPath(newPath);
    if (mode == FileNameMode::NewFile) {
        if (GetFileAttributesW(systemPath.c_str()) != INVALID_FILE_ATTRIBUTES) {
            SetLastError(ERROR_FILE_EXISTS);
            return false;
        }
        HANDLE file = CreateFileW(systemPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(file);
    } else if (!CreateDirectoryW(systemPath.c_str(), nullptr)) {
        return false;
    }

    outcome.changed = true;
    DeviceFind found(newPath);
    if (found.found()) {
        outcome.record = found.record();
        outcome.listed = true;
    }
    return true;
}
