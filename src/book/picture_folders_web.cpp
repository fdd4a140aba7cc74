// The browser: folders of the module's own memory, which the maker's page
// fills from the site before the maker starts and reads back after a save
// (web/draw.js): the person's own pictures, the bundled picture being
// copied, and the colourings kept of them.
#include "book/picture_folders.h"

std::string Picture_folder_own()
{
    return "/My pictures";
}

std::string Colouring_folder_own()
{
    return "/colourings";
}

std::string Picture_export_folder()
{
    return "";
}

std::string Book_executable_folder()
{
    return "/";
}

std::string Painter_file_name()
{
    return "tintora";
}

std::string Maker_file_name()
{
    return "tintora-draw";
}

std::string Picture_folder_bundled(const std::string&)
{
    return "/pictures";
}

bool Picture_bundled_is(const std::string&, const std::string&)
{
    return true;
}

bool Picture_extension_ends(const std::string& file_name)
{
    return file_name.ends_with(".txt");
}
