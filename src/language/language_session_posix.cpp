// The session's language on Linux: the C library's locale for messages,
// which reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
#include "language/language_session.h"
#include <clocale>
#include <libintl.h>

void Language_session_start(std::initializer_list<const char*> domains, const std::string& folder)
{
    // LC_MESSAGES alone: LC_ALL would bring the language's decimal comma
    // and its idea of letters and blanks into the C library's number
    // reading, which reads the palette and is the format's definition.
    std::setlocale(LC_MESSAGES, "");
    if (!folder.empty())
        for (const char* domain : domains)
            bindtextdomain(domain, folder.c_str());
}
