// The browser: the files are the module's own memory, which nothing but
// the program itself changes and which has neither a rename that refuses
// to replace nor links; between a look and a rename nothing else can run.
#include "book/file_place.h"
#include <stdio.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstring>

std::string File_place_new(const std::string& from, const std::string& to, bool& taken)
{
    struct stat seen;
    taken = lstat(to.c_str(), &seen) == 0;
    if (taken)
        return "";
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return std::strerror(errno);
    return "";
}
