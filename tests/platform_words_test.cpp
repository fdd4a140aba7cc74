// The book's and the maker's words that come from the platform's own code
// (starting the painter, replacing a file, showing a page, a kept colouring
// that cannot be read) and from rules the painter shares (a picture's name,
// a colouring's format), said in a German session: each one made the way the
// program meets it, and none of them left in English. Built for Linux and
// for Windows, where scripts/test-windows runs it under Wine with the
// catalogues beside it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "book/painter_run.h"
#include "book/picture_card.h"
#include "book/print_places.h"
#include "draw/file_replace.h"
#include "draw/picture_name_words.h"
#include "language/language.h"

namespace {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

void Variable_set(const char* name, const char* value)
{
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

class German_words : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The person's session says German; nothing else says a language.
        for (const char* name : {"LC_MESSAGES", "LANG"})
            Variable_set(name, "");
        Variable_set("LANGUAGE", "de");
        Variable_set("LC_ALL", "de_DE.UTF-8");
        Language_start();
    }
    void SetUp() override
    {
        root = fs::temp_directory_path() /
               (std::string("tintora-words-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path root;
};

// One sentence as the program says it: in German, the English nowhere in it.
struct Said {
    std::string what;       // how it was made
    std::string said;       // what the program said
    std::string english;    // words of the English sentence
    std::string german;     // words of its German one
};

void Expect_german(const std::vector<Said>& sentences)
{
    // The catalogue is there and read: one message every book shows.
    ASSERT_STREQ(Text_of("New picture"), "Neues Bild") << "no German catalogue was found";
    for (const Said& s : sentences) {
        EXPECT_NE(s.said.find(s.german), std::string::npos) << s.what << ": \"" << s.said << "\"";
        EXPECT_EQ(s.said.find(s.english), std::string::npos) << s.what << ", in English: \"" << s.said << "\"";
    }
}

TEST_F(German_words, TheBookStartingThePainter)
{
    const std::vector<std::string> environment = Environment_capture();
    const std::string no_painter = Utf8(root / "no-painter");
    Expect_german({
        {"a painter that is not there", Painter_run(no_painter, "owl", Utf8(root), environment).errors,
         "cannot start the painter", "lässt sich nicht starten"},
        {"a folder that is not there", Painter_run(no_painter, "owl", Utf8(root / "gone"), environment).errors,
         "cannot open the folder", "lässt sich nicht öffnen"},
    });
}

TEST_F(German_words, TheMakerSavingWhereItCannot)
{
    const std::string in_no_folder = Utf8(root / "gone" / "owl.txt");
    Expect_german({
        {"a new file in a folder that is not there", File_write(in_no_folder, "x\n", true).why,
         "cannot write a new file", "lässt sich keine neue Datei schreiben"},
        {"replacing a file in a folder that is not there", File_replace(in_no_folder, "x\n"),
         "cannot write a new file", "lässt sich keine neue Datei schreiben"},
    });
}

TEST_F(German_words, TheMakerRefusingAName)
{
    std::string long_name(61, 'a');
    Expect_german({
        {"no name", Picture_name_problem(""), "needs a name", "braucht einen Namen"},
        {"a blank", Picture_name_problem("my owl"), "not blanks", "keine Leerzeichen"},
        {"a '!'", Picture_name_problem("owl!"), "not '!'", "kein '!'"},
        {"a sign beyond ASCII", Picture_name_problem("snow\xE2\x80\xA6"), "not that sign", "nicht dieses Zeichen"},
        {"a '.'", Picture_name_problem("owl.old"), "has no '.'", "keinen '.'"},
        {"bytes that are no UTF-8", Picture_name_problem("\xFF"), "not readable text", "kein lesbarer Text"},
        {"61 letters", Picture_name_problem(long_name), "at most 60 characters", "höchstens 60 Zeichen"},
        {"a device's name", Picture_name_problem("COM1"), "for a device", "COM1 für ein Gerät frei"},
    });
}

// The book reading a picture with its kept colouring, as it does to print
// it: why the colouring is left off is said in German, as the book shows it.
TEST_F(German_words, TheBookLeavingAKeptColouringOff)
{
    std::ofstream(root / "owl.txt", std::ios::binary)
        << "1,1,1\n2,2,2\n3,3,3\n4,4,4\n5,5,5\n6,6,6\n7,7,7\n8,8,8\nOwl\n x\n";
    const Picture_entry entry{"owl", Utf8(root), true};
    const auto kept_why = [&](const fs::path& colouring) {
        Picture_board board;
        std::string why;
        EXPECT_TRUE(Picture_board_read(entry, Utf8(colouring), board, why)) << why;
        return board.kept_why;
    };
#ifdef _WIN32
    const fs::path device = "NUL";
#else
    const fs::path device = "/dev/null";
#endif
    std::ofstream(root / "other.colouring", std::ios::binary) << "a shopping list\n";
    std::ofstream(root / "later.colouring", std::ios::binary) << "tintora-colouring 99\n";
    Expect_german({
        {"a device where the colouring is kept", kept_why(device), "not an ordinary file",
         "keine gewöhnliche Datei"},
        {"a file that is no colouring", kept_why(root / "other.colouring"), "not a colouring", "kein Ausmalen"},
        {"a colouring of a later format", kept_why(root / "later.colouring"), "later format", "neueres Format"},
    });
}

#ifdef _WIN32
// The page to print handed to a viewer: a kind of file no program shows.
TEST_F(German_words, TheBookShowingAPageNoProgramShows)
{
    const fs::path page = root / "page.tintora-nothing";
    std::ofstream(page, std::ios::binary) << "%PDF-1.4\n";
    const std::string said = File_show(Utf8(page));
    const bool german = said == "kein Programm ist zum Zeigen von PDF-Dateien eingestellt" ||
                        said.starts_with("das Anzeigeprogramm ließ sich nicht starten (");
    EXPECT_TRUE(german) << "\"" << said << "\"";
}
#endif

}  // namespace
