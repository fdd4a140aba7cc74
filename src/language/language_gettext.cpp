// Messages in the person's language through gettext (glibc's on Linux,
// libintl's on Windows): the language comes from the session
// (language_session_*.cpp), and the catalogues from share/locale beside the
// program's folder (installed) or in it (a build tree, so the tests run the
// programs where they are built; the Windows zip's layout).
#include "language/language.h"
#include <libintl.h>
#include "language/language_folder.h"
#include "language/language_session.h"

namespace {

constexpr const char* domain = "tintora";
constexpr const char* pictures_domain = "tintora-pictures";

}  // namespace

void Language_start()
{
    Language_session_start({domain, pictures_domain}, Language_catalogues_folder());
    // Whatever the session's own character set, the messages arrive in
    // UTF-8, the encoding of the names and pictures the checker repeats.
    for (const char* name : {domain, pictures_domain})
        bind_textdomain_codeset(name, "UTF-8");
    textdomain(domain);
}

const char* Text_of(const char* english)
{
    return dgettext(domain, english);
}

const char* Text_plural(const char* one, const char* many, unsigned long count)
{
    return dngettext(domain, one, many, count);
}

const char* Text_of_picture_title(const char* english)
{
    // "" is the catalogue's header in gettext: an empty title stays empty.
    return *english ? dgettext(pictures_domain, english) : english;
}
