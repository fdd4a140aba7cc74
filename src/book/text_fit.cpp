// Breaking and cutting text by a measure, one UTF-8 character at a time: the
// greedy way (as many words on a line as fit), which is what a reader of a
// short title or message expects.
#include "book/text_fit.h"
#include "picture_file/utf8_text.h"

namespace {

// The longest beginning of `text` that fits in `width`, ending between two
// characters; "" when not even the first character fits.
std::size_t Fitting_length(std::string_view text, int width, const Text_measure& measure, std::string_view after = {})
{
    std::size_t fits = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = Utf8_read(text, at).next;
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
                fits = Utf8_read(word, 0).next;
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
