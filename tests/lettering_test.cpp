// The book's and the maker's letters: breaking and cutting text measured in
// characters (never in bytes, never inside a UTF-8 sequence), the fonts
// found and every title's characters drawn from one of them, one glyph at a
// time, and a missing font file named and drawn around rather than fatal.
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "book/book_draw.h"
#include "book/book_layout.h"
#include "book/font_places.h"
#include "book/lettering.h"
#include "book/text_fit.h"
#include "picture_file/utf8_text.h"

namespace {

// One unit per character, as a monospaced font would measure.
int Characters(std::string_view text)
{
    return static_cast<int>(Utf8_decode(text).size());
}

bool Whole_utf8(const std::string& text)
{
    for (char32_t c : Utf8_decode(text))
        if (c == 0xFFFD)
            return false;
    return true;
}

TEST(Text_fit, LinesBreakAtBlanksAndTheLastIsCutWithAnEllipsis)
{
    struct Case {
        const char* name;
        std::string text;
        int width, max_lines;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"short", "A boat", 10, 2, {"A boat"}},
        {"exactly a line", "A red boat", 10, 2, {"A red boat"}},
        {"two lines", "A boat on the sea", 10, 2, {"A boat on", "the sea"}},
        {"long", "The cat on the red mat sleeps", 10, 2, {"The cat on", "the red m…"}},
        {"one long word", "Abcdefghijklmnopqrstuvwxyz", 10, 2, {"Abcdefghij", "klmnopqrs…"}},
        {"Cyrillic by characters", "Кошка и собака", 6, 2, {"Кошка", "и соб…"}},
        {"Cyrillic fits", "Кошка", 5, 2, {"Кошка"}},
        {"Greek", "Γάτα και σκύλος", 8, 2, {"Γάτα και", "σκύλος"}},
        {"CJK has no blanks", "小猫小猫小猫小猫", 3, 2, {"小猫小", "猫小…"}},
        {"Arabic", "قطة صغيرة", 4, 2, {"قطة", "صغي…"}},
        {"blanks before the cut go", "ab cd", 4, 1, {"ab…"}},
        {"nothing but the mark fits", "Abcdef ghijkl", 1, 1, {"…"}},
        {"no limit", "cannot read the file", 10, 0, {"cannot", "read the", "file"}},
        {"a path", "/a/very/long/folder", 8, 0, {"/a/very/", "long/fol", "der"}},
        {"own lines kept", "...\nthe first line\nshort\n\nlast", 10, 0,
         {"...", "the first", "line", "short", "", "last"}},
        {"blanks between words", "a   b", 10, 0, {"a b"}},
        {"empty", "", 10, 2, {""}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Text_lines(c.text, c.width, c.max_lines, Characters);
        EXPECT_EQ(lines, c.lines) << c.name;
        for (const std::string& line : lines) {
            EXPECT_LE(Characters(line), c.width) << c.name << ": " << line;
            EXPECT_TRUE(Whole_utf8(line)) << c.name << ": a character was cut in " << line;
        }
    }
}

TEST(Text_fit, ACutKeepsWholeCharactersAndOnlyCutsWhatDoesNotFit)
{
    struct Case {
        std::string text;
        int width;
        std::string cut;
    };
    const std::vector<Case> cases{
        {"Кошка", 5, "Кошка"}, {"Кошка", 4, "Кош…"}, {"小猫", 1, "…"}, {"abc", 0, "…"},
        // A broken sequence is one character of its own, kept as it was.
        {"ab\xE2\x82", 4, "ab\xE2\x82"}, {"ab\xE2\x82xyz", 4, "ab\xE2…"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text_cut(c.text, c.width, Characters), c.cut) << c.text << " in " << c.width;
}

TEST(Text_fit, DecodingTakesWholeSequencesAndMarksBrokenOnes)
{
    struct Case {
        std::string text;
        std::vector<char32_t> code_points;
    };
    const std::vector<Case> cases{
        {"aé€😀", {U'a', 0xE9, 0x20AC, 0x1F600}},
        {"\xC0\xAF", {0xFFFD}},           // an overlong '/'
        {"\xED\xA0\x80", {0xFFFD}},       // a surrogate
        {"\xE2\x82", {0xFFFD, 0xFFFD}},   // a sequence cut short at the end
        {"\x80Я", {0xFFFD, 0x42F}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8_decode(c.text), c.code_points) << c.text;
    for (char32_t c : {char32_t{0x41}, char32_t{0x416}, char32_t{0x732B}, char32_t{0x1F600}})
        EXPECT_EQ(Utf8_decode(Utf8_encode(c)), std::vector<char32_t>{c});
}

SDL_Surface* Surface_make(int w, int h)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(surface, nullptr, 0x303030);
    return surface;
}

std::vector<std::uint32_t> Pixels_of(SDL_Surface* surface)
{
    const auto* first = static_cast<const std::uint32_t*>(surface->pixels);
    return std::vector<std::uint32_t>(first, first + surface->w * surface->h);
}

std::vector<std::uint32_t> Drawn(Letters size, const std::string& text)
{
    SDL_Surface* surface = Surface_make(200, 40);
    Letters_draw(surface, size, 4, 4, text, SDL_Color{240, 240, 240, 0});
    std::vector<std::uint32_t> pixels = Pixels_of(surface);
    SDL_FreeSurface(surface);
    return pixels;
}

int Ink(const std::vector<std::uint32_t>& pixels)
{
    int ink = 0;
    for (std::uint32_t p : pixels)
        ink += p != 0x303030;
    return ink;
}

struct Lettering_test : testing::Test {
    void TearDown() override { Lettering_open(Font_places_find()); }
};

// The titles of own pictures in four scripts: every character from a font,
// drawn as itself, not as the '?' an 8 x 8 font shows for it.
TEST_F(Lettering_test, TitlesInEveryScriptAreDrawnFromAFontNotAsQuestionMarks)
{
    ASSERT_EQ(Lettering_open(Font_places_find()), "");
    EXPECT_EQ(Lettering_kind(), "Andika");
    for (const std::string title : {"Кошка", "Γάτα", "小猫", "قطة"}) {
        EXPECT_EQ(Letters_missing(title), 0) << title;
        const std::vector<std::uint32_t> drawn = Drawn(Letters::title, title);
        const std::string marks(Utf8_decode(title).size(), '?');
        EXPECT_GT(Ink(drawn), 40) << title;
        EXPECT_NE(drawn, Drawn(Letters::title, marks)) << title << " was drawn as " << marks;
    }
    // A character beyond the plane SDL_ttf knows is one it cannot show.
    EXPECT_EQ(Letters_missing("cat 😀"), 1);
}

// Andika has Cyrillic and no Chinese: a title of both takes each glyph from
// the font that has it, Unifont's at its own 16 pixels a character.
TEST_F(Lettering_test, EachGlyphComesFromTheFontThatHasIt)
{
    ASSERT_EQ(Lettering_open(Font_places_find()), "");
    const int cat = Letters_width(Letters::text, "小猫");
    EXPECT_EQ(cat, 32);
    EXPECT_EQ(Letters_width(Letters::text, "Кот小猫"), Letters_width(Letters::text, "Кот") + cat);
    EXPECT_GT(Letters_width(Letters::title, "Кот"), Letters_width(Letters::text, "Кот"));
    // Measured as drawn: the lines of a long title fit the width.
    for (const std::string& line : Letters_lines(Letters::title, "Кошка и собака играют в саду", 120, 2))
        EXPECT_LE(Letters_width(Letters::title, line), 120) << line;
}

TEST_F(Lettering_test, AMissingFontIsNamedAndTheTextStillDrawn)
{
    const Font_places found = Font_places_find();
    const std::string none = "/nonexistent/tintora/Andika-Regular.ttf";
    const std::string problem = Lettering_open({none, "/nonexistent/tintora/unifont.otf"});
    EXPECT_NE(problem.find("cannot open the font " + none), std::string::npos) << problem;
    EXPECT_NE(problem.find("/nonexistent/tintora/unifont.otf"), std::string::npos) << problem;
    EXPECT_EQ(Lettering_kind(), "8 x 8");
    EXPECT_EQ(Letters_width(Letters::text, "Кошка"), 40);
    EXPECT_GT(Ink(Drawn(Letters::text, "Cat")), 10);
    EXPECT_EQ(Letters_missing("Кошка"), 5);

    // Without Andika, Unifont draws everything.
    EXPECT_NE(Lettering_open({none, found.fallback}), "");
    EXPECT_EQ(Lettering_kind(), "Unifont");
    EXPECT_EQ(Letters_missing("Кошка 小猫"), 0);
    EXPECT_EQ(Letters_width(Letters::text, "Кошка"), 5 * 8);

    // A file that is no font is named as one that cannot be used.
    const std::string not_font = std::string(TINTORA_SOURCE) + "/README.md";
    const std::string refused = Lettering_open({not_font, found.fallback});
    EXPECT_NE(refused.find("the font " + not_font + " cannot be used"), std::string::npos) << refused;
    EXPECT_EQ(Lettering_kind(), "Unifont");
}

// A card's title on two lines of the title letters, centred in the cell, a
// longer one cut with "…" on the second.
TEST_F(Lettering_test, ACardTitleTakesTwoLinesAndIsCutAfterThem)
{
    ASSERT_EQ(Lettering_open(Font_places_find()), "");
    const std::string title = "Кошка и собака играют вместе в большом зелёном саду";
    const std::vector<std::string> lines = Letters_lines(Letters::title, title, book_title_width, book_title_lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(lines[1].size() - 3), "…");

    Picture_card card;
    card.title = title;
    card.thumbnail.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 160, 180, 32, 0xFF0000, 0xFF00, 0xFF, 0));
    SDL_Surface* screen = Surface_make(800, 900);
    Book_cell_draw(screen, 0, 0, card, false);
    for (int k = 0; k < 2; ++k) {
        SDL_Surface* expected = Surface_make(200, book_title_line_height);
        Letters_draw(expected, Letters::title, (200 - Letters_width(Letters::title, lines[static_cast<std::size_t>(k)])) / 2,
                     0, lines[static_cast<std::size_t>(k)], SDL_Color{240, 240, 240, 0});
        int differ = 0;
        for (int y = 0; y < book_title_line_height; ++y)
            for (int x = 0; x < 200; ++x) {
                const auto* row = static_cast<const std::uint32_t*>(screen->pixels) +
                                  (book_title_y + k * book_title_line_height + y) * screen->pitch / 4;
                const auto* want = static_cast<const std::uint32_t*>(expected->pixels) + y * expected->pitch / 4;
                differ += (row[x] & 0xFFFFFF) != (want[x] & 0xFFFFFF);
            }
        EXPECT_EQ(differ, 0) << "line " << k << ": " << lines[static_cast<std::size_t>(k)];
        EXPECT_GT(Ink(Pixels_of(expected)), 100);
        SDL_FreeSurface(expected);
    }
    SDL_FreeSurface(screen);
}

// The one-line translations of a catalogue, po/LANG.po, English to its own.
std::map<std::string, std::string> Catalogue_lines(const std::string& path)
{
    std::map<std::string, std::string> lines;
    std::ifstream in(path);
    std::string line, english;
    const auto quoted = [](const std::string& text, std::size_t from) {
        return text.substr(from + 1, text.size() - from - 2);
    };
    while (std::getline(in, line)) {
        if (line.rfind("msgid \"", 0) == 0)
            english = quoted(line, 6);
        else if (line.rfind("msgstr \"", 0) == 0 && !english.empty())
            lines[english] = quoted(line, 7);
    }
    return lines;
}

// The words on the book's buttons fit their buttons in every language, so
// none is cut: a card's buttons (Print, Save image, Start again) and the
// answers to its question.
TEST_F(Lettering_test, EveryLanguagesButtonWordsFitTheirButtons)
{
    ASSERT_EQ(Lettering_open(Font_places_find()), "");
    const int card_room = Book_button_place({0, 0}, 0, book_buttons_most).width - 6;
    const int answer_room = Book_answer_place(Book_answer::yes).width - 6;
    const std::vector<std::pair<std::string, int>> buttons{
        {"Print", card_room}, {"Save image", card_room}, {"Start again", card_room},
        {"Yes", answer_room}, {"No", answer_room}};
    std::ifstream linguas(std::string(TINTORA_SOURCE) + "/po/LINGUAS");
    std::vector<std::string> languages{""};
    for (std::string line; std::getline(linguas, line);)
        if (!line.empty() && line[0] != '#')
            languages.push_back(line);
    ASSERT_GT(languages.size(), 1u);
    for (const std::string& language : languages) {
        const auto catalogue = language.empty() ? std::map<std::string, std::string>{}
                                                : Catalogue_lines(std::string(TINTORA_SOURCE) + "/po/" + language + ".po");
        for (const auto& [english, room] : buttons) {
            const auto found = catalogue.find(english);
            const std::string words = found == catalogue.end() || found->second.empty() ? english : found->second;
            if (!language.empty()) {
                EXPECT_NE(found, catalogue.end()) << language << ": no \"" << english << "\"";
            }
            EXPECT_LE(Letters_width(Letters::text, words), room) << (language.empty() ? "en" : language) << ": \""
                                                                << words << "\" is wider than its button";
        }
    }
}

}  // namespace
