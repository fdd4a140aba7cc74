// The session's language on Windows, through the libintl scripts/build-windows
// builds: it reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG itself, as on
// Linux, and without them the display language the person chose in Windows'
// settings (GetUserPreferredUILanguages). The C runtime's locale is left
// alone: it would change how the palette's numbers are read.
#include "language/language_session.h"
#include <windows.h>
#include <cstdlib>
#include <libintl.h>

namespace {

UINT console_codepage_before = 0;

void Console_codepage_restore()
{
    SetConsoleOutputCP(console_codepage_before);
}

// The messages are UTF-8; a console shows bytes in its own code page (850 on
// a German Windows), so it is asked to read UTF-8 while the program runs and
// given its own back at the end, since the console outlives the program. A
// pipe or a file gets the UTF-8 bytes as they are.
void Console_utf8_start()
{
    DWORD mode = 0;
    if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) &&
        !GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode))
        return;
    console_codepage_before = GetConsoleOutputCP();
    if (console_codepage_before == 0 || console_codepage_before == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8))
        return;
    std::atexit(Console_codepage_restore);
}

// The folder in UTF-16, so that catalogues in a folder named in any script
// are found (the ANSI calls would turn what the code page lacks into '?').
std::wstring Wide_of(const std::string& utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(size > 0 ? size : 0, L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

}  // namespace

void Language_session_start(std::initializer_list<const char*> domains, const std::string& folder)
{
    Console_utf8_start();
    if (!folder.empty())
        for (const char* domain : domains)
            wbindtextdomain(domain, Wide_of(folder).c_str());
}
