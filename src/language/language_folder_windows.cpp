// The program's folder on Windows: the module's own path, read in UTF-16
// so that a folder named in any script is found, given as UTF-8. The
// catalogues are in share\locale there whatever lies above the folder (a
// share\locale of some other program in C:\Program Files is not Tintora's).
#include "language/language_folder.h"
#include <windows.h>
#include <filesystem>
#include <string>

std::string Language_catalogues_folder()
{
    const std::string folder = Language_program_folder();
    if (folder.empty())
        return "";
    const std::u8string catalogues =
        (std::filesystem::path(std::u8string(folder.begin(), folder.end())) / "share" / "locale").u8string();
    return std::string(catalogues.begin(), catalogues.end());
}

std::string Language_program_folder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return "";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= 32768)
            return "";
        path.resize(path.size() * 2);
    }
    const std::u8string folder = std::filesystem::path(path).parent_path().u8string();
    return std::string(folder.begin(), folder.end());
}
