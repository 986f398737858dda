#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A text label. Sizes are canvas units; the text is UTF-8 and, with supportRichText, may carry
// <color=#RRGGBB>, <b>, <i> and <size=N> markup.
class Text : public Graphic {
public:
    Text();

    std::string text;
    float fontSize = 32;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Truncate drops the lines that do not fit the rectangle's height (the first line stays).
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;
    bool supportRichText = true;

    bool IsBold() const {
        return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    }
    bool IsItalic() const {
        return fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    }

    // Width of the widest line without wrapping, and the height when laid out in the current
    // rectangle's width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    float PreferredSize(int axis, Vector2 ownSize) const override;

    // The text laid out in a box `boxWidth` units wide. Cached until something changes.
    const TextLayout& Layout(float boxWidth) const;
    // The text with the markup removed.
    const std::string& PlainText() const;

    // An input field shows its caret after the text.
    void SetCaretVisible(bool visible) { caretVisible_ = visible; }
    bool CaretVisible() const { return caretVisible_; }

private:
    void EnsureParsed() const;

    mutable std::string parsedSource_;
    mutable float parsedSize_ = -1;
    mutable FontStyle parsedStyle_ = FontStyle::Normal;
    mutable bool parsedMarkup_ = false;
    mutable std::uint32_t parseVersion_ = 0;
    mutable std::string plain_;
    mutable std::vector<TextSpan> spans_;

    mutable TextLayout layout_;
    mutable std::uint32_t layoutVersion_ = 0;
    mutable std::uint32_t layoutMeasurer_ = 0;
    mutable TextLayoutSettings layoutSettings_;

    mutable std::uint32_t widthVersion_ = 0;
    mutable std::uint32_t widthMeasurer_ = 0;
    mutable float unwrappedWidth_ = 0;

    bool caretVisible_ = false;
};

}  // namespace engine::ui
