#pragma once

#include "velmo_layout/BaseButton.h"
#include "velmo_layout/StylePainter.h"

#include <memory>

namespace velmo::layout
{
/** The "textButton" layout type: a push or toggle button with a text, drawn entirely from
    its style (colours per state, fonts per state, rounded corners, bottom trim, text
    placement), with the expression-assignment look. */
class TextButton final : public BaseButton<juce::TextButton>
{
public:
    explicit TextButton (const Factory::BuilderCallbackArgs& args);
    ~TextButton() override;

    /** The button text, then the clipped-text tooltip. */
    void setButtonText (const juce::String& text);
    void setUseAlternateFont (bool shouldUse);
    bool isUsingAlternateFont() const noexcept { return useAlternateFont; }
    /** Writes the alpha into the style copy's "selectedTextColour" when it changed. */
    void setSelectedTextAlpha (float alpha);

    /** The font of the current state. */
    juce::Font getFont() const;
    /** Where the text is fitted. */
    juce::Rectangle<int> getTextArea() const;
    /** Whether the button shows its toggled look (t). */
    bool showsToggled() const;

    /** Background, border and text colour of the current state. */
    struct StateColours
    {
        juce::Colour background, border, text;
    };
    /** With the selected-over row or (for the tag painter) without it. */
    StateColours getStateColours (bool withSelectedOverRow) const;

    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void resized() override;

    /** Background and border, as the default painter and the tag painter draw them: the
        border spans the full height, or with borderOnFace follows the trimmed face. */
    void paintBackground (juce::Graphics& g, const StateColours& colours, bool borderOnFace = false) const;

private:
    static void paintLook (juce::Graphics& g, TextButton& b);
    void updateClippedTextTooltip();

    bool tooltipForClippedText = false;
    bool useAlternateFont = false;
    float selectedTextAlpha = 1.0f;

    JUCE_LEAK_DETECTOR (TextButton)
};

/** The painter "presetTagTextButtonPainter" of text buttons: the text button's background
    and border, with the text written as a tag, a grey "# " before it. */
class PresetTagTextButtonPainter final : public StylePainter
{
public:
    PresetTagTextButtonPainter();
};

/** The "textIconButton" layout type: a text button with a vector icon at its left or right
    end, from the node's "icon" or the style's "normalIcon" / "selectedIcon". Presses and
    releases are the button template's. */
class TextIconButton final : public BaseButton<juce::TextButton>
{
public:
    explicit TextIconButton (const Factory::BuilderCallbackArgs& args);
    ~TextIconButton() override;

    /** Loads the icon of the resource name; an empty name removes it. Repaints. */
    void setIcon (const juce::String& name);
    /** Loads the style's icon; stores no name and does not repaint. */
    void setIconFromStyle (const juce::String& name);
    /** Text width on one line in the normal font, plus the height when there is an icon. */
    float getContentWidth() const;
    bool getHasIcon() const noexcept { return hasIcon; }

    /** The icon's area in the button. */
    juce::Rectangle<float> getIconArea() const;

    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

private:
    static void paintLook (juce::Graphics& g, TextIconButton& b);
    bool showsToggled() const;
    juce::Colour stateColour (const char* normal, const char* over, const char* selected) const;
    juce::Font fontFor (bool over, bool down, bool toggled) const;
    juce::Drawable* currentIcon();

    std::unique_ptr<juce::Drawable> icon;
    juce::String iconName;
    std::unique_ptr<juce::Drawable> styleIcon;
    bool hasIcon = false;
    juce::Colour lastIconColour { juce::Colours::black };
    float iconMargin = 0.0f;
    bool setIconColourToFont = false;
    // The icon in hand was reloaded and recoloured to recolouredTo, and is unchanged since.
    bool iconRecoloured = false;
    juce::Colour recolouredTo;
    juce::String styleIconName;

    JUCE_LEAK_DETECTOR (TextIconButton)
};
} // namespace velmo::layout
