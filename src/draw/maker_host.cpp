// The desktop: the painter beside the maker, on a copy of the drawing in a
// folder of its own, while the maker's window is closed (as the book does).
#include "draw/maker_host.h"
#include <cstdio>
#include <filesystem>
#include "book/painter_run.h"
#include "book/picture_folders.h"
#include "board/geometry.h"
#include "draw/file_replace.h"
#include "main/window_open.h"
#include "picture_file/utf8_path.h"
#include "language/language.h"
#include "language/text_fill.h"

int Maker_event_wait(SDL_Event& event)
{
    return SDL_WaitEvent(&event);
}

std::vector<std::string> Try_environment()
{
    return Environment_capture();
}

std::string Picture_try(const std::string& text, const std::vector<std::string>& environment, SDL_Surface*& screen)
{
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(error) / ("tintora-draw-" + std::to_string(SDL_GetTicks()));
    std::filesystem::create_directories(folder, error);
    const std::string saved = error ? error.message() : File_replace(Utf8_of(folder / "drawing.txt"), text);
    if (!saved.empty())
        return Text_fill(_("Cannot try the picture: {why}"), {{"why", saved}});
    const std::string painter = Utf8_of(Path_of(Book_executable_folder()) / Painter_file_name());
    SDL_Quit();
    std::fflush(stdout);
    const Painter_outcome outcome = Painter_run(painter, "drawing", Utf8_of(folder), environment);
    std::filesystem::remove_all(folder, error);
    screen = Window_open(WIDTH, HEIGHT);
    return screen ? Painter_outcome_message(outcome, painter) : "";
}

void Picture_saved(const std::string&)
{
}
