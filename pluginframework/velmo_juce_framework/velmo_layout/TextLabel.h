#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::layout
{
/** The view-model description of both labels: the generic properties, then "text". */
class TextLabelViewModel
{
public:
    /** Built on the first call, kept until exit. */
    static const velmo::mvc::ViewModel::Data& getData();
    static void fillData (velmo::mvc::ViewModel::Data& data);
};

/** The "textLabel" layout type: a single-line or wrapped text drawn by its style (background
    with optionally curved corners, border, fitted text), clickable on request, optionally
    shown rotated. Lets clicks through and is not editable until its setup says otherwise;
    carries "LayoutComponentId" "TextLabel". Message thread only. */
class TextLabel : public velmo::mvc::TreeComponent<juce::Label>
{
public:
    explicit TextLabel (const Factory::BuilderCallbackArgs& args);
    ~TextLabel() override;

    /** Sets the text with the notification; the auto-fitting label fits its bounds after. */
    virtual void setText (const juce::String& text, juce::NotificationType notification);
    /** The font the label draws with, from its style. */
    juce::Font getFont() const;
    /** The width of the current text on one line in the label font. */
    float getTextWidth() const;
    void setUnderline (bool shouldUnderline);
    /** Sets the flag "bold", "italic", "underline" or "highlight" and repaints; false (and
        nothing changes) for any other name. */
    bool setStyleFlag (const juce::String& flagName, bool value);
    bool isHighlighted() const noexcept { return highlight; }
    int getRotation() const noexcept { return rotation; }
    bool isClickable() const noexcept { return clickable; }

    // ---- node ----
    void createViewModel() override;
    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void propertiesLoaded() override;
    std::int64_t getPreferredSize() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

    // ---- JUCE ----
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    /** The default painter's drawing of a label. */
    static void paintLabel (juce::Graphics& g, TextLabel& label);

protected:
    bool clickable = false;
    bool underlined = false;
    bool bold = false, italic = false;
    int rotation = 0;
    bool highlight = false;

private:
    void click (const juce::ModifierKeys& mods);
    void applyRotation();

    JUCE_LEAK_DETECTOR (TextLabel)
};

/** The "autoTextLabel" layout type: a text label that resizes itself to its wrapped text
    whenever the text changes (at once through setText, otherwise at the next resize). */
class AutoTextLabel final : public TextLabel
{
public:
    explicit AutoTextLabel (const Factory::BuilderCallbackArgs& args);
    ~AutoTextLabel() override;

    void setText (const juce::String& text, juce::NotificationType notification) override;
    void resized() override;

protected:
    juce::String fittedText;

private:
    void fitBounds();

    JUCE_LEAK_DETECTOR (AutoTextLabel)
};
} // namespace velmo::layout
