#pragma once

#include "velmo_layout/BaseView.h"
#include "velmo_layout/IFlexContainer.h"

#include <cstdint>
#include <vector>

namespace velmo::layout
{
/** "autoView": stacks its flex items along one dimension at their own sizes and sets its
    own size along that dimension to the far edge of its children, writing it back into its
    "bounds" text so that later layout passes keep it. */
class AutoView : public BaseView,
                 public IFlexContainer
{
public:
    enum class Dimension : std::uint8_t
    {
        width = 0,
        height = 1
    };

    explicit AutoView (const Factory::BuilderCallbackArgs& args);
    ~AutoView() override;

    SetupPropertyMap getSetupPropertyMap() override;
    void clearItems() override;
    void addItem (const juce::FlexItem& item) override;
    int getDirection() const override;
    void setItemSizeLimits (juce::Component* component, int minimum, int maximum) override;
    void updateLayout() override;

    void fitBoundsToContent();

    void resized() override;
    void childBoundsChanged (juce::Component* child) override;

    Dimension getDimension() const noexcept { return dimension; }

private:
    Dimension dimension = Dimension::height;
    std::vector<juce::FlexItem> items;
    juce::Rectangle<int> lastFittedBounds;
    bool inLayout = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoView)
};
} // namespace velmo::layout
