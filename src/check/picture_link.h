// A picture file carried in a web address, so that it can be sent as a
// link with no server behind it: the site's address, then a fragment
// "#picture=1." and the file's bytes as stored, compressed as raw DEFLATE
// and written in base64url without padding. Browsers never send a fragment
// to the server, so the picture stays between the two people. Plain logic:
// docs/picture-format.md gives the form, which later releases keep reading.
#pragma once
#include <string>
#include <string_view>

// What comes between the site's address and the picture's data; the "1"
// names this form. A later form gets a new number, never a new meaning.
constexpr std::string_view picture_link_mark = "#picture=";
constexpr std::string_view picture_link_version = "1";

// The address of `site` (any fragment it has dropped) carrying the file
// whose bytes as stored are `stored`: compressed as Chromium's
// CompressionStream("deflate-raw") does, so the site and the checker give
// the same address for the same file.
std::string Picture_link_make(std::string_view site, std::string_view stored);

// Reads the picture file a link carries into `stored`, byte for byte as
// it was sent. Returns "", or why the link holds no picture: no
// "#picture=", a form this release does not know, cut short, changed, or
// longer than any picture file (text_limit).
std::string Picture_link_read(std::string_view link, std::string& stored);
