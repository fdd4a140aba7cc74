// Keeping a colouring file on Windows: a new file beside the old one,
// written and flushed (FlushFileBuffers), then moved over it with
// MOVEFILE_WRITE_THROUGH, which returns only once the move is on disk.
// Names go through the wide-character API.
#include "colouring/colouring_store.h"
#include <windows.h>
#include "language/language.h"
#include "picture_file/utf16_windows.h"

std::string Colouring_file_write(const std::string& path, const std::string& text)
{
    const std::wstring target = Wide_of(path);
    // The scratch name carries the process id, so two running copies never write the same scratch
    // file; CREATE_ALWAYS empties one left behind by an earlier process with the same id.
    const std::wstring scratch = target + L".new-" + std::to_wstring(GetCurrentProcessId());
    // Share mode 0 keeps every other open out of the scratch file while it is written.
    HANDLE file = CreateFileW(scratch.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return System_message(GetLastError());
    DWORD wrote = 0;
    // A single WriteFile is made, so the count written is compared with the text's length as well
    // as the call's result.
    const bool written = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr) &&
                         wrote == text.size() && FlushFileBuffers(file);
    // The error code is taken before CloseHandle, which can replace the last error.
    const DWORD write_error = written ? 0 : GetLastError();
    CloseHandle(file);
    if (!written) {
        DeleteFileW(scratch.c_str());
        return System_message(write_error);
    }
    if (!MoveFileExW(scratch.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD move_error = GetLastError();
        DeleteFileW(scratch.c_str());
        return System_message(move_error);
    }
    return "";
}

std::string Colouring_file_read(const std::string& path, std::string& text, bool& missing)
{
    missing = false;
    text.clear();
    // FILE_SHARE_DELETE lets another process rename or delete the file while it is being read.
    HANDLE file = CreateFileW(Wide_of(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return System_message(error);
    }
    // Only disk files are read; pipes and character devices would block or never end.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return N_("it is not an ordinary file");
    }
    char buffer[4096];
    DWORD got = 0;
    // Reading ends at end of file, when ReadFile fails, or once the text passes the limit, which
    // is then cut to colouring_file_most + 1 bytes as on POSIX.
    while (text.size() <= colouring_file_most && ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    CloseHandle(file);
    if (text.size() > colouring_file_most + 1)
        text.resize(colouring_file_most + 1);
    return "";
}

std::string Colouring_file_set_aside(const std::string& path)
{
    const std::wstring target = Wide_of(path);
    // An older ".unusable" file is replaced, and a file that is already gone counts as set aside.
    if (!MoveFileExW(target.c_str(), (target + L".unusable").c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            return System_message(error);
    }
    return "";
}

std::string Colouring_file_remove(const std::string& path)
{
    if (!DeleteFileW(Wide_of(path).c_str())) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            return System_message(error);
    }
    return "";
}
