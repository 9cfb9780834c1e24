#include "velmo_layout/StatefulView.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/Style.h"

namespace velmo::layout
{
namespace
{
float numberOf (const ComponentStyle* style, juce::StringRef name)
{
    return style != nullptr ? static_cast<float> (style->getStringProperty (name, "0").getDoubleValue()) : 0.0f;
}

juce::Colour colourOf (const ComponentStyle* style, const char* name)
{
    return style != nullptr ? style->getColour (name) : juce::Colours::transparentBlack;
}
} // namespace

StatefulView::StatefulView (const Factory::BuilderCallbackArgs& args) : View (args) {}

StatefulView::~StatefulView() = default;

bool StatefulView::switchesCursor() const
{
    return getBoolProperty (getComponentStyle(), "normalCursorWhenSelected", false);
}

void StatefulView::updateCursor()
{
    if (hover)
        setMouseCursor (selected ? juce::MouseCursor::NormalCursor : juce::MouseCursor::PointingHandCursor);
}

void StatefulView::setSelected (bool shouldBeSelected)
{
    selected = shouldBeSelected;
    if (! hasStyle())
        return;
    if (selected && switchesCursor())
        updateCursor();
    repaint();
}

void StatefulView::mouseDown (const juce::MouseEvent& e)
{
    if ((e.mods.isLeftButtonDown() && blockLeftButtonDown) || (e.mods.isRightButtonDown() && blockRightButtonDown)
        || (e.mods.isMiddleButtonDown() && blockMiddleButtonDown))
        return;
    if (! bypassMouseDownFromChild)
    {
        View::mouseDown (e);
        return;
    }
    if (e.originalComponent != this)
        return;
    juce::Component::SafePointer<StatefulView> self (this);
    View::mouseDown (e);
    if (self != nullptr)
        repaint();
}

void StatefulView::mouseEnter (const juce::MouseEvent&)
{
    juce::Component::SafePointer<StatefulView> self (this);
    if (isEnabled() && ! hover)
    {
        triggerAction (Action::mouseEnter);
        if (self == nullptr)
            return;
        hover = true;
        repaint();
    }
    if (switchesCursor())
        updateCursor();
}

void StatefulView::mouseExit (const juce::MouseEvent&)
{
    juce::Component::SafePointer<StatefulView> self (this);
    if (isEnabled() && hover && ! isMouseOver (true))
    {
        triggerAction (Action::mouseExit);
        if (self == nullptr)
            return;
        hover = false;
        repaint();
    }
    if (switchesCursor())
        updateCursor();
}

void StatefulView::childrenChanged()
{
    View::childrenChanged();
    for (auto* child : getChildren())
    {
        child->removeMouseListener (this);
        child->addMouseListener (this, true);
    }
}

void StatefulView::enablementChanged()
{
    if (! isEnabled())
        hover = false;
    repaint();
}

void StatefulView::focusGained (juce::Component::FocusChangeType)
{
    triggerAction (Action::focusGained);
}

void StatefulView::focusLost (juce::Component::FocusChangeType cause)
{
    triggerActionWithValue (Action::focusLost, static_cast<int> (cause));
}

NodeComponent::SetupPropertyMap StatefulView::getSetupPropertyMap()
{
    auto flag = [] (bool& target) { return [&target] (const juce::var& value) { target = static_cast<bool> (value); }; };
    return { { "mouseCursor", [this] (const juce::var& value) {
                  setMouseCursor (juce::MouseCursor (static_cast<juce::MouseCursor::StandardCursorType> (
                      mouseCursorFromString (value.toString()))));
              } },
             { "bypassMouseDownFromChild", flag (bypassMouseDownFromChild) },
             { "blockLeftButtonDown", flag (blockLeftButtonDown) },
             { "blockRightButtonDown", flag (blockRightButtonDown) },
             { "blockMiddleButtonDown", flag (blockMiddleButtonDown) } };
}

void StatefulView::paintStateBox (juce::Graphics& g, juce::Colour fill, juce::Colour gradientStart, juce::Colour gradientEnd,
                                  juce::Colour normalBorder, juce::Colour overBorder, juce::Colour selectedBorder)
{
    const auto* style = getComponentStyle();
    const float w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    const float c = numberOf (style, "borderCorner");
    float t = numberOf (style, "borderThickness");
    auto border = normalBorder;
    if (selected)
    {
        t = numberOf (style, "selectedBorderThickness");
        border = selectedBorder;
    }
    else if (hover)
    {
        t = numberOf (style, "overBorderThickness");
        border = overBorder;
    }
    const juce::Rectangle<float> inner (t / 2.0f, t / 2.0f, std::max (w - t, 0.0f), std::max (h - t, 0.0f));
    setupFill (g, fill, gradientStart, gradientEnd);

    if (c <= 0.0f && getBoolProperty (style, "elliptic", false))
    {
        g.fillEllipse (0.0f, 0.0f, w, h);
        if (t > 0.0f)
        {
            g.setColour (border);
            g.drawEllipse (inner, t);
        }
        return;
    }
    if (c <= 0.0f)
    {
        g.fillAll();
        if (t > 0.0f)
        {
            g.setColour (border);
            g.drawRect (inner, t);
        }
        return;
    }
    paintCornerRoundedBox (g, style, w, h, c, t, inner, border);
}

std::shared_ptr<StylePainter> StatefulView::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> (
        [] (juce::Graphics& g, juce::Component& component) {
            if (typeid (component) != typeid (StatefulView))
                return;
            auto& view = static_cast<StatefulView&> (component);
            const auto* style = view.getComponentStyle();
            const auto fill = view.hover ? colourOf (style, "overBackgroundColour")
                              : (view.selected && getBoolProperty (style, "enableSelectedBackground", false))
                                  ? colourOf (style, "selectedBackgroundColour")
                                  : colourOf (style, "normalBackgroundColour");
            view.paintStateBox (g, fill, colourOf (style, "normalGradientStartColour"), colourOf (style, "normalGradientEndColour"),
                                colourOf (style, "normalBorderColour"), colourOf (style, "overBorderColour"),
                                colourOf (style, "selectedBorderColour"));
        },
        [] (juce::Graphics& g, juce::Component& component) {
            if (typeid (component) != typeid (StatefulView) || component.isEnabled())
                return;
            auto& view = static_cast<StatefulView&> (component);
            const auto* style = view.getComponentStyle();
            const auto border = colourOf (style, "disabledBorderColour");
            view.paintStateBox (g, colourOf (style, "disabledBackgroundColour"), colourOf (style, "disabledGradientStartColour"),
                                colourOf (style, "disabledGradientEndColour"), border, border, border);
        });
}

void StatefulView::styleApplied (bool)
{
    repaint();
    if (selected && switchesCursor())
        updateCursor();
}
} // namespace velmo::layout
