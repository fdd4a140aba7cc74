// The picture maker in a real window, used as a person uses it: shapes
// dragged with the pointer (fast, so that the pointer's positions lie far
// apart), saved and coloured in the painter; mirror, erasing, undo and
// redo; the question on Escape; a name in Cyrillic; saves that fail, into
// a folder the person may not write and part way through, leaving the old
// file as it was.
#include <sys/stat.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <SDL.h>
#include "e2e_fixture.h"
#include "letters_ink.h"
#include "book/font_places.h"
#include "book/lettering.h"
#include "draw/draw_screen.h"

namespace {

namespace fs = std::filesystem;

// A new picture's palette, and the box in which the maker asks and tells.
const std::array<Tint, 8> new_palette{{{230, 40, 40}, {250, 150, 30}, {250, 220, 40}, {60, 180, 70},
                                       {60, 130, 230}, {150, 80, 200}, {140, 90, 50}, {255, 255, 255}}};
const Rgb8 box_colour{30, 50, 110};
const Rgb8 mirror_colour{0, 190, 255};
// The strip across the bottom that shows a new picture's hint.
const Rgb8 hint_colour{60, 60, 60};
const std::string new_palette_text =
    "230,40,40\n250,150,30\n250,220,40\n60,180,70\n60,130,230\n150,80,200\n140,90,50\n255,255,255\n";

class Draw_test : public E2e_test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/tintora-draw-data-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        data = folder;
        own = data + "/tintora/pictures";
    }
    void TearDown() override
    {
        E2e_test::TearDown();
        std::error_code ignored;
        fs::remove_all(data, ignored);
    }

    // Starts the maker (with `picture` as owl.txt when given) and waits for
    // its window, captioned `caption`, to show the board.
    ::testing::AssertionResult Draw_start(std::vector<std::string> arguments, const std::string& caption,
                                          std::optional<std::string> picture = std::nullopt)
    {
        Program_setup setup;
        const char* asked = std::getenv("TINTORA_E2E_DRAW");   // the Windows build's, under Wine
        setup.executable = asked && *asked ? asked : TINTORA_DRAW;
        setup.name = "tintora-draw";
        setup.display = E2e_shared().server.display;
        setup.picture = picture;
        setup.picture_file = "owl.txt";
        setup.arguments = std::move(arguments);
        setup.user = user;
        setup.environment = {{"XDG_DATA_HOME", data}};
        for (const auto& variable : session)
            setup.environment.push_back(variable);
        if (fail_after >= 0)
            setup.environment.push_back({"TINTORA_DRAW_FAIL_AFTER", std::to_string(fail_after)});
        if (display_language_only)
            Program_display_language_only(setup);
        run = Program_start(setup);
        if (run.pid <= 0)
            return ::testing::AssertionFailure() << "the maker could not be started";
        return Maker_wait(caption);
    }
    // Waits for the maker's window, captioned `caption`, to show the board.
    ::testing::AssertionResult Maker_wait(const std::string& caption)
    {
        if (::testing::AssertionResult shown = Caption_wait(caption); !shown)
            return shown;
        if (!Wait_until(20, [&] {
                const Image shot = Grab();
                return !shot.rgb.empty() && Image_at(shot, 10, 110) == Rgb8{20, 20, 20};
            }))
            return ::testing::AssertionFailure() << "the board was never drawn";
        return ::testing::AssertionSuccess();
    }

    // A drag with `button` through the window pixels given, one pointer
    // motion to each, as a fast hand gives them.
    void Drag(const std::vector<std::pair<int, int>>& points, int button = 1)
    {
        Mouse_move(E2e_shared().watch, window, points[0].first, points[0].second);
        if (run.windows)
            Sleep_for(0.15);   // SDL's Windows driver places a press where it last saw the pointer
        Mouse_button(E2e_shared().watch, button, true);
        for (const auto& [x, y] : points) {
            Mouse_move(E2e_shared().watch, window, x, y);
            if (run.windows)
                Sleep_for(0.05);
        }
        Mouse_button(E2e_shared().watch, button, false);
    }
    // Ctrl and a key, at a hand's pace: SDL2 takes a release and a press
    // of one key in the same millisecond for the key's own repeat, which the
    // SDL 1.2 layer over it drops.
    void Control(X_keysym key)
    {
        Mouse_move(E2e_shared().watch, window, 400, 50);
        for (auto [symbol, down] : {std::pair{XK_Control_L, true}, {key, true}, {key, false}, {XK_Control_L, false}}) {
            Key_event(E2e_shared().watch, symbol, down);
            Sleep_for(0.02);
        }
    }
    // Waits for the question or message box across the bottom of the window.
    bool Box_shown(bool shown = true)
    {
        return Wait_until(20, [&] {
            const Image shot = Grab();
            return !shot.rgb.empty() && (Image_at(shot, 400, 895) == box_colour) == shown;
        });
    }

    // `text` as the maker writes it on the system it runs on: CR LF on Windows.
    std::string System_text(std::string text) const
    {
        if (run.windows)
            for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
                text.insert(at, 1, '\r');
        return text;
    }

    // Whether the hint strip is across the bottom of the window.
    bool Hint_shown(bool shown = true)
    {
        return Wait_until(20, [&] {
            const Image shot = Grab();
            return !shot.rgb.empty() && (Image_at(shot, 400, 895) == hint_colour) == shown;
        });
    }
    // A screenshot once two in a row, 100 ms apart, are the same.
    Image Stable_grab()
    {
        Image last;
        Wait_until(20, [&] {
            Image now = Grab();
            Sleep_for(0.1);
            const bool same = !now.rgb.empty() && now.rgb == last.rgb;
            last = std::move(now);
            return same;
        });
        return last;
    }
    // "?" as typed: Shift and the key that has it.
    void Question_mark()
    {
        Mouse_move(E2e_shared().watch, window, 400, 50);
        for (auto [symbol, down] : {std::pair{XK_Shift_L, true}, {XK_slash, true}, {XK_slash, false}, {XK_Shift_L, false}}) {
            Key_event(E2e_shared().watch, symbol, down);
            Sleep_for(0.02);
        }
    }

    std::string data, own;
    std::optional<uid_t> user;
    long fail_after = -1;
    std::vector<std::pair<std::string, std::string>> session;   // the language's variables
    bool display_language_only = false;   // under Wine: the program sees none of them (Program_display_language_only)
};

// The picture book with the own folder above, built beside the maker.
class Draw_book_test : public Draw_test {
protected:
    ::testing::AssertionResult Book_start()
    {
        Program_setup setup;
        setup.executable = TINTORA_BOOK;
        setup.name = "tintora-book";
        setup.display = E2e_shared().server.display;
        setup.environment = {{"XDG_DATA_HOME", data}};
        run = Program_start(setup);
        if (run.pid <= 0)
            return ::testing::AssertionFailure() << "the book could not be started";
        return Book_wait();
    }
    ::testing::AssertionResult Book_wait() { return Caption_wait("Tintora pictures"); }
    // Thumbnail `index` as the book shows it, once it shows `expected`.
    bool Thumb_shows(int index, const Image& expected)
    {
        return Wait_until(20, [&] {
            const Image shot = Grab();
            if (shot.rgb.empty())
                return false;
            for (int y = 0; y < 180; ++y)
                for (int x = 0; x < 160; ++x)
                    if (Image_at(shot, (index % 4) * 200 + 20 + x, (index / 4) * 225 + 12 + y) !=
                        Image_at(expected, 5 * x + 2, 5 * y + 2))
                        return false;
            return true;
        });
    }
};

// Marks squares (i, j) from columns i0..i1 of row j as outline.
void Row_outline(Screen_model& model, int i0, int i1, int j)
{
    for (int i = i0; i <= i1; ++i)
        Screen_model_square(model, i, j) = tint_outline;
}
void Column_outline(Screen_model& model, int i, int j0, int j1)
{
    for (int j = j0; j <= j1; ++j)
        Screen_model_square(model, i, j) = tint_outline;
}

TEST_F(Draw_test, ClosedShapeDraggedFastIsSavedAndFillsInThePainterWithoutLeaking)
{
    ASSERT_TRUE(Draw_start({"shape.txt"}, "Tintora drawing: shape"));
    // Four motions, 20 squares apart: the stroke joins them.
    Drag({{105, 205}, {505, 205}, {505, 605}, {105, 605}, {105, 205}});
    Screen_model model = Screen_model_create(new_palette);
    Row_outline(model, 5, 25, 5);
    Row_outline(model, 5, 25, 25);
    Column_outline(model, 5, 5, 25);
    Column_outline(model, 25, 5, 25);
    ASSERT_TRUE(Screen_wait(Screen_model_draw(model), "shape drawn"));
    Control(XK_s);
    const std::string path = run.folder + "/shape.txt";
    ASSERT_TRUE(Wait_until(20, [&] { return fs::exists(path); }));
    std::string expected = new_palette_text + "\n" + "\n\n\n\n";   // no title, rows 1 to 4 empty
    const std::string side = "    x" + std::string(19, ' ') + "x\n";
    const std::string across = "    " + std::string(21, 'x') + "\n";
    expected += across;
    for (int j = 6; j < 25; ++j)
        expected += side;
    expected += across;
    EXPECT_EQ(File_slurp(path), expected);
    Key(XK_Escape);   // saved: no question
    ASSERT_TRUE(Exit_wait(0));

    ASSERT_TRUE(Start(expected));
    ASSERT_TRUE(Screen_wait(Screen_model_draw(model), "painter's first view"));
    Click(300, 400);
    EXPECT_EQ(Screen_model_fill(model, 10, 15), 19 * 19);
    ASSERT_TRUE(Screen_wait(Screen_model_draw(model), "inside filled"));
    Key(XK_Escape);
    ASSERT_TRUE(Exit_wait(0));
}

TEST_F(Draw_test, MirrorEraseUndoAndRedo)
{
    ASSERT_TRUE(Draw_start({}, "Tintora drawing: new picture"));
    Key(XK_m);
    Drag({{45, 145}, {185, 145}});
    Screen_model model = Screen_model_create(new_palette);
    Row_outline(model, 2, 9, 2);
    Row_outline(model, 30, 37, 2);
    Image drawn = Screen_model_draw(model);
    Image_box(drawn, 400, 101, 400, 899, mirror_colour);
    ASSERT_TRUE(Screen_wait(drawn, "mirrored"));

    Drag({{45, 145}, {105, 145}}, 3);
    for (int i : {2, 3, 4, 5, 34, 35, 36, 37})
        Screen_model_square(model, i, 2) = tint_default;
    Image erased = Screen_model_draw(model);
    Image_box(erased, 400, 101, 400, 899, mirror_colour);
    ASSERT_TRUE(Screen_wait(erased, "erased, mirrored"));

    Control(XK_z);
    ASSERT_TRUE(Screen_wait(drawn, "erasing undone"));
    Control(XK_z);
    Image blank = Screen_model_draw(Screen_model_create(new_palette));
    Image_box(blank, 400, 101, 400, 899, mirror_colour);
    ASSERT_TRUE(Screen_wait(blank, "drawing undone"));
    Control(XK_y);
    Control(XK_y);
    ASSERT_TRUE(Screen_wait(erased, "both redone"));
    Key(XK_m);
    ASSERT_TRUE(Screen_wait(Screen_model_draw(model), "mirror off"));
}

// The right button pressed while the left draws does not take the stroke
// over: the stroke stays the left button's until its release, and Ctrl+Z
// takes all of it back.
TEST_F(Draw_test, ASecondButtonDuringAStrokeLeavesItWholeForUndo)
{
    ASSERT_TRUE(Draw_start({}, "Tintora drawing: new picture"));
    X_watch& watch = E2e_shared().watch;
    Mouse_move(watch, window, 105, 205);
    Mouse_button(watch, 1, true);
    Mouse_move(watch, window, 505, 205);
    Mouse_button(watch, 3, true);
    Mouse_move(watch, window, 505, 405);
    Mouse_button(watch, 1, false);
    Mouse_button(watch, 3, false);
    Screen_model model = Screen_model_create(new_palette);
    Row_outline(model, 5, 25, 5);
    Column_outline(model, 25, 5, 15);
    ASSERT_TRUE(Screen_wait(Screen_model_draw(model), "drawn with the right button pressed on the way"));
    Control(XK_z);
    ASSERT_TRUE(Screen_wait(Screen_model_draw(Screen_model_create(new_palette)), "the whole stroke undone"));
    Control(XK_y);
    ASSERT_TRUE(Screen_wait(Screen_model_draw(model), "redone"));
    Key(XK_Escape);
    ASSERT_TRUE(Box_shown());
    Key(XK_n);
    ASSERT_TRUE(Exit_wait(0));
}

// P opens the painter on the drawing as it stands, unsaved; the maker comes
// back when the painter is closed.
TEST_F(Draw_test, TryItShowsTheDrawingInThePainterWithoutSaving)
{
    ASSERT_TRUE(Draw_start({"owl.txt"}, "Tintora drawing: owl"));
    Drag({{105, 205}, {505, 205}});
    Key(XK_p);
    X_window painter = 0;
    ASSERT_TRUE(Wait_until(30, [&] { return (painter = Window_find(E2e_shared().watch, "Tintora")) != 0; }));
    Screen_model model = Screen_model_create(new_palette);
    Row_outline(model, 5, 25, 5);
    const X_window maker = window;
    window = painter;
    EXPECT_TRUE(Screen_wait(Screen_model_draw(model), "in the painter"));
    Key(XK_Escape);
    window = maker;
    ASSERT_TRUE(Maker_wait("Tintora drawing: owl"));
    EXPECT_TRUE(Screen_wait(Screen_model_draw(model), "back in the maker"));
    EXPECT_FALSE(fs::exists(run.folder + "/owl.txt"));
    Key(XK_Escape);
    ASSERT_TRUE(Box_shown());   // still not saved
    Key(XK_n);
    ASSERT_TRUE(Exit_wait(0));
}

TEST_F(Draw_test, EscapeWithChangesAsksEnterSavesNDiscardsEscapeGoesBack)
{
    ASSERT_TRUE(Draw_start({"owl.txt"}, "Tintora drawing: owl"));
    Drag({{205, 305}, {405, 305}});
    Key(XK_Escape);
    ASSERT_TRUE(Box_shown());
    Key(XK_Escape);   // back to drawing
    ASSERT_TRUE(Box_shown(false));
    Close_request();  // closing the window asks the same
    ASSERT_TRUE(Box_shown());
    Key(XK_n);
    ASSERT_TRUE(Exit_wait(0));
    EXPECT_FALSE(fs::exists(run.folder + "/owl.txt"));
}

TEST_F(Draw_test, ANewPictureNamedAndTitledInCyrillicIsSavedInTheOwnFolder)
{
    // The SDL 1.2 layer over SDL2 takes typed characters from SDL2's text
    // input, which gives none for a key whose symbol XTest has just changed
    // (nor for one of a Russian layout set with setxkbmap, tried by hand).
    const char* libraries = std::getenv("LD_LIBRARY_PATH");
    if (libraries && std::string(libraries).find("sdl12-compat") != std::string::npos)
        GTEST_SKIP() << "no Cyrillic key presses reach a program on the SDL 1.2 layer over SDL2 here";
    ASSERT_TRUE(Draw_start({}, "Tintora drawing: new picture"));
    Drag({{205, 305}, {405, 305}});
    Key(XK_t);
    Text_type(E2e_shared().watch, window, "Сова");
    Key(XK_Return);
    ASSERT_TRUE(Wait_until(10, [&] {
        return Window_title_utf8(E2e_shared().watch, window) == std::optional<std::string>("Tintora drawing: Сова");
    })) << "caption: " << Window_title_utf8(E2e_shared().watch, window).value_or("(none)");
    Key(XK_Escape);
    ASSERT_TRUE(Box_shown());
    Key(XK_Return);   // save: a new picture asks for its name, offering "сова" from the title
    for (int k = 0; k < 4; ++k) {
        Key(XK_BackSpace);
        Sleep_for(0.05);   // two presses of one key within 2 ms are taken for its repeat
    }
    Text_type(E2e_shared().watch, window, "сова.1");
    Key(XK_Return);   // refused: a name has no dot
    Sleep_for(0.5);
    EXPECT_TRUE(Program_running(run));
    EXPECT_FALSE(fs::exists(own)) << "saved under a name with a dot";
    for (int k = 0; k < 2; ++k) {
        Key(XK_BackSpace);
        Sleep_for(0.05);   // two presses of one key within 2 ms are taken for its repeat
    }
    Key(XK_Return);
    ASSERT_TRUE(Exit_wait(0));
    std::string line = new_palette_text + "Сова\n" + std::string(9, '\n') + std::string(9, ' ') + std::string(11, 'x') + "\n";
    EXPECT_EQ(File_slurp(own + "/сова.txt"), line);
}

// Escape asks, Enter opens the name box, and Escape there goes back to
// drawing: the leaving is forgotten, and a later save keeps the window open.
TEST_F(Draw_test, LeavingTheNameBoxForgetsTheQuit)
{
    ASSERT_TRUE(Draw_start({}, "Tintora drawing: new picture"));
    Drag({{105, 205}, {505, 205}});
    Key(XK_Escape);
    ASSERT_TRUE(Box_shown());
    Key(XK_Return);   // save first: a new picture is asked for its name
    Key(XK_Escape);   // not now
    ASSERT_TRUE(Box_shown(false));
    Drag({{105, 405}, {505, 405}});
    Screen_model model = Screen_model_create(new_palette);
    Row_outline(model, 5, 25, 5);
    Row_outline(model, 5, 25, 15);
    ASSERT_TRUE(Screen_wait(Screen_model_draw(model), "drawn after leaving the name box"));
    Control(XK_s);
    Text_type(E2e_shared().watch, window, "ball");
    Key(XK_Return);
    ASSERT_TRUE(Wait_until(20, [&] { return fs::exists(own + "/ball.txt"); }));
    const std::string across = "    " + std::string(21, 'x') + "\n";
    EXPECT_EQ(File_slurp(own + "/ball.txt"), new_palette_text + "\n" + "\n\n\n\n" + across + std::string(9, '\n') + across);
    Drag({{105, 605}, {505, 605}});   // still open
    Row_outline(model, 5, 25, 25);
    ASSERT_TRUE(Screen_wait(Screen_model_draw(model), "drawn after the save"));
    Key(XK_Escape);
    ASSERT_TRUE(Box_shown());
    Key(XK_n);
    ASSERT_TRUE(Exit_wait(0));
}

// The name box offers a name made from the title, which Enter takes.
TEST_F(Draw_test, TheNameOfferedIsMadeFromTheTitle)
{
    ASSERT_TRUE(Draw_start({}, "Tintora drawing: new picture"));
    Drag({{105, 205}, {505, 205}});
    Key(XK_t);
    Key_event(E2e_shared().watch, XK_Shift_L, true);
    Key(XK_a);
    Key_event(E2e_shared().watch, XK_Shift_L, false);
    Text_type(E2e_shared().watch, window, " ball");
    Key(XK_Return);
    ASSERT_TRUE(Wait_until(10, [&] {
        return Window_title_utf8(E2e_shared().watch, window) == std::optional<std::string>("Tintora drawing: A ball");
    })) << "caption: " << Window_title_utf8(E2e_shared().watch, window).value_or("(none)");
    Control(XK_s);
    ASSERT_TRUE(Box_shown());
    Shot_save(Grab(), "name-offered");
    Key(XK_Return);
    ASSERT_TRUE(Wait_until(20, [&] { return fs::exists(own + "/a-ball.txt"); }))
        << "nothing saved as a-ball.txt; " << Shot_save(Grab(), "not-saved");
    EXPECT_EQ(File_slurp(own + "/a-ball.txt"), new_palette_text + "A ball\n\n\n\n\n    " + std::string(21, 'x') + "\n");
    Key(XK_Escape);   // saved: no question
    ASSERT_TRUE(Exit_wait(0));
}

// --trace looks at what it is given before reading it: a device, a pipe
// with no writer and a folder are refused by what they are, a large file
// that is not a PNG by its first bytes; each with one line naming it, and
// exit status 2, having read next to nothing of it.
TEST_F(Draw_test, TraceRefusesWhatIsNoPngBeforeReadingIt)
{
    const std::string pipe = data + "/pipe.png", link = data + "/link.png", folder = data + "/folder.png",
                      big = data + "/big.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink(pipe, link);
    fs::create_directory(folder);
    std::ofstream(big, std::ios::binary) << "GIF89a";
    fs::resize_file(big, 300'000'000);   // sparse: 300 MB read, few stored
    struct Case {
        const char* what;
        std::string path;
        const char* why;
    } cases[] = {
        {"a device", "/dev/zero", "it is a device"},
        {"a pipe with no writer", pipe, "it is a pipe"},
        {"a link to a pipe", link, "it is a pipe"},
        {"a folder", folder, "it is a directory"},
        {"300 MB that is not a PNG", big, "is not a PNG image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program_setup setup;
        const char* asked = std::getenv("TINTORA_E2E_DRAW");
        setup.executable = asked && *asked ? asked : TINTORA_DRAW;
        setup.name = "tintora-draw";
        setup.display = E2e_shared().server.display;
        setup.arguments = {"--trace", c.path};
        setup.environment = {{"XDG_DATA_HOME", data}};
        run = Program_start(setup);
        ASSERT_GT(run.pid, 0);
        ASSERT_TRUE(Exit_wait(2));
        const std::string err = Program_stderr(run);
        EXPECT_EQ(err.rfind("Tintora drawing: ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("\"" + c.path + "\""), std::string::npos) << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
        EXPECT_LT(run.rchar, 1 << 20) << "read " << run.rchar << " bytes";
        Program_stop(run);
    }
}

// The file as the system writes text: CR LF on Windows, so that Notepad
// shows it as lines; an opened file with LF line ends reads the same.
TEST_F(Draw_test, OpenDrawSaveWithTheSystemsLineEnds)
{
    const std::string old_text = new_palette_text + "Old owl\n  x  x\n";
    ASSERT_TRUE(Draw_start({"owl.txt"}, "Tintora drawing: Old owl", old_text));
    Screen_model model = Screen_model_create(new_palette);
    Screen_model_outline(model, {"  x  x"});
    ASSERT_TRUE(Screen_wait(Screen_model_draw(model), "opened"));
    Drag({{105, 205}, {505, 205}});
    Row_outline(model, 5, 25, 5);
    ASSERT_TRUE(Screen_wait(Screen_model_draw(model), "drawn"));
    Control(XK_s);
    std::string expected = new_palette_text + "Old owl\n  x  x\n\n\n\n    " + std::string(21, 'x') + "\n";
    if (run.windows)
        for (std::size_t at = 0; (at = expected.find('\n', at)) != std::string::npos; at += 2)
            expected.insert(at, 1, '\r');
    EXPECT_TRUE(Wait_until(20, [&] { return File_slurp(run.folder + "/owl.txt") == expected; }))
        << File_slurp(run.folder + "/owl.txt");
    Key(XK_Escape);
    ASSERT_TRUE(Exit_wait(0));
}

// A file that says more than the painter shows opens as the painter shows
// it; the first save asks first, and Escape leaves the file as it was.
TEST_F(Draw_test, AFileTheMakerCannotKeepIsShownAsThePainterShowsItAndAskedAbout)
{
    const std::string text = new_palette_text + "Owl\n xX 3x\n";
    ASSERT_TRUE(Draw_start({"owl.txt"}, "Tintora drawing: Owl", text));
    Screen_model model = Screen_model_create(new_palette);
    Screen_model_outline(model, {" x x"});   // 'X' is answered with WHAT? and the digit is skipped
    ASSERT_TRUE(Screen_wait(Screen_model_draw(model), "as the painter shows it"));
    Control(XK_s);
    ASSERT_TRUE(Box_shown());
    Key(XK_Escape);
    ASSERT_TRUE(Box_shown(false));
    EXPECT_EQ(File_slurp(run.folder + "/owl.txt"), text);
    Control(XK_s);
    ASSERT_TRUE(Box_shown());
    Key(XK_Return);
    ASSERT_TRUE(Wait_until(20, [&] { return File_slurp(run.folder + "/owl.txt") == new_palette_text + "Owl\n x x\n"; }))
        << File_slurp(run.folder + "/owl.txt");
    Key(XK_Escape);
    ASSERT_TRUE(Exit_wait(0));
}

// A picture in the own folder that a child has coloured in the book: the
// painter, asked as the book asks it, keeps its colouring of a box.
class Draw_kept_test : public Draw_test {
protected:
    ::testing::AssertionResult Colouring_keep_made()
    {
        fs::create_directories(own);
        fs::create_directories(Colourings());
        std::ofstream(own + "/owl.txt", std::ios::binary) << picture;
        Program_setup setup;
        setup.picture = picture;
        setup.environment = {{"TINTORA_KEEP", Kept()}};
        if (::testing::AssertionResult started = Start(setup); !started)
            return started;
        Click(300, 400);   // inside the box
        if (!Wait_until(30, [&] { return File_slurp(Kept()).find("\n.") != std::string::npos; }))
            return ::testing::AssertionFailure() << "the painter kept no colouring in " << Kept();
        Key(XK_Escape);
        if (::testing::AssertionResult ended = Exit_wait(0); !ended)
            return ended;
        colouring = File_slurp(Kept());
        return ::testing::AssertionSuccess();
    }

    const std::string across = "    " + std::string(21, 'x') + "\n";
    const std::string picture = [this] {
        std::string text = new_palette_text + "Owl\n\n\n\n\n" + across;
        for (int j = 6; j < 25; ++j)
            text += "    x" + std::string(19, ' ') + "x\n";
        return text + across;
    }();
    std::string Colourings() const { return data + "/tintora/colourings"; }
    std::string Kept() const { return Colourings() + "/owl.own.colouring"; }
    std::string colouring;   // the file the painter kept
};

// An outline drawn in a coloured picture: Ctrl+S asks first; Escape leaves
// the picture and the child's colouring as they were, Enter saves.
TEST_F(Draw_kept_test, ASaveThatStartsTheColouringAgainAsksFirst)
{
    ASSERT_TRUE(Colouring_keep_made());
    ASSERT_TRUE(Draw_start({own + "/owl.txt"}, "Tintora drawing: Owl"));
    Drag({{105, 125}, {305, 125}});
    Control(XK_s);
    ASSERT_TRUE(Box_shown()) << "saved without asking; " << Shot_save(Grab(), "not-asked");
    Shot_save(Grab(), "colouring-question");
    Key(XK_Escape);
    ASSERT_TRUE(Box_shown(false));
    EXPECT_EQ(File_slurp(own + "/owl.txt"), picture);
    EXPECT_EQ(File_slurp(Kept()), colouring);
    Control(XK_s);
    ASSERT_TRUE(Box_shown());
    Key(XK_Return);
    const std::string saved =
        new_palette_text + "Owl\n    " + std::string(11, 'x') + picture.substr(new_palette_text.size() + 4);
    EXPECT_TRUE(Wait_until(20, [&] { return File_slurp(own + "/owl.txt") == saved; })) << File_slurp(own + "/owl.txt");
    EXPECT_EQ(File_slurp(Kept()), colouring) << "the maker wrote the colouring";
    Key(XK_Escape);   // saved: no question
    ASSERT_TRUE(Exit_wait(0));
}

// A new title keeps the colouring, so the save does not ask.
TEST_F(Draw_kept_test, ANewTitleIsSavedWithoutAsking)
{
    ASSERT_TRUE(Colouring_keep_made());
    ASSERT_TRUE(Draw_start({own + "/owl.txt"}, "Tintora drawing: Owl"));
    Key(XK_t);
    Text_type(E2e_shared().watch, window, " two");
    Key(XK_Return);
    ASSERT_TRUE(Wait_until(10, [&] {
        return Window_title_utf8(E2e_shared().watch, window) == std::optional<std::string>("Tintora drawing: Owl two");
    }));
    Control(XK_s);
    const std::string saved = new_palette_text + "Owl two\n" + picture.substr(new_palette_text.size() + 4);
    EXPECT_TRUE(Wait_until(20, [&] { return File_slurp(own + "/owl.txt") == saved; }))
        << File_slurp(own + "/owl.txt") << Shot_save(Grab(), "title-not-saved");
    EXPECT_EQ(File_slurp(Kept()), colouring);
    Key(XK_Escape);
    ASSERT_TRUE(Exit_wait(0));
}

// A picture whose rows are numbered by hand, as the format allows: the
// first save names the lines it would change and saves only on Enter;
// Escape leaves the file as it was.
TEST_F(Draw_test, NumberedRowsAreNamedBeforeTheFirstSave)
{
    const std::string text = new_palette_text + "Owl\n1                  x\n2  x\n";
    ASSERT_TRUE(Draw_start({"owl.txt"}, "Tintora drawing: Owl", text));
    Screen_model model = Screen_model_create(new_palette);
    Screen_model_outline(model, {"                  x", "  x"});
    ASSERT_TRUE(Screen_wait(Screen_model_draw(model), "as the painter shows it"));
    Control(XK_s);
    ASSERT_TRUE(Box_shown());
    // The question, one line for each of the two rows, between its first and last line.
    const Image asked = Grab();
    Shot_save(asked, "numbered-rows-question");
    const int top = 900 - 30 - 22 * 4;   // the box grows up from the bottom by 22 pixels a line
    EXPECT_EQ(Image_at(asked, 400, top), (Rgb8{255, 255, 255})) << "the box is not four lines high";
    EXPECT_NE(Image_at(asked, 400, top - 1), box_colour);
    Key(XK_Escape);
    ASSERT_TRUE(Box_shown(false));
    EXPECT_EQ(File_slurp(run.folder + "/owl.txt"), text);
    Control(XK_s);
    ASSERT_TRUE(Box_shown());
    Key(XK_Return);
    const std::string saved = System_text(new_palette_text + "Owl\n                  x\n  x\n");
    EXPECT_TRUE(Wait_until(20, [&] { return File_slurp(run.folder + "/owl.txt") == saved; }))
        << File_slurp(run.folder + "/owl.txt");
    Key(XK_Escape);
    ASSERT_TRUE(Exit_wait(0));
}

// The file changed on the disk while the maker had it open (a text editor
// gave it another title): Ctrl+S asks; Escape leaves the other's file, N
// saves the picture under a new name, Enter replaces the file.
TEST_F(Draw_test, AFileChangedOnTheDiskIsReplacedOnlyWhenAsked)
{
    const std::string text = new_palette_text + "Owl\n x\n";
    const std::string edited = new_palette_text + "Cat\n x\n";
    ASSERT_TRUE(Draw_start({"owl.txt"}, "Tintora drawing: Owl", text));
    Drag({{105, 205}, {505, 205}});
    const std::string path = run.folder + "/owl.txt";
    std::ofstream(path, std::ios::binary) << edited;
    Control(XK_s);
    ASSERT_TRUE(Box_shown());
    Shot_save(Grab(), "changed-on-disk-question");
    Key(XK_Escape);
    ASSERT_TRUE(Box_shown(false));
    EXPECT_EQ(File_slurp(path), edited);

    Control(XK_s);
    ASSERT_TRUE(Box_shown());
    Key(XK_n);   // a new name, in the own folder
    Sleep_for(0.3);
    Text_type(E2e_shared().watch, window, "-2");
    Key(XK_Return);
    const std::string mine = new_palette_text + "Owl\n x\n\n\n\n    " + std::string(21, 'x') + "\n";
    EXPECT_TRUE(Wait_until(20, [&] { return File_slurp(own + "/owl-2.txt") == System_text(mine); })) << File_slurp(own + "/owl-2.txt");
    EXPECT_EQ(File_slurp(path), edited);

    // The new file changed in turn: Enter replaces it.
    std::ofstream(own + "/owl-2.txt", std::ios::binary) << edited;
    Drag({{105, 305}, {205, 305}});
    Control(XK_s);
    ASSERT_TRUE(Box_shown());
    Key(XK_Return);
    const std::string replaced = System_text(mine + "\n\n\n\n    xxxxxx\n");
    EXPECT_TRUE(Wait_until(20, [&] { return File_slurp(own + "/owl-2.txt") == replaced; }))
        << File_slurp(own + "/owl-2.txt");
    ASSERT_TRUE(Box_shown(false));
    Key(XK_Escape);
    ASSERT_TRUE(Exit_wait(0));
    EXPECT_EQ(File_slurp(path), edited);
}

// A read-only picture is not replaced, whoever runs the maker: the window
// says so, and the file keeps its bytes and its mode.
TEST_F(Draw_test, AReadOnlyPictureIsNotReplaced)
{
    const std::string text = new_palette_text + "Owl\n x\n";
    ASSERT_TRUE(Draw_start({"owl.txt"}, "Tintora drawing: Owl", text));
    const std::string path = run.folder + "/owl.txt";
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Drag({{105, 205}, {505, 205}});
    Control(XK_s);
    ASSERT_TRUE(Box_shown());
    Shot_save(Grab(), "read-only");
    EXPECT_EQ(File_slurp(path), text);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Key(XK_Escape);
    ASSERT_TRUE(Box_shown(false));
    Key(XK_Escape);
    ASSERT_TRUE(Box_shown());
    Key(XK_n);
    ASSERT_TRUE(Exit_wait(0));
    EXPECT_EQ(File_slurp(path), text);
}

// A private picture reached through a symbolic link: the save changes the
// file the link names, which stays private, and the link stays a link.
TEST_F(Draw_test, APrivatePictureThroughALinkStaysPrivateAndLinked)
{
    const std::string text = new_palette_text + "Owl\n x\n";
    ASSERT_TRUE(Draw_start({"owl.txt"}, "Tintora drawing: Owl", text));
    const std::string kept = data + "/kept-owl.txt";
    const std::string link = run.folder + "/owl.txt";
    fs::rename(link, kept);
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(kept, link);
    Drag({{105, 205}, {505, 205}});
    Control(XK_s);
    const std::string saved = new_palette_text + "Owl\n x\n\n\n\n    " + std::string(21, 'x') + "\n";
    EXPECT_TRUE(Wait_until(20, [&] { return File_slurp(kept) == saved; })) << File_slurp(kept);
    EXPECT_TRUE(fs::is_symlink(link)) << "the link became a plain file";
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    Key(XK_Escape);   // saved: no question
    ASSERT_TRUE(Exit_wait(0));
}

// The old file stays byte for byte when a save fails, and the window says
// what failed and where.
TEST_F(Draw_test, FailedSavesLeaveTheOldFileAndSaySo)
{
    const std::string old_text = new_palette_text + "Old owl\n  x  x\n";
    struct Case {
        const char* what;
        std::optional<uid_t> user;   // nobody: the folder is root's, so read-only for the maker
        long fail_after;
    } cases[] = {{"read-only folder", 65534, -1}, {"disk full part way", std::nullopt, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user = c.user;
        fail_after = c.fail_after;
        ASSERT_TRUE(Draw_start({"owl.txt"}, "Tintora drawing: Old owl", old_text));
        // Only the folder is read-only: the file itself anyone may write, or
        // the maker would not try (a read-only file is not replaced).
        fs::permissions(run.folder + "/owl.txt", fs::perms::others_write, fs::perm_options::add);
        Drag({{205, 305}, {405, 305}});
        Control(XK_s);
        ASSERT_TRUE(Box_shown());
        const Image shot = Grab();
        Shot_save(shot, std::string("failed-") + (c.user ? "readonly" : "partway"));
        EXPECT_EQ(File_slurp(run.folder + "/owl.txt"), old_text);
        EXPECT_EQ(std::distance(fs::directory_iterator(run.folder), fs::directory_iterator()), 2)
            << "only the program's link and owl.txt";
        Key(XK_Return);   // the message goes
        ASSERT_TRUE(Box_shown(false));
        Key(XK_Escape);
        ASSERT_TRUE(Box_shown());
        Key(XK_n);
        ASSERT_TRUE(Exit_wait(0));
        Program_stop(run);
    }
}

}  // namespace

namespace {

// The book's first card starts a new picture; E or a right click on a
// picture of one's own opens it in the maker; back in the book, the card
// shows what was saved.
TEST_F(Draw_book_test, NewPictureCardAndTheChangeKey)
{
    ASSERT_TRUE(Book_start());
    Click(100, 100);   // the "New picture" card
    ASSERT_TRUE(Maker_wait("Tintora drawing: new picture"));
    Drag({{45, 145}, {185, 145}});
    Control(XK_s);
    Text_type(E2e_shared().watch, window, "boat");
    Key(XK_Return);
    ASSERT_TRUE(Wait_until(20, [&] { return fs::exists(own + "/boat.txt"); }));
    Key(XK_Escape);
    ASSERT_TRUE(Book_wait());
    Screen_model model = Screen_model_create(new_palette);
    Row_outline(model, 2, 9, 2);
    EXPECT_TRUE(Thumb_shows(1, Screen_model_draw(model))) << Shot_save(Grab(), "book-after-new");

    Click(300, 100, 3);   // a right click on it: the maker
    ASSERT_TRUE(Maker_wait("Tintora drawing: boat"));
    Drag({{45, 245}, {185, 245}});
    Control(XK_s);
    Sleep_for(0.5);
    Key(XK_Escape);
    ASSERT_TRUE(Book_wait());
    Row_outline(model, 2, 9, 7);
    EXPECT_TRUE(Thumb_shows(1, Screen_model_draw(model))) << Shot_save(Grab(), "book-after-change");

    Mouse_move(E2e_shared().watch, window, 300, 100);
    Key(XK_e);   // the key does the same
    ASSERT_TRUE(Maker_wait("Tintora drawing: boat"));
    Key(XK_Escape);
    ASSERT_TRUE(Book_wait());
    Key(XK_Escape);
    ASSERT_TRUE(Exit_wait(0));
}


// A bundled picture opened in the maker and saved as a copy of one's own:
// the new card comes among the own pictures, which moves every bundled
// card along. Back in the book, the frame is on the copy just saved, and
// Enter opens it, not whatever picture now has the old card's number.
TEST_F(Draw_book_test, TheSelectionStaysWithThePictureJustSaved)
{
    fs::create_directories(own);
    std::ofstream(own + "/dragon.txt") << Picture_text(new_palette, {"", "   xxxx"}, "A dragon");
    // The book: "New picture", the dragon, then the bundled aeroplane and apple.
    const std::string apple = File_slurp(std::string(TINTORA_PICTURES) + "/apple.txt");
    ASSERT_EQ(apple.substr(apple.find("A red apple")).substr(0, 26), "A red apple with a leaf\n\n\n")
        << "the apple's second row is no longer empty";
    ASSERT_TRUE(Book_start());
    Click(3 * 200 + 100, 100, 3);   // a right click on the apple
    ASSERT_TRUE(Maker_wait("Tintora drawing: A red apple with a leaf"));
    Drag({{45, 145}, {185, 145}});   // squares 2 to 9 of row 2
    Control(XK_s);
    ASSERT_TRUE(Box_shown());
    Key(XK_Return);   // the name offered
    std::string saved;
    ASSERT_TRUE(Wait_until(20, [&] {
        for (const auto& entry : fs::directory_iterator(own))
            if (entry.path().extension() == ".txt" && entry.path().stem() != "dragon")
                saved = entry.path().stem().string();
        return !saved.empty();
    }));
    Key(XK_Escape);
    ASSERT_TRUE(Book_wait());
    const int copy = saved < "dragon" ? 1 : 2;
    const int x = (copy % 4) * 200 + 20, y = (copy / 4) * 225 + 12;
    EXPECT_TRUE(Wait_until(20, [&] {
        const Image shot = Grab();
        return !shot.rgb.empty() && Image_at(shot, x - 4, y + 90) == Rgb8{255, 200, 0};
    })) << "no frame on the copy " << saved << "; " << Shot_save(Grab(), "book-after-copy");
    EXPECT_NE(Image_at(Grab(), 3 * 200 + 20 - 4, 12 + 90), (Rgb8{255, 200, 0})) << "the frame stayed on card 3";
    Key(XK_Return);
    ASSERT_TRUE(Caption_wait("Tintora"));
    EXPECT_TRUE(Wait_until(20, [&] {
        const Image shot = Grab();
        return !shot.rgb.empty() && Image_at(shot, 105, 145) == Rgb8{20, 20, 20};
    })) << "Enter did not open the copy; " << Shot_save(Grab(), "painter-after-copy");
    Key(XK_Escape);
    ASSERT_TRUE(Book_wait());
    Key(XK_Escape);
    ASSERT_TRUE(Exit_wait(0));
}

// The maker explains itself: a new picture starts with a hint across the
// bottom, F1 or "?" shows every key in a tall box until the next key or
// click (the hint still there afterwards), and the first stroke takes the
// hint away, leaving the window exactly as the drawing is.
TEST_F(Draw_test, F1ShowsEveryKeyUntilTheNextKeyAndTheHintGoesAtTheFirstStroke)
{
    ASSERT_TRUE(Draw_start({}, "Tintora drawing: new picture"));
    ASSERT_TRUE(Hint_shown()) << Shot_save(Grab(), "no-hint");
    Key(XK_F1);
    ASSERT_TRUE(Box_shown());
    // Twelve keys' lines and the line saying how to go on: far up the board.
    const Image help = Stable_grab();
    Shot_save(help, "help");
    EXPECT_EQ(Image_at(help, 5, 715), box_colour) << "a short box; " << Shot_save(help, "help");
    Key(XK_space);
    ASSERT_TRUE(Box_shown(false));
    EXPECT_TRUE(Hint_shown()) << "the hint went without a stroke";
    Question_mark();
    ASSERT_TRUE(Box_shown()) << "\"?\" shows no help; " << Shot_save(Grab(), "question-mark");
    Click(400, 500);   // ends the help, and draws nothing
    ASSERT_TRUE(Box_shown(false));
    EXPECT_TRUE(Hint_shown()) << "the click that ended the help drew";

    Screen_model model = Screen_model_create(new_palette);
    Drag({{45, 145}, {185, 145}});
    Row_outline(model, 2, 9, 2);
    ASSERT_TRUE(Screen_wait(Screen_model_draw(model), "first stroke, no hint"));
    Key(XK_F1);
    ASSERT_TRUE(Box_shown());
    Key(XK_Escape);   // the key that ends the help does nothing else
    ASSERT_TRUE(Screen_wait(Screen_model_draw(model), "help gone, no hint"));
    Key(XK_Escape);
    ASSERT_TRUE(Box_shown());
    Key(XK_n);
    ASSERT_TRUE(Exit_wait(0));
}

// The words of a language the test reads the maker's window for: its
// caption, its hint, the first line of its help and the question on leaving.
struct Maker_words {
    std::string name, caption, hint, help, question;
};

// `lines` as the maker's letters draw them, from (x, 0) down, in `colour`
// on `background`, w pixels wide.
Image Letters_image(int w, Rgb8 background, int x, const std::vector<std::string>& lines, SDL_Color colour)
{
    const int line_height = Letters_line_height(Letters::text);
    const int h = line_height * static_cast<int>(lines.size());
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, background.r, background.g, background.b));
    for (std::size_t k = 0; k < lines.size(); ++k)
        Letters_draw(surface, Letters::text, x, static_cast<int>(k) * line_height, lines[k], colour);
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 3))};
    for (int y = 0; y < h; ++y)
        for (int x_at = 0; x_at < w; ++x_at) {
            Uint8 r, g, b;
            SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x_at], surface->format, &r,
                       &g, &b);
            Image_set(image, x_at, y, Rgb8{r, g, b});
        }
    SDL_FreeSurface(surface);
    return image;
}

// The hint strip's one line, as the maker draws it across the bottom: its
// letters from a pixel below the strip's top to the window's foot.
constexpr int hint_letters_top = HEIGHT - 24 + 1;
Image Hint_letters(const std::string& hint)
{
    const std::vector<std::string> line = Letters_lines(Letters::text, hint, WIDTH - 40, 1);
    const Image letters = Letters_image(WIDTH, hint_colour, 20, {line.front()}, SDL_Color{255, 230, 140, 0});
    return Image_crop(letters, 0, 0, WIDTH, std::min(letters.height, HEIGHT - hint_letters_top));
}

// The first line of a box's text, as the maker wraps it.
Image Box_first_line(const std::string& text)
{
    const std::vector<std::string> lines = Letters_lines(Letters::text, text, box_text_width, 0);
    return Letters_image(box_text_width, box_colour, 0, {lines.front()}, SDL_Color{255, 255, 255, 0});
}

// The maker in the person's language, against the same window in English:
// the caption, the hint, the help and the question on leaving are the
// language's words as the maker's letters draw them, far from the English
// ones, and the board above them is the same. Under Wine the maker is
// German by Windows' display language alone, no variable naming a language
// reaching it.
TEST_F(Draw_test, TheMakerSpeaksThePersonsLanguageWhereItHasWords)
{
    const bool wine = std::getenv("TINTORA_E2E_DRAW") && *std::getenv("TINTORA_E2E_DRAW");
    ASSERT_EQ(Lettering_open(Font_places_find()), "") << "the fonts this test draws with are missing";
    struct Shots {
        Maker_words words;
        std::vector<std::pair<std::string, std::string>> environment;
        Image hinted, help, asked;
    };
    std::vector<Shots> languages{
        {{"en", "Tintora drawing: new picture", "Drag to draw outlines; F1 shows every key.",
          "Left button: drag to draw outlines. Right button: drag to clear them.", "Save the changes to this picture?"},
         {{"LANGUAGE", ""}, {"LC_ALL", "C"}}, {}, {}, {}},
        {{"de", "Tintora-Zeichnung: neues Bild", "Ziehe, um Umrisse zu zeichnen; F1 zeigt alle Tasten.",
          "Linke Maustaste: ziehen zeichnet Umrisse. Rechte Maustaste: ziehen löscht sie.",
          "Die Änderungen an diesem Bild speichern?"},
         {{"LANGUAGE", "de"}, {"LC_ALL", "de_DE.UTF-8"}}, {}, {}, {}},
        {{"ru", "Tintora рисунок: новая картинка", "Тяните, чтобы рисовать контуры; F1 покажет все клавиши.",
          "Левая кнопка: тяните, чтобы рисовать контуры. Правая кнопка: тяните, чтобы стирать их.",
          "Сохранить изменения в этой картинке?"},
         {{"LANGUAGE", "ru"}, {"LC_ALL", "ru_RU.UTF-8"}}, {}, {}, {}},
    };
    if (wine)
        languages.pop_back();
    for (Shots& shots : languages) {
        session = shots.environment;
        display_language_only = wine && shots.words.name != "en";
        ASSERT_TRUE(Draw_start({}, shots.words.caption)) << shots.words.name;
        ASSERT_TRUE(Hint_shown()) << shots.words.name;
        shots.hinted = Stable_grab();
        Key(XK_F1);
        ASSERT_TRUE(Box_shown()) << shots.words.name;
        shots.help = Stable_grab();
        Key(XK_space);
        ASSERT_TRUE(Box_shown(false)) << shots.words.name;
        Drag({{45, 145}, {185, 145}});
        ASSERT_TRUE(Hint_shown(false)) << shots.words.name;
        Key(XK_Escape);
        ASSERT_TRUE(Box_shown()) << shots.words.name;
        shots.asked = Stable_grab();
        for (const auto& [label, shot] : {std::pair{"hinted", &shots.hinted}, {"help", &shots.help}, {"asked", &shots.asked}})
            Shot_save(*shot, shots.words.name + "-" + label);
        Key(XK_n);
        ASSERT_TRUE(Exit_wait(0)) << shots.words.name;
    }
    display_language_only = false;
    // The rows from `top` down, and those above it.
    const auto below = [](const Image& shot, int top) {
        return std::vector<std::uint8_t>(shot.rgb.begin() + static_cast<long>(top) * shot.width * 3, shot.rgb.end());
    };
    const auto above = [](const Image& shot, int top) {
        return std::vector<std::uint8_t>(shot.rgb.begin(), shot.rgb.begin() + static_cast<long>(top) * shot.width * 3);
    };
    // The top row of each box: the first row of the box's colour in column 5.
    const auto box_top = [](const Image& shot) {
        int top = shot.height - 1;
        while (top > 0 && Image_at(shot, 5, top - 1) == box_colour)
            --top;
        return top - 1;   // its white frame
    };
    const Shots& english = languages[0];
    for (std::size_t k = 1; k < languages.size(); ++k) {
        const Shots& other = languages[k];
        EXPECT_EQ(above(english.hinted, 876), above(other.hinted, 876)) << other.words.name << ": above the hint";
        EXPECT_NE(below(english.hinted, 876), below(other.hinted, 876)) << other.words.name << ": the hint";
        for (const auto& [label, mine, theirs] : {std::tuple{"help", &english.help, &other.help},
                                                  {"asked", &english.asked, &other.asked}}) {
            const int top = std::min(box_top(*mine), box_top(*theirs));
            EXPECT_EQ(above(*mine, top), above(*theirs, top)) << other.words.name << ": above the " << label;
            EXPECT_NE(below(*mine, top), below(*theirs, top)) << other.words.name << ": the " << label;
        }
    }
    // Each language's words where the maker shows them, read in the maker's
    // letters: close to the language's own (a tenth of their ink apart at
    // most), and for every other language far from the English (a quarter
    // at least: a long line of small letters has ink near ink wherever the
    // words differ, so another language's line is not twice as far).
    struct Place {
        const char* what;
        Image Shots::*shot;
        std::string Maker_words::*words;
    };
    for (const Place& place : {Place{"hint", &Shots::hinted, &Maker_words::hint},
                               Place{"help", &Shots::help, &Maker_words::help},
                               Place{"question", &Shots::asked, &Maker_words::question}}) {
        const bool hint = place.shot == &Shots::hinted;
        const Rgb8 background = hint ? hint_colour : box_colour;
        const auto letters = [&](const std::string& words) { return hint ? Hint_letters(words) : Box_first_line(words); };
        for (const Shots& shots : languages) {
            const Image& shot = shots.*place.shot;
            const Image expected = letters(shots.words.*place.words);
            const Image shown = hint ? Image_crop(shot, 0, hint_letters_top, expected.width, expected.height)
                                     : Image_crop(shot, box_text_x, box_top(shot) + box_text_top, expected.width,
                                                  expected.height);
            const std::string name = shots.words.name + "-" + place.what;
            EXPECT_LE(Ink_apart(shown, expected, background), Ink(expected, background) / 10)
                << shots.words.name << ": the " << place.what << " is not \"" << shots.words.*place.words << "\"; "
                << Shot_save(shown, name + "-shown") << " against " << Shot_save(expected, name + "-expected");
            if (&shots != &english) {
                EXPECT_GT(Ink_apart(shown, letters(english.words.*place.words), background), Ink(expected, background) / 4)
                    << shots.words.name << ": the " << place.what << " reads as English";
            }
        }
    }
}

}  // namespace
