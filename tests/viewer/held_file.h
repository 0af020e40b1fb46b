// A file held open without sharing by another process (file_holder.exe,
// built beside the test programs of this folder) for as long as the object
// lives.
#pragma once

#include <windows.h>

#include <string>

namespace viewer_test {

class HeldFile {
public:
    // systemPath: the file's path as the platform names it.
    explicit HeldFile(const std::wstring& systemPath)
    {
        const std::wstring tag = std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount());
        const std::wstring heldName = L"pomli-held-" + tag, releaseName = L"pomli-release-" + tag;
        heldEvent_ = CreateEventW(nullptr, TRUE, FALSE, heldName.c_str());
        releaseEvent_ = CreateEventW(nullptr, TRUE, FALSE, releaseName.c_str());
        std::wstring command = L"\"" + holderProgram() + L"\" \"" + systemPath + L"\" " + heldName + L" " + releaseName;
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process = {};
        if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
            return;
        CloseHandle(process.hThread);
        process_ = process.hProcess;
        const HANDLE either[2] = {heldEvent_, process_};
        held_ = WaitForMultipleObjects(2, either, FALSE, 15000) == WAIT_OBJECT_0;
    }

    ~HeldFile()
    {
        if (process_) {
            SetEvent(releaseEvent_);
            if (WaitForSingleObject(process_, 10000) != WAIT_OBJECT_0)
                TerminateProcess(process_, 1);
            CloseHandle(process_);
        }
        CloseHandle(heldEvent_);
        CloseHandle(releaseEvent_);
    }

    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Whether the other process has the file open.
    bool held() const { return held_; }

private:
    static std::wstring holderProgram()
    {
        wchar_t self[MAX_PATH];
        const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring folder(self, length);
        folder.erase(folder.find_last_of(L'\\') + 1);
        return folder + L"file_holder.exe";
    }

    HANDLE heldEvent_ = nullptr;
    HANDLE releaseEvent_ = nullptr;
    HANDLE process_ = nullptr;
    bool held_ = false;
};

} // namespace viewer_test
