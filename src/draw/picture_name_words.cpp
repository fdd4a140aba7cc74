// The rule is the picture file's (picture_file/picture_name.cpp), the words
// the maker's: the painter that shares the rule speaks no language but its own.
#include "draw/picture_name_words.h"
#include "language/language.h"
#include "language/text_fill.h"
#include "picture_file/picture_name.h"

std::string Picture_name_problem(std::string_view name)
{
    const Name_problem problem = Picture_name_check(name);
    switch (problem.refusal) {
    case Name_refusal::none:
        return "";
    case Name_refusal::empty:
        return _("a picture needs a name");
    case Name_refusal::not_utf8:
        return _("the name is not readable text (UTF-8)");
    case Name_refusal::dot:
        return _("a name has no '.' (the file's name is the name and .txt)");
    case Name_refusal::sign:
        if (problem.sign == " ")
            return _("a name has only letters, digits and '-', not blanks");
        if (!problem.sign.empty())
            // TRANSLATORS: {sign} is the one character typed that a name cannot have, such as '!'.
            return Text_fill(_("a name has only letters, digits and '-', not '{sign}'"), {{"sign", problem.sign}});
        return _("a name has only letters, digits and '-', not that sign");
    case Name_refusal::too_long:
        return Text_fill(Text_plural("a name has at most {count} character", "a name has at most {count} characters",
                                     picture_name_limit),
                         {{"count", std::to_string(picture_name_limit)}});
    case Name_refusal::device:
        return Text_fill(_("Windows keeps the name {name} for a device: no file can have it"),
                         {{"name", std::string(name)}});
    }
    return "";
}
