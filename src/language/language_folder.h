// Where the message catalogues are: on Linux share/locale one level above
// the program's folder when installed (bin/../share/locale), or in the
// program's folder itself in a build tree, as with the bundled pictures; on
// Windows always in the program's folder, where the zip and the installer
// put them beside the programs.
#pragma once
#include <string>

// This program's catalogues' folder, as UTF-8; "" for gettext's own.
std::string Language_catalogues_folder();

// The folder the running program lies in, as UTF-8; "" when unknown.
std::string Language_program_folder();

// The catalogues' folder on Linux for a program in `program_folder`: the build
// tree's share/locale when there is one and no installed tree above, else
// the installed one; "" for an unknown program folder (gettext's own
// folder is used then).
std::string Language_folder_choose(const std::string& program_folder);
