/*
 * Lays out child components with a juce::FlexBox that is built afresh from the style on every
 * pass, and paints a filled, optionally bordered box for them. The item list is the lasting state:
 * callers empty it, add items and then ask for a layout, since changing the list moves nothing by
 * itself. Resizing, an applied style and new size limits run the same layout again. Style words
 * that are missing or unknown take the defaults of the look-ups in GenericNodeProperties.
 */
#include "velmo_layout/FlexContainer.h"

#include "velmo_layout/BaseView.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/Style.h"

namespace velmo::layout
{
namespace
{
// Text that holds no number parses to 0, the same answer as for a missing property or style, so
// the box then has square corners and no border.
float numberOf (const ComponentStyle* style, juce::StringRef name)
{
    return style != nullptr ? static_cast<float> (style->getStringProperty (name, "0").getDoubleValue()) : 0.0f;
}

juce::String wordOf (const ComponentStyle* style, juce::StringRef name)
{
    return style != nullptr ? style->getString (name) : juce::String();
}
} // namespace

void paintStyleBox (juce::Graphics& g, const juce::Component& component, const ComponentStyle* style, juce::Colour fill,
                    juce::Colour border, bool pathVariant)
{
    if (style == nullptr)
    {
        g.fillAll (juce::Colours::transparentBlack);
        return;
    }
    const float c = numberOf (style, "borderCorner");
    const float t = numberOf (style, "borderThickness");
    const float w = static_cast<float> (component.getWidth()), h = static_cast<float> (component.getHeight());
    // Pulled in by half the thickness because a rounded outline is stroked on both sides of its
    // path: 100 x 40 with thickness 4 gives (2, 2, 96, 36), and the stroke covers the outer 4
    // units. The clamp keeps the size from going negative when the border is thicker than the box.
    const juce::Rectangle<float> inner (t / 2.0f, t / 2.0f, std::max (w - t, 0.0f), std::max (h - t, 0.0f));

    if (c > 0.0f)
    {
        if (pathVariant)
        {
            g.setColour (fill);
            paintCornerRoundedBox (g, style, w, h, c, t, inner, border);
            return;
        }
        g.setColour (fill);
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, c);
        if (t > 0.0f)
        {
            g.setColour (border);
            // The radius shrinks with the inset so that the stroke's outer edge matches the fill:
            // corner 10 and thickness 4 give 8 on the path, 10 outside.
            g.drawRoundedRectangle (inner, c - t / 2.0f, t);
        }
        return;
    }

    g.fillAll (fill);
    if (t > 0.0f)
    {
        g.setColour (border);
        g.drawRect (inner, t);
    }
}

FlexContainer::FlexContainer (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args) {}

FlexContainer::~FlexContainer() = default;

std::shared_ptr<StylePainter> FlexContainer::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& component) {
        // The exact type test is what makes the static_cast below valid; on a component of another
        // type this painter draws nothing.
        if (typeid (component) != typeid (FlexContainer))
            return;
        const auto* style = static_cast<FlexContainer&> (component).getComponentStyle();
        paintStyleBox (g, component, style, style != nullptr ? style->getColour ("backgroundColour") : juce::Colour(),
                       style != nullptr ? style->getColour ("borderColour") : juce::Colour(), true);
    });
}

void FlexContainer::clearItems()
{
    items.clear();
}

void FlexContainer::addItem (const juce::FlexItem& item)
{
    items.push_back (item);
}

int FlexContainer::getDirection() const
{
    return flexDirectionFromString (wordOf (getComponentStyle(), "flexDirection"));
}

void FlexContainer::updateLayout()
{
    const auto* style = getComponentStyle();
    // The look-ups return plain numbers that are cast to the FlexBox enums, so their tables must
    // keep JUCE's enumerator order.
    juce::FlexBox box (static_cast<juce::FlexBox::Direction> (getDirection()),
                       static_cast<juce::FlexBox::Wrap> (flexWrapFromString (wordOf (style, "flexWrap"))),
                       static_cast<juce::FlexBox::AlignContent> (alignContentFromString (wordOf (style, "alignContent"))),
                       static_cast<juce::FlexBox::AlignItems> (alignItemsFromString (wordOf (style, "alignItems"))),
                       static_cast<juce::FlexBox::JustifyContent> (justifyContentFromString (wordOf (style, "justifyContent"))));
    box.items.ensureStorageAllocated (static_cast<int> (items.size()));
    // Hidden components and items without a component take up no space. The box gets copies, so
    // the stored items stay unchanged.
    for (const auto& item : items)
        if (item.associatedComponent != nullptr && item.associatedComponent->isVisible())
            box.items.add (item);
    box.performLayout (getLocalBounds().toFloat());
}

void FlexContainer::setItemSizeLimits (juce::Component* component, int minimum, int maximum)
{
    const auto found = std::find_if (items.begin(), items.end(),
                                     [component] (const juce::FlexItem& item) { return item.associatedComponent == component; });
    if (found == items.end())
        return;
    // rowReverse lays out along the width as row does: the limits bound the main axis.
    if (isRowDirection (getDirection()))
    {
        // The limits live in the stored item alone, so clearItems() drops them.
        found->minWidth = static_cast<float> (minimum);
        found->maxWidth = static_cast<float> (maximum);
    }
    else
    {
        found->minHeight = static_cast<float> (minimum);
        found->maxHeight = static_cast<float> (maximum);
    }
    updateLayout();
}

void FlexContainer::styleApplied (bool)
{
    updateLayout();
}

void FlexContainer::resized()
{
    updateLayout();
}
} // namespace velmo::layout
