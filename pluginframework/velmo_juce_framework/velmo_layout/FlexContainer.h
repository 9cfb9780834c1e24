#pragma once

#include "velmo_layout/IFlexContainer.h"
#include "velmo_layout/TreeComponent.h"

#include <vector>

namespace velmo::layout
{
class ComponentStyle;

/** The box of a style: fill "backgroundColour"-like colour, border, corner size. The path
    variant rounds only the corners whose "roundTopLeft" ... flag holds; the rounded-rectangle
    variant rounds all four. Without a style nothing shows. */
void paintStyleBox (juce::Graphics& g, const juce::Component& component, const ComponentStyle* style, juce::Colour fill,
                    juce::Colour border, bool pathVariant);

/** "flexContainer": places its flex items with a juce::FlexBox whose direction, wrap and
    alignment come from its style, and paints a box. */
class FlexContainer final : public velmo::mvc::TreeComponent<juce::Component>,
                            public IFlexContainer
{
public:
    explicit FlexContainer (const Factory::BuilderCallbackArgs& args);
    ~FlexContainer() override;

    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void clearItems() override;
    void updateLayout() override;
    void addItem (const juce::FlexItem& item) override;
    int getDirection() const override;
    void setItemSizeLimits (juce::Component* component, int minimum, int maximum) override;
    void styleApplied (bool usesDefaultPainter) override;
    void resized() override;

    const std::vector<juce::FlexItem>& getItems() const noexcept { return items; }

private:
    std::vector<juce::FlexItem> items;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FlexContainer)
};
} // namespace velmo::layout
