#pragma once
// A text label: UTF-8 text in a font at a size (canvas units), coloured, aligned in its rectangle,
// wrapped at its width, optionally shrunk to fit. Glyphs are rasterised at the size the screen
// shows them and cached in shared pages; the layout is redone only when something it depends on
// changes. Invalid UTF-8 shows replacement characters.

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

class Text : public Graphic {
public:
    enum class HorizontalWrapMode : int { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode : int { Truncate = 0, Overflow = 1 };

    /// None: the default font (Quicksand).
    std::shared_ptr<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.f;
    /// Shrinks (or grows) the size between the two limits to the largest that fits.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    /// The size the last layout used (the best fit's, or fontSize).
    int usedFontSize();
    /// Width and height of the laid-out text in canvas units (without wrapping for the width).
    float preferredWidth();
    float preferredHeight();
    /// Lines shown by the last layout.
    int lineCount();

    void Emit(DrawList& list, const SortKey& key, float alpha) override;

    static void Reflect(TypeBuilder<Text>& t);

private:
    struct LayoutKey {
        const Font* font = nullptr;
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool bestFit = false;
        float scale = 0, lineSpacing = 0;
        Vector2 box{0};
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode h = HorizontalWrapMode::Wrap;
        VerticalWrapMode v = VerticalWrapMode::Truncate;
        bool operator==(const LayoutKey&) const = default;
    };
    Font* ResolveFont();
    float PixelScale() const;
    void Relayout();

    std::string text_;
    std::shared_ptr<Font> resolved_;
    LayoutKey key_;
    std::string keyText_;
    bool laidOut_ = false;
    TextLayoutResult layout_;
    std::u32string codepoints_;
    int usedSize_ = 0;
};

}  // namespace engine
