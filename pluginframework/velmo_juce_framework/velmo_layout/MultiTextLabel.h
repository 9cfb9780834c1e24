#pragma once

#include "velmo_layout/TreeComponent.h"

#include <memory>
#include <optional>
#include <vector>

namespace velmo::mvc::vlang
{
class DynamicBinding;
}

namespace velmo::layout
{
/** The "multiTextLabel" layout type: runs of text, each with its own font, height, colour
    and underline, laid out as lines inside a filled, optionally bordered background. Too
    wide lines end in "..." unless the style wraps; the label can fit its bounds to its text.
    Items come from the node's "textItems" (texts and item styles there may be bindings) or
    from code, where every text is shown as written. Message thread only. */
class MultiTextLabel : public velmo::mvc::TreeComponent<juce::Component>,
                       public juce::SettableTooltipClient
{
public:
    struct TextItem
    {
        TextItem() = default;
        /** A formatted text segment: "• " before a bullet's text, opaque white, the style
            number from the bold and italic flags. */
        TextItem (const juce::String& segmentText, bool bold, bool italic, bool bullet);

        juce::String text;
        juce::Colour colour;
        std::int16_t fontStyle = 1;
        float fontHeight = -1.0f;
        bool underlined = false;
        std::optional<juce::Font> font;
    };

    explicit MultiTextLabel (const Factory::BuilderCallbackArgs& args);
    ~MultiTextLabel() override;

    std::vector<TextItem>& getTextItems() noexcept { return items; }
    /** A copy; an index outside the list logs and gives a default item. */
    TextItem getTextItem (int index) const;
    /** An index outside the list logs and changes nothing. */
    void setTextItem (int index, const TextItem& item);
    void addTextItem (const TextItem& item);
    void addTextItems (const std::vector<TextItem>& newItems);
    void setTextItems (const std::vector<TextItem>& newItems);
    void clearTextItems();
    juce::String getText() const;
    /** The height of the shortened text laid out at the content width, margins not added. */
    float getTextHeight() const;

    /** The text as drawn: shortened to the content width unless the style wraps. */
    juce::AttributedString getAttributedText (bool shorten, float width) const;
    juce::Rectangle<int> getContentArea() const;

    // ---- node ----
    void nodeDataLoaded (const juce::ValueTree& node) override;
    void styleApplied (bool usesDefaultPainter) override;
    void createCustomBindings() override;
    void removeCustomBindings() override;
    bool hasCustomBindings() override { return customBindings; }
    std::int64_t getPreferredSize() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    // ---- JUCE ----
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    struct Binding
    {
        juce::String text;
        bool isBinding = false;
        std::unique_ptr<velmo::mvc::vlang::DynamicBinding> live;
    };

    void itemsChanged();
    void autoResize();
    void applyItemStyle (size_t index, const juce::String& styleName);
    std::unique_ptr<velmo::mvc::vlang::DynamicBinding> makeBinding (const juce::String& text, size_t index, bool isStyle);

    std::vector<TextItem> items;
    juce::ValueTree layoutNode;
    std::vector<Binding> textBindings;
    std::vector<Binding> styleBindings;
    bool customBindings = false;

    JUCE_LEAK_DETECTOR (MultiTextLabel)
};
} // namespace velmo::layout
