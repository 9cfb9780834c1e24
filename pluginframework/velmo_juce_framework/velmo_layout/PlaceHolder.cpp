/*
 * Paints a box in the style's background colour, rounded if the style gives a corner radius, and
 * lets the mouse through to what lies behind.
 */
#include "velmo_layout/PlaceHolder.h"

#include "velmo_layout/Style.h"

namespace velmo::layout
{
PlaceHolder::PlaceHolder (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args) {}

PlaceHolder::~PlaceHolder() = default;

void PlaceHolder::propertiesLoaded()
{
    // The second false extends this to child components.
    setInterceptsMouseClicks (false, false);
}

std::shared_ptr<StylePainter> PlaceHolder::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& component) {
        // A painter accepts any component, so this check is what makes the cast below valid.
        if (typeid (component) != typeid (PlaceHolder))
            return;
        const auto* style = static_cast<PlaceHolder&> (component).getComponentStyle();
        g.setColour (style != nullptr ? style->getColour ("backgroundColour") : juce::Colours::transparentBlack);
        const float c = style != nullptr ? static_cast<float> (style->getStringProperty ("borderCorner", "0").getDoubleValue()) : 0.0f;
        if (c > 0.0f)
            g.fillRoundedRectangle (component.getLocalBounds().toFloat(), c);
        else
            g.fillAll();
    });
}
} // namespace velmo::layout
