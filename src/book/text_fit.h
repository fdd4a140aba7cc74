// Fitting text into a width: lines broken at blanks (a word too long for a
// line broken between two characters), and a text cut short with "…" where
// it does not fit. Plain logic over any way of measuring, so a test can
// measure in characters; the book and the maker measure with the font.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The width of a piece of UTF-8 text, in whatever unit the width is given.
using Text_measure = std::function<int(std::string_view)>;

constexpr std::string_view text_ellipsis = "\xE2\x80\xA6";   // "…", the mark of a cut

// The text whole if it fits in `width`, else its longest beginning that fits
// with "…" after it (only "…" when nothing else does).
std::string Text_cut(std::string_view text, int width, const Text_measure& measure);
// The text in lines of at most `width`: each of its own lines ('\n') broken
// at blanks, a word wider than a line broken between characters. With
// `max_lines` above 0, what does not fit in that many lines is cut from the
// last one with "…".
std::vector<std::string> Text_lines(std::string_view text, int width, int max_lines, const Text_measure& measure);
