/*
 * Parses and lays out text on demand and caches each stage for reuse by the const getters.
 * EnsureParsed turns the source into plain text and spans and raises parseVersion_; the layout and
 * the unwrapped width each remember the version they were built from and are rebuilt when it
 * differs. A new TextMeasurer generation makes both stale as well.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

namespace engine::ui {
namespace {

// A setting that affects the layout must be compared here, or changing it would leave the old
// layout in use.
bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
    return a.boxWidth == b.boxWidth && a.wrap == b.wrap && a.alignX == b.alignX &&
           a.lineSpacing == b.lineSpacing && a.baseFontSize == b.baseFontSize;
}

}  // namespace

Text::Text() { color = Color::Rgb(50, 50, 50); }

void Text::EnsureParsed() const {
    // Version 0 means nothing has been parsed yet. The text's own colour isn't compared, because
    // spans without a colour tag only record that they have none.
    if (parseVersion_ != 0 && parsedSource_ == text && parsedSize_ == fontSize &&
        parsedStyle_ == fontStyle && parsedMarkup_ == supportRichText) {
        return;
    }
    parsedSource_ = text;
    parsedSize_ = fontSize;
    parsedStyle_ = fontStyle;
    parsedMarkup_ = supportRichText;
    ++parseVersion_;
    RichText::Parse(text, supportRichText, TextStyle{fontSize, IsBold(), IsItalic()}, plain_,
                    spans_);
}

const std::string& Text::PlainText() const {
    EnsureParsed();
    return plain_;
}

// Only one layout is kept, so the returned reference shows different content after a call with
// another width, and alternating widths rebuild it each time.
const TextLayout& Text::Layout(float boxWidth) const {
    EnsureParsed();
    TextLayoutSettings settings;
    settings.boxWidth = boxWidth;
    settings.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    settings.alignX = HorizontalFraction(alignment);
    settings.lineSpacing = lineSpacing;
    settings.baseFontSize = fontSize;
    const std::uint32_t measurer = TextMeasurer::Generation();
    if (layoutVersion_ != parseVersion_ || layoutMeasurer_ != measurer ||
        !SameSettings(settings, layoutSettings_)) {
        layout_.Build(plain_, spans_, settings, TextMeasurer::Current());
        layoutVersion_ = parseVersion_;
        layoutMeasurer_ = measurer;
        layoutSettings_ = settings;
    }
    return layout_;
}

float Text::PreferredWidth() const {
    EnsureParsed();
    const std::uint32_t measurer = TextMeasurer::Generation();
    // Cached apart from the layout, since box width, wrapping and alignment don't affect it.
    if (widthVersion_ != parseVersion_ || widthMeasurer_ != measurer) {
        unwrappedWidth_ = TextLayout::UnwrappedWidth(plain_, spans_, TextMeasurer::Current());
        widthVersion_ = parseVersion_;
        widthMeasurer_ = measurer;
    }
    return unwrappedWidth_;
}

float Text::PreferredHeight() const { return Layout(GetRectTransform()->GetSize().x).Height(); }

float Text::PreferredSize(int axis, Vector2 ownSize) const {
    // Height depends on wrapping, so it is worked out for the width passed in, not the current
    // rectangle's as in PreferredHeight.
    return axis == 0 ? PreferredWidth() : Layout(ownSize.x).Height();
}

}  // namespace engine::ui
