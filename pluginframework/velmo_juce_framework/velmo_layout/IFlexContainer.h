#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::layout
{
/** A component that lays its child components out as the items of a juce::FlexBox; the
    layout tree hands it one item per child at every pass, then calls its resized. */
class IFlexContainer
{
public:
    virtual ~IFlexContainer() = default;

    virtual void clearItems() = 0;
    /** Places the items again. */
    virtual void updateLayout() = 0;
    virtual void addItem (const juce::FlexItem& item) = 0;
    /** juce::FlexBox::Direction as an int: row 0, rowReverse 1, column 2, columnReverse 3. */
    virtual int getDirection() const = 0;
    /** Changes the main-axis minimum and maximum of the item of the component. */
    virtual void setItemSizeLimits (juce::Component* component, int minimum, int maximum) = 0;

    /** Whether a direction lays its items out along the horizontal axis (row or rowReverse). */
    static bool isRowDirection (int direction) noexcept { return direction == 0 || direction == 1; }
};
} // namespace velmo::layout
