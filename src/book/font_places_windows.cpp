// Windows has no shared font folder a program may count on for these two:
// the zip and the installer put them beside the executables.
#include "book/font_places.h"
#include <filesystem>
#include <windows.h>

Font_places Font_places_find()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {"Andika-Regular.ttf", "unifont.otf"};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const auto utf8 = [](const std::filesystem::path& p) {
        const std::u8string text = p.u8string();
        return std::string(text.begin(), text.end());
    };
    return {utf8(folder / "Andika-Regular.ttf"), utf8(folder / "unifont.otf")};
}
