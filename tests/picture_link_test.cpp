// A picture sent as a link: every file comes back byte for byte, a link of
// this release keeps opening in later ones, and a link that is cut,
// changed, of another form or too big is refused with its reason.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "check/picture_link.h"
#include "picture_file/text_stream.h"

namespace {

using namespace std::string_literals;

const std::string site = "https://tintora.example/book/";
const std::string box =
    "255,0,0\n0,255,0\n0,0,255\n1,1,1\n2,2,2\n3,3,3\n4,4,4\n5,5,5\nA box\n xxx\n x x\n xxx\n";
// That picture as sent by Tintora 1.6: made with zlib outside the program
// (Python's zlib.compressobj(6, DEFLATED, 15, 8)), so the form is pinned by
// more than this code's own idea of it.
const std::string box_link =
    site + "#picture=1.eJwtxkENACAMQ9F7VUxAD2MwAVjBANfJpxDykvZHJp0OZ9zSv0KjICjoFAwKkoJpaxes6o79Ov1nDxQ";

std::string Link_data(const std::string& link)
{
    return link.substr(link.find('#') + "#picture=1."s.size());
}

std::string Bundled(const char* name)
{
    std::ifstream in(std::filesystem::path(TINTORA_PICTURES) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Every_byte()
{
    std::string bytes;
    for (int k = 0; k < 256; ++k)
        bytes += static_cast<char>(k);
    return bytes;
}

TEST(Picture_link, every_file_comes_back_byte_for_byte)
{
    const std::vector<std::pair<const char*, std::string>> files = {
        {"a bundled picture", Bundled("owl.txt")},
        {"an empty file", ""},
        {"every byte value, NUL and Ctrl-Z among them", Every_byte()},
        {"CR LF line ends and a lone CR", "1,2,3\r\n4,5,6\r\rx x\r\n"},
        {"UTF-16 with its mark", "\xFF\xFE" "1\0,\0" "2\0\n\0"s},
        {"a file as long as any picture may be", std::string(text_limit, 'x')},
    };
    for (const auto& [what, stored] : files) {
        SCOPED_TRACE(what);
        const std::string link = Picture_link_make(site, stored);
        ASSERT_EQ(link.rfind(site + "#picture=1.", 0), 0u) << link.substr(0, 80);
        EXPECT_EQ(Link_data(link).find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        std::string back = "left over";
        EXPECT_EQ(Picture_link_read(link, back), "");
        EXPECT_EQ(back, stored);
    }
}

TEST(Picture_link, the_site_fragment_is_replaced_and_old_links_still_open)
{
    EXPECT_EQ(Picture_link_make(site + "#picture=1.old", box), box_link);
    EXPECT_EQ(Picture_link_make(site + "#", box), box_link);
    std::string back;
    EXPECT_EQ(Picture_link_read(box_link, back), "");
    EXPECT_EQ(back, box);
    // The fragment alone, as a page finds it in location.hash.
    EXPECT_EQ(Picture_link_read(box_link.substr(box_link.find('#')), back), "");
    EXPECT_EQ(back, box);
}

TEST(Picture_link, a_link_that_holds_no_picture_says_why)
{
    const std::string data = Link_data(box_link);
    const std::string cut = "the link is cut short: the end of the picture is missing";
    const std::string changed = "the link has been changed: the picture in it cannot be read";
    const struct {
        const char* what;
        std::string link;
        std::string why;
    } cases[] = {
        {"the site alone", site, "the link holds no picture: it has no \"#picture=\" in it"},
        {"a fragment of another kind", site + "#top", "the link holds no picture: it has no \"#picture=\" in it"},
        {"no form named", site + "#picture=" + data,
         "the link's picture is in a form this Tintora does not know (\"" + data.substr(0, 10) + "\"); a newer "
         "Tintora may open it"},
        {"a later form", site + "#picture=2.abc", "the link's picture is in a form this Tintora does not know "
                                                  "(\"2\"); a newer Tintora may open it"},
        {"nothing after the form", site + "#picture=1.", cut},
        {"half the data", site + "#picture=1." + data.substr(0, data.size() / 2), cut},
        {"a character no base64url has", site + "#picture=1." + data.substr(0, 20) + "!" + data.substr(21), changed},
        {"padding, which the form never writes", box_link + "=", changed},
        {"a letter changed inside", site + "#picture=1." + data.substr(0, 30) + (data[30] == 'A' ? "B" : "A") +
                                        data.substr(31), changed},
        {"text of its own", site + "#picture=1.hello", changed},
        {"more after the picture's end", box_link + "AAAA", changed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string back = "left over";
        EXPECT_EQ(Picture_link_read(c.link, back), c.why);
        EXPECT_EQ(back, "");
    }
}

// However a link is cut on its way (a chat that breaks a long line, a
// selection that missed the end), it never opens as another picture.
TEST(Picture_link, every_cut_is_refused)
{
    const std::string link = Picture_link_make(site, Bundled("owl.txt"));
    for (std::size_t size = link.find('#'); size < link.size(); ++size) {
        std::string back;
        EXPECT_NE(Picture_link_read(link.substr(0, size), back), "") << "cut to " << size << " characters";
    }
}

TEST(Picture_link, a_link_to_more_than_any_picture_is_refused_unread)
{
    const std::string link = Picture_link_make(site, std::string(text_limit + 1, ' '));
    std::string back;
    EXPECT_EQ(Picture_link_read(link, back),
              "the link's picture is longer than any picture file may be (1 MiB)");
    EXPECT_EQ(back, "");
}

}  // namespace
