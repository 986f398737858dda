/*
 * Splits source text into plain text and style spans that index into it by byte. Parse scans for
 * tags and offers each to Parser::Apply, which updates the open styles; other characters go to
 * Append, which starts a span when the style has changed. A tag that Apply refuses stays in the
 * text as typed. Spans are therefore contiguous, nonempty and cover the whole plain text.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine::ui {
namespace {

// Bounds the colour and size stacks, and the bold and italic counters alike.
constexpr int MAX_DEPTH = 16;

// Matches exact lowercase names; with "Red" the tag is refused and shows as text.
std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named table[] = {
        {"black", Color::Rgb(0, 0, 0)},      {"blue", Color::Rgb(0, 0, 255)},
        {"cyan", Color::Rgb(0, 255, 255)},   {"green", Color::Rgb(0, 128, 0)},
        {"grey", Color::Rgb(128, 128, 128)}, {"gray", Color::Rgb(128, 128, 128)},
        {"lime", Color::Rgb(0, 255, 0)},     {"magenta", Color::Rgb(255, 0, 255)},
        {"orange", Color::Rgb(255, 165, 0)}, {"purple", Color::Rgb(128, 0, 128)},
        {"red", Color::Rgb(255, 0, 0)},      {"white", Color::Rgb(255, 255, 255)},
        {"yellow", Color::Rgb(255, 255, 0)},
    };
    for (const Named& n : table) {
        if (n.name == name) return n.color;
    }
    return std::nullopt;
}

// Strips one matching pair of quotes. The size check keeps a lone quote from counting as both
// ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Keeps references to the base style and both outputs, so they must outlive the parser.
class Parser {
public:
    Parser(const TextStyle& base, std::string& plain, std::vector<TextSpan>& spans)
        : base_(base), plain_(plain), spans_(spans) {}

    // True when `tag` (the text between '<' and '>') is markup and was applied.
    bool Apply(std::string_view tag) {
        // Each style has its own depth, so tags need not nest: in "<b><i>x</b>y</i>" the y is
        // italic only.
        if (tag == "b") return Push(bold_);
        if (tag == "/b") return Pop(bold_);
        if (tag == "i") return Push(italic_);
        if (tag == "/i") return Pop(italic_);
        if (tag == "/color") return Pop(colorDepth_);
        if (tag == "/size") return Pop(sizeDepth_);
        if (tag.starts_with("color=")) {
            const std::string_view value = Unquote(tag.substr(6));
            std::optional<Color> c =
                value.starts_with('#') ? Color::FromHex(value) : NamedColor(value);
            // Refusing before anything is pushed leaves the state as it was.
            if (!c || colorDepth_ >= MAX_DEPTH) return false;
            colors_[colorDepth_++] = *c;
            styleChanged_ = true;
            return true;
        }
        if (tag.starts_with("size=")) {
            const std::string_view value = Unquote(tag.substr(5));
            float size = 0;
            const auto result = std::from_chars(value.data(), value.data() + value.size(), size);
            // The number must fill the whole value, so "12px" is refused.
            if (result.ec != std::errc() || result.ptr != value.data() + value.size()) return false;
            // Written as a negation so that NaN is refused along with zero and negative sizes.
            if (!(size > 0) || sizeDepth_ >= MAX_DEPTH) return false;
            sizes_[sizeDepth_++] = size;
            styleChanged_ = true;
            return true;
        }
        return false;
    }

    void Append(char c) {
        // Spans open on the first character after a change, so "<b></b>" alone creates none.
        // "a<b>bc</b>d" gives "abcd" with spans 0-1, 1-3 and 3-4.
        if (styleChanged_ || spans_.empty()) {
            TextSpan span;
            span.begin = span.end = static_cast<std::uint32_t>(plain_.size());
            span.fontSize = sizeDepth_ > 0 ? sizes_[sizeDepth_ - 1] : base_.fontSize;
            span.bold = base_.bold || bold_ > 0;
            span.italic = base_.italic || italic_ > 0;
            span.hasColor = colorDepth_ > 0;
            // The innermost open tag wins; closing it brings back the one beneath.
            if (span.hasColor) span.color = colors_[colorDepth_ - 1];
            spans_.push_back(span);
            styleChanged_ = false;
        }
        plain_ += c;
        // The end is exclusive and grows with every byte.
        spans_.back().end = static_cast<std::uint32_t>(plain_.size());
    }

private:
    bool Push(int& depth) {
        if (depth >= MAX_DEPTH) return false;
        ++depth;
        styleChanged_ = true;
        return true;
    }
    bool Pop(int& depth) {
        // A closing tag with nothing open is refused and so stays visible.
        if (depth == 0) return false;
        --depth;
        styleChanged_ = true;
        return true;
    }

    const TextStyle& base_;
    std::string& plain_;
    std::vector<TextSpan>& spans_;
    int bold_ = 0;
    int italic_ = 0;
    Color colors_[MAX_DEPTH];
    int colorDepth_ = 0;
    float sizes_[MAX_DEPTH] = {};
    int sizeDepth_ = 0;
    bool styleChanged_ = false;
};

}  // namespace

void RichText::Parse(std::string_view source, bool markup, const TextStyle& base,
                     std::string& plain, std::vector<TextSpan>& spans) {
    plain.clear();
    spans.clear();
    Parser parser(base, plain, spans);
    for (std::size_t i = 0; i < source.size();) {
        // Without markup every character, '<' included, is copied as is.
        if (markup && source[i] == '<') {
            const std::size_t close = source.find('>', i + 1);
            if (close != std::string_view::npos &&
                parser.Apply(source.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // After a refused tag only the '<' is copied and scanning resumes right behind it, so in
        // "<<b>x" the second '<' still opens a bold tag.
        parser.Append(source[i]);
        ++i;
    }
}

}  // namespace engine::ui
