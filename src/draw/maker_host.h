// What the maker asks of the place it runs in: on the desktop, trying the
// picture runs the painter in a window of its own while the maker's is
// closed, and a saved picture is simply in its folder for the book to find;
// in a browser the page does both (try it opens the painter's page, and a
// save is carried into the site's own storage).
#pragma once
#include <string>
#include <vector>
#include <SDL.h>

// The next event, waiting for one: SDL's own wait on the desktop, where a
// quit the person takes back leaves the maker running; in the browser the
// painter's Event_wait, which hands the page its turn while it waits.
// Returns 0 when the events cannot be had.
int Maker_event_wait(SDL_Event& event);

// The environment the painter is to be started with, taken before the
// maker's window opens (opening it sets SDL variables of the maker's own).
std::vector<std::string> Try_environment();

// Tries the picture file `text` in the painter, started with `environment`.
// `screen` is the maker's window, open again when this returns (null when
// it cannot be opened again). Returns what to tell the person, "" when
// nothing.
std::string Picture_try(const std::string& text, const std::vector<std::string>& environment, SDL_Surface*& screen);

// A picture has been saved at `path` (UTF-8).
void Picture_saved(const std::string& path);
