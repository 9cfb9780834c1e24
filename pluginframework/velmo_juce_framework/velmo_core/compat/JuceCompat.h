#pragma once
// The one place for calls that JUCE 8 has and Debian's JUCE 7 lacks. Each
// section bridges one facility; code uses the velmo::compat names.

#include <juce_graphics/juce_graphics.h>

// ---------------------------------------------------------------------------
// Fonts: juce::FontOptions (JUCE 8) and a font made from it.
namespace velmo::compat
{
#if JUCE_MAJOR_VERSION >= 8
using FontOptions = juce::FontOptions;

inline juce::Font makeFont (const FontOptions& options) { return juce::Font (options); }
#else
/** The subset of JUCE 8's juce::FontOptions this program uses. */
class FontOptions
{
public:
    FontOptions() = default;
    FontOptions (const juce::String& typefaceName, const juce::String& typefaceStyle, float fontHeight)
        : name (typefaceName), style (typefaceStyle), height (fontHeight) {}
    explicit FontOptions (juce::Typeface::Ptr face) : typeface (std::move (face)) {}

    [[nodiscard]] FontOptions withName (const juce::String& x) const { auto c = *this; c.name = x; return c; }
    [[nodiscard]] FontOptions withStyle (const juce::String& x) const { auto c = *this; c.style = x; return c; }
    [[nodiscard]] FontOptions withHeight (float x) const { auto c = *this; c.height = x; return c; }
    [[nodiscard]] FontOptions withTypeface (juce::Typeface::Ptr x) const { auto c = *this; c.typeface = std::move (x); return c; }

    const juce::String& getName() const noexcept { return name; }
    const juce::String& getStyle() const noexcept { return style; }
    float getHeight() const noexcept { return height; }
    juce::Typeface::Ptr getTypeface() const noexcept { return typeface; }

private:
    juce::String name, style;
    float height = -1.0f; // below 0: JUCE's default height
    juce::Typeface::Ptr typeface;
};

/** As JUCE 8's juce::Font (FontOptions): a typeface, when given, wins over name and style. */
inline juce::Font makeFont (const FontOptions& options)
{
    if (auto face = options.getTypeface())
    {
        juce::Font font (face);
        if (options.getHeight() > 0.0f)
            font.setHeight (options.getHeight());
        return font;
    }
    juce::Font font;
    if (options.getName().isNotEmpty())
        font.setTypefaceName (options.getName());
    if (options.getStyle().isNotEmpty())
        font.setTypefaceStyle (options.getStyle());
    if (options.getHeight() > 0.0f)
        font.setHeight (options.getHeight());
    return font;
}
#endif
} // namespace velmo::compat
