// Breaking and cutting text by a measure, one UTF-8 character at a time: the
// greedy way (as many words on a line as fit), which is what a reader of a
// short title or message expects.
#include "book/text_fit.h"

std::size_t Utf8_next(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4 : 1;
    if (at + length > text.size())
        return at + 1;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80)
            return at + 1;
    return at + length;
}

std::vector<char32_t> Utf8_decode(std::string_view text)
{
    std::vector<char32_t> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = Utf8_next(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        char32_t c = 0xFFFD;
        if (next - at == 1)
            c = lead < 0x80 ? lead : 0xFFFD;
        else {
            c = lead & (0x7F >> (next - at));
            for (std::size_t k = at + 1; k < next; ++k)
                c = (c << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
            // Overlong forms and surrogates are no characters.
            const char32_t least = next - at == 2 ? 0x80 : next - at == 3 ? 0x800 : 0x10000;
            if (c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
                c = 0xFFFD;
        }
        out.push_back(c);
        at = next;
    }
    return out;
}

std::string Utf8_encode(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

namespace {

// The longest beginning of `text` that fits in `width`, ending between two
// characters; "" when not even the first character fits.
std::size_t Fitting_length(std::string_view text, int width, const Text_measure& measure, std::string_view after = {})
{
    std::size_t fits = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = Utf8_next(text, at);
        if (measure(std::string(text.substr(0, next)) + std::string(after)) > width)
            break;
        fits = next;
        at = next;
    }
    return fits;
}

std::string Cut_marked(std::string_view text, int width, const Text_measure& measure)
{
    std::string kept(text.substr(0, Fitting_length(text, width, measure, text_ellipsis)));
    while (!kept.empty() && kept.back() == ' ')
        kept.pop_back();
    return kept + std::string(text_ellipsis);
}

void Paragraph_break(std::string_view paragraph, int width, const Text_measure& measure,
                     std::vector<std::string>& lines)
{
    const std::size_t before = lines.size();
    std::string line;
    std::size_t at = 0;
    while (at <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', at);
        if (end == std::string_view::npos)
            end = paragraph.size();
        std::string_view word = paragraph.substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (measure(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        // A word wider than the line goes on as many lines as it needs, at
        // least one character on each.
        while (measure(word) > width) {
            std::size_t fits = Fitting_length(word, width, measure);
            if (fits == 0)
                fits = Utf8_next(word, 0);
            lines.emplace_back(word.substr(0, fits));
            word.remove_prefix(fits);
        }
        line = word;
    }
    if (!line.empty() || lines.size() == before)
        lines.push_back(line);
}

}  // namespace

std::string Text_cut(std::string_view text, int width, const Text_measure& measure)
{
    if (measure(text) <= width)
        return std::string(text);
    return Cut_marked(text, width, measure);
}

std::vector<std::string> Text_lines(std::string_view text, int width, int max_lines, const Text_measure& measure)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        Paragraph_break(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
                        width, measure, lines);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    if (max_lines > 0 && static_cast<int>(lines.size()) > max_lines) {
        std::string rest = lines[static_cast<std::size_t>(max_lines - 1)];
        for (std::size_t k = static_cast<std::size_t>(max_lines); k < lines.size(); ++k)
            rest += " " + lines[k];
        lines.resize(static_cast<std::size_t>(max_lines));
        lines.back() = Cut_marked(rest, width, measure);
    }
    return lines;
}
