// Packing a picture file into a link and out again. zlib's own format (a
// DEFLATE stream with a header and an Adler-32 check) rather than bare
// DEFLATE: it costs eight characters, and a link changed on its way fails
// the check instead of opening as another picture. Level 6, window 15,
// memory level 8 are what Chromium's CompressionStream("deflate") asks of
// zlib, so a link made there can be read here and the other way round.
#include "check/picture_link.h"
#include <array>
#include <cstdint>
#include <zlib.h>
#include "language/language.h"
#include "language/text_fill.h"
#include "picture_file/text_stream.h"

namespace {

constexpr std::string_view base64url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Base64url_write(std::string_view bytes)
{
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int held = 0;
    for (unsigned char byte : bytes) {
        bits = (bits << 8) | byte;
        held += 8;
        while (held >= 6) {
            held -= 6;
            text += base64url[(bits >> held) & 63];
        }
    }
    if (held > 0)
        text += base64url[(bits << (6 - held)) & 63];
    return text;
}

// False when `text` holds a character that is not base64url; the bits
// of a last, incomplete character are left to the stream's own check.
bool Base64url_read(std::string_view text, std::string& bytes)
{
    std::array<int, 256> value{};
    value.fill(-1);
    for (std::size_t k = 0; k < base64url.size(); ++k)
        value[static_cast<unsigned char>(base64url[k])] = static_cast<int>(k);
    std::uint32_t bits = 0;
    int held = 0;
    for (unsigned char c : text) {
        if (value[c] < 0)
            return false;
        bits = (bits << 6) | static_cast<std::uint32_t>(value[c]);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes += static_cast<char>((bits >> held) & 0xFF);
        }
    }
    return true;
}

// TRANSLATORS: the messages about a link are shown on the site, after
// "Tintora: ", when a link someone sent does not open as a picture.
std::string Cut_short()
{
    return _("the link is cut short: the end of the picture is missing");
}

std::string Changed()
{
    return _("the link has been changed: the picture in it cannot be read");
}

// Inflates `packed` into `stored`, never past text_limit bytes.
std::string Packed_read(const std::string& packed, std::string& stored)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return Changed();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::array<char, 16384> chunk{};
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        stored.append(chunk.data(), chunk.size() - stream.avail_out);
        if (stored.size() > text_limit) {
            inflateEnd(&stream);
            stored.clear();
            return Text_fill(_("the link's picture is longer than any picture file may be ({size})"),
                             {{"size", "1 MiB"}});
        }
    }
    const bool whole = result == Z_STREAM_END;
    const bool more = stream.avail_in > 0;
    inflateEnd(&stream);
    if (whole && !more)
        return "";
    stored.clear();
    // Z_BUF_ERROR: the stream wanted more than the link holds.
    return result == Z_BUF_ERROR ? Cut_short() : Changed();
}

}  // namespace

std::string Picture_link_make(std::string_view site, std::string_view stored)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, static_cast<uLong>(stored.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
    stream.avail_in = static_cast<uInt>(stored.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    std::string link(site.substr(0, site.find('#')));
    link += picture_link_mark;
    link += picture_link_version;
    link += '.';
    link += Base64url_write(packed);
    return link;
}

std::string Picture_link_read(std::string_view link, std::string& stored)
{
    stored.clear();
    const std::size_t mark = link.find(picture_link_mark);
    if (mark == std::string_view::npos)
        return Text_fill(_("the link holds no picture: it has no \"{mark}\" in it"),
                         {{"mark", std::string(picture_link_mark)}});
    const std::string_view rest = link.substr(mark + picture_link_mark.size());
    const std::size_t dot = rest.find('.');
    const std::string_view version = rest.substr(0, dot);
    if (dot == std::string_view::npos || version != picture_link_version)
        return Text_fill(_("the link's picture is in a form this Tintora does not know (\"{form}\"); a newer "
                           "Tintora may open it"),
                         {{"form", std::string(version.substr(0, 10))}});
    std::string packed;
    if (!Base64url_read(rest.substr(dot + 1), packed))
        return Changed();
    return Packed_read(packed, stored);
}
