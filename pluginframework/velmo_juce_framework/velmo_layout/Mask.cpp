/*
 * Builds one even-odd path from the component's area and a rounded window, and uses it both to
 * paint and, with blocksMouse, to decide which points take the mouse. Resizing, applying a style
 * and setMaskArea each lead to updateMaskPath, which rebuilds the path and repaints; the property
 * setters only store values, which show once one of those runs. Input that reaches the component
 * is passed on as actions while it is enabled.
 */
#include "velmo_layout/Mask.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/PopupClick.h"
#include "velmo_layout/Style.h"

namespace velmo::layout
{
Mask::Mask (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args) {}

Mask::~Mask() = default;

NodeComponent::SetupPropertyMap Mask::getSetupPropertyMap()
{
    auto number = [] (float& target) { return [&target] (const juce::var& value) { target = static_cast<float> (value); }; };
    return { { "maskX", number (maskX) },
             { "maskY", number (maskY) },
             { "maskW", number (maskW) },
             { "maskH", number (maskH) },
             { "blocksMouse", [this] (const juce::var& value) { blocksMouse = static_cast<bool> (value); } } };
}

void Mask::propertiesLoaded()
{
    // The base hit test now answers only for child components, so without blocksMouse the mask
    // itself lets the mouse through. With blocksMouse, hitTest does not consult this setting.
    setInterceptsMouseClicks (false, true);
    setAlwaysOnTop (true);
}

std::shared_ptr<StylePainter> Mask::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& component) {
        // The cast below needs an exact Mask, so nothing is painted on another component.
        if (typeid (component) != typeid (Mask))
            return;
        auto& mask = static_cast<Mask&> (component);
        const auto* style = mask.getComponentStyle();
        g.setColour (style != nullptr ? style->getColour ("backgroundColour") : juce::Colours::transparentBlack);
        g.fillPath (mask.path);
    });
}

void Mask::styleApplied (bool)
{
    updateMaskPath();
}

void Mask::resized()
{
    updateMaskPath();
}

void Mask::setMaskArea (juce::Rectangle<float> area)
{
    maskX = area.getX();
    maskY = area.getY();
    maskW = area.getWidth();
    maskH = area.getHeight();
    updateMaskPath();
}

void Mask::updateMaskPath()
{
    const auto window = (maskW > 0.0f && maskH > 0.0f) ? juce::Rectangle<float> (maskX, maskY, maskW, maskH)
                                                       : getLocalBounds().toFloat();
    const auto* style = getComponentStyle();
    const auto cornerText = style != nullptr ? style->getStringProperty ("borderCorner", "0") : juce::String ("0");
    auto corner = static_cast<float> (cornerText.getDoubleValue());
    // A percentage is taken of the shorter window side: "25%" on a 200 by 80 window gives 25 * 80
    // * 0.01 = 20. A plain number is used as it is.
    if (cornerText.trim().endsWithIgnoreCase ("%"))
        corner = corner * std::min (window.getWidth(), window.getHeight()) * 0.01f;

    path.clear();
    // Reaches half a pixel past each side, so a width of 100 runs from -0.5 to 100.5.
    path.addRectangle (-0.5f, -0.5f, std::max (static_cast<float> (getWidth()) + 1.0f, 0.0f),
                       std::max (static_cast<float> (getHeight()) + 1.0f, 0.0f));
    // Under the even-odd rule the window, counted a second time inside the outer rectangle,
    // becomes a hole. Non-zero winding would not guarantee that.
    path.setUsingNonZeroWinding (false);
    path.addRoundedRectangle (window.getX(), window.getY(), window.getWidth(), window.getHeight(), corner, corner,
                              getBoolProperty (style, "roundTopLeft", true), getBoolProperty (style, "roundTopRight", true),
                              getBoolProperty (style, "roundBottomLeft", true), getBoolProperty (style, "roundBottomRight", true));
    repaint();
}

bool Mask::hitTest (int x, int y)
{
    // The 1.0f is the tolerance for flattening curves, not a margin around the path.
    if (blocksMouse)
        return path.contains (static_cast<float> (x), static_cast<float> (y), 1.0f);
    return juce::Component::hitTest (x, y);
}

// Each handler ends with the action: an action may destroy the mask (a modal window that
// closes), so nothing of it is touched afterwards.
void Mask::mouseDown (const juce::MouseEvent& e)
{
    if (isEnabled())
        triggerAction (isPopupClick (e.mods) ? Action::mousePopupMenu : Action::mouseDown);
}

void Mask::mouseUp (const juce::MouseEvent&)
{
    if (isEnabled())
        triggerAction (Action::mouseUp);
}

void Mask::mouseDoubleClick (const juce::MouseEvent&)
{
    if (isEnabled())
        triggerAction (Action::mouseDoubleClick);
}

void Mask::mouseEnter (const juce::MouseEvent&)
{
    if (isEnabled())
        triggerAction (Action::mouseEnter);
}

void Mask::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled())
        triggerAction (Action::mouseExit);
}

bool Mask::keyPressed (const juce::KeyPress& key)
{
    // Returning false leaves the key unused, so JUCE can offer it to the parent component.
    if (! isEnabled())
        return false;
    return triggerActionWithValue (Action::keyPress, key.getKeyCode());
}
} // namespace velmo::layout
