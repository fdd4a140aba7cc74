// Titles in four scripts in the real windows of the book and the maker:
// each card's title band and the maker's title box photographed and
// compared, pixel for pixel, with the same text drawn here by the program's
// own letters. An 8 x 8 font, which shows each of these letters as '?',
// fails it; so would a title drawn in the wrong place or the wrong font.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <SDL.h>
#include "e2e_fixture.h"
#include "book/book_layout.h"
#include "book/lettering.h"
#include "picture_file/utf8_text.h"
#include "draw/draw_screen.h"

namespace {

namespace fs = std::filesystem;

const std::string palette = "230,57,70\n255,183,3\n33,158,188\n106,176,76\n244,162,97\n142,90,60\n255,255,255\n0,0,0\n";
const std::vector<std::string> titles{"Кошка", "Γάτα", "小猫", "قطة"};
const Rgb8 book_background{0x30, 0x30, 0x30};
const Rgb8 box_background{30, 50, 110};

std::string Picture_titled(const std::string& title)
{
    std::string text = palette + title + "\n";
    for (int row = 0; row < 40; ++row)
        text += std::string(40, ' ') + "\n";
    return text;
}

// `lines` drawn by the letters on a `background` of w x h, line k at
// (x_of(line), k * line_height), in `colour`.
template <typename Place>
Image Letters_image(int w, int h, Rgb8 background, Letters size, const std::vector<std::string>& lines,
                    int line_height, Place x_of, SDL_Color colour)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, background.r, background.g, background.b));
    for (std::size_t k = 0; k < lines.size(); ++k)
        Letters_draw(surface, size, x_of(lines[k]), static_cast<int>(k) * line_height, lines[k], colour);
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 3))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &r, &g, &b);
            Image_set(image, x, y, Rgb8{r, g, b});
        }
    SDL_FreeSurface(surface);
    return image;
}

// A card's title band as the book draws it: up to two lines, each centred.
Image Title_band(const std::string& title)
{
    return Letters_image(book_cell_width, book_title_lines * book_title_line_height, book_background, Letters::title,
                         Letters_lines(Letters::title, title, book_title_width, book_title_lines),
                         book_title_line_height,
                         [](const std::string& line) { return (book_cell_width - Letters_width(Letters::title, line)) / 2; },
                         SDL_Color{240, 240, 240, 0});
}

// The first line of the maker's box.
Image Box_line(const std::string& line)
{
    return Letters_image(box_text_width, Letters_line_height(Letters::text), box_background, Letters::text, {line},
                         Letters_line_height(Letters::text), [](const std::string&) { return 0; },
                         SDL_Color{255, 255, 255, 0});
}

int Differing(const Image& shot, int x0, int y0, const Image& expected)
{
    if (shot.rgb.empty() || x0 + expected.width > shot.width || y0 + expected.height > shot.height)
        return expected.width * expected.height;
    int differing = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            differing += !(Image_at(shot, x0 + x, y0 + y) == Image_at(expected, x, y));
    return differing;
}

class Letters_test : public E2e_test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/tintora-letters-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        data = folder;
        ASSERT_EQ(Lettering_open(Font_places_find()), "") << "the fonts this test draws with are missing";
    }
    void TearDown() override
    {
        E2e_test::TearDown();
        std::error_code ignored;
        fs::remove_all(data, ignored);
    }
    std::string data;
};

// The titles are drawn from the fonts, not as '?': each differs from the
// same number of '?' drawn the same way, so the comparison below can tell.
TEST_F(Letters_test, TheTitlesAreNotQuestionMarks)
{
    for (const std::string& title : titles) {
        EXPECT_EQ(Letters_missing(title), 0) << title;
        const std::string marks(Utf8_decode(title).size(), '?');
        EXPECT_GT(Differing(Title_band(marks), 0, 0, Title_band(title)), 20) << title;
    }
}

TEST_F(Letters_test, TheBookShowsOwnTitlesInEveryScript)
{
    const std::string own = data + "/tintora/pictures";
    fs::create_directories(own);
    // Named in the order the book lists them: after "New picture", cells 1 to 4.
    for (std::size_t k = 0; k < titles.size(); ++k) {
        const std::string path = own + "/" + std::string(1, static_cast<char>('a' + k)) + ".txt";
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        const std::string text = Picture_titled(titles[k]);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    Program_setup setup;
    const char* asked = std::getenv("TINTORA_E2E_BOOK");
    setup.executable = asked && *asked ? asked : TINTORA_BOOK;
    setup.name = "tintora-book";
    setup.display = E2e_shared().server.display;
    setup.environment = {{"XDG_DATA_HOME", data}};
    run = Program_start(setup);
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(Caption_wait("Tintora pictures"));
    for (std::size_t k = 0; k < titles.size(); ++k) {
        const int cell = static_cast<int>(k) + 1;
        const int x = cell % book_columns * book_cell_width;
        const int y = cell / book_columns * book_cell_height + book_title_y;
        const Image expected = Title_band(titles[k]);
        Image shot;
        const bool shown = Wait_until(20, [&] {
            shot = Grab();
            return Differing(shot, x, y, expected) == 0;
        });
        EXPECT_TRUE(shown) << titles[k] << ": " << Differing(shot, x, y, expected) << " pixels of its card's title differ; "
                           << Shot_save(shot, "book-" + std::to_string(cell)) << " against "
                           << Shot_save(expected, "book-" + std::to_string(cell) + "-expected");
    }
}

TEST_F(Letters_test, TheMakersTitleBoxShowsTheTitleInEveryScript)
{
    for (const std::string& title : titles) {
        Program_setup setup;
        const char* asked = std::getenv("TINTORA_E2E_DRAW");
        setup.executable = asked && *asked ? asked : TINTORA_DRAW;
        setup.name = "tintora-draw";
        setup.picture = Picture_titled(title);
        setup.picture_file = "owl.txt";
        setup.arguments = {"owl.txt"};
        setup.display = E2e_shared().server.display;
    setup.environment = {{"XDG_DATA_HOME", data}};
        run = Program_start(setup);
        ASSERT_GT(run.pid, 0);
        ASSERT_TRUE(Caption_wait("Tintora drawing: " + title));
        Key(XK_t);
        const Image expected = Box_line("Title: " + title + "_");
        Image shot;
        int top = -1;
        const bool shown = Wait_until(20, [&] {
            shot = Grab();
            // The box's white top edge, found from the bottom up at both
            // ends of the box, where no text reaches.
            top = -1;
            for (int y = shot.height - 2; y > 0 && top < 0 && !shot.rgb.empty(); --y)
                if (Image_at(shot, 2, y) == Rgb8{255, 255, 255} && Image_at(shot, 2, y + 1) == box_background &&
                    Image_at(shot, shot.width - 3, y) == Rgb8{255, 255, 255})
                    top = y;
            return top >= 0 && Differing(shot, box_text_x, top + box_text_top, expected) == 0;
        });
        EXPECT_TRUE(shown) << title << ": the title box's first line differs (box top " << top << "); "
                           << Shot_save(shot, "maker") << " against " << Shot_save(expected, "maker-expected");
        Program_stop(run);
    }
}

}  // namespace
