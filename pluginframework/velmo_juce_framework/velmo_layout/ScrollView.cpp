/*
 * Scrolls its children by moving them into a content component that a viewport shows; the viewport
 * and children without a size stay direct children. On a style change setLookAndFeel takes the old
 * scroll bar look away, then styleApplied installs a new one, sizes the content and marks it
 * ready. Events leave as valueChange actions with a number for their kind: 0 for the visible area,
 * 1 and 2 for the start and end, 3 for a moved bar and 4 for an applied style.
 */
#include "velmo_layout/ScrollView.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/Style.h"

namespace velmo::layout
{
namespace
{
float numberOf (const ComponentStyle* style, juce::StringRef name, float defaultValue)
{
    // Text that is not a number reads as 0, not as the default.
    return style != nullptr ? static_cast<float> (style->getStringProperty (name, juce::String (defaultValue)).getDoubleValue())
                            : defaultValue;
}
} // namespace

void ScrollView::ScrollBarLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width,
                                                     int height, bool isVertical, int thumbStart, int thumbSize,
                                                     bool isMouseOver, bool isMouseDown)
{
    // Climbs to the nearest enclosing ScrollView, whose style holds the colours and sizes; a bar
    // outside one is not painted.
    ScrollView* view = nullptr;
    for (auto* c = bar.getParentComponent(); c != nullptr && view == nullptr; c = c->getParentComponent())
        if (typeid (*c) == typeid (ScrollView))
            view = static_cast<ScrollView*> (c);
    if (view == nullptr)
        return;

    const auto* style = view->getComponentStyle();
    const float p = numberOf (style, "contentPadding", 0.0f);
    const float s = numberOf (style, "strokeWidth", 0.0f);
    const float k = numberOf (style, "scrollBarThickness", 8.0f);
    const auto colour = [style] (const char* name) { return style != nullptr ? style->getColour (name) : juce::Colours::transparentBlack; };
    const auto fill = (isMouseOver || isMouseDown) ? colour ("scrollBarHoverColour") : colour ("scrollBarColour");
    const auto border = colour ("scrollBarBorderColour");

    const float track = static_cast<float> (isVertical ? height : width);
    if (track <= 0.0f)
        return;
    // Squeezes the thumb into the track less the padding at both ends. With a track of 200, a
    // padding of 10 and a thumb of 100 at 50, it starts at 55 and is 90 long; at the far end, 100,
    // it stops at 190.
    const float start = static_cast<float> (thumbStart) / track * (track - 2.0f * p) + p;
    const float length = static_cast<float> (thumbSize) / track * (track - 2.0f * p);

    g.setColour (fill);
    if (isVertical)
    {
        g.fillRoundedRectangle (static_cast<float> (x), start, k, length, k / 2.0f);
        g.setColour (border);
        // Insetting by half the stroke keeps the border within the bar's thickness.
        g.drawRoundedRectangle (static_cast<float> (x) + s / 2.0f, start, k - s, length, k / 2.0f, s);
    }
    else
    {
        g.fillRoundedRectangle (start, static_cast<float> (y), length, k, k / 2.0f);
        g.setColour (border);
        g.drawRoundedRectangle (start, static_cast<float> (y) + s / 2.0f, length, k - s, k / 2.0f, s);
    }
}

ScrollView::ScrollView (const Factory::BuilderCallbackArgs& args) : View (args)
{
    viewport.addListener (this);
    // The false leaves ownership here, as the content is a member of this view.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, true, false, false);
    addAndMakeVisible (viewport);
}

ScrollView::~ScrollView()
{
    // The bars must let go of their look-and-feel before it is destroyed with the members.
    // Removing the listener and the content then stops the viewport from calling into a view being
    // torn down.
    viewport.getHorizontalScrollBar().setLookAndFeel (nullptr);
    viewport.getVerticalScrollBar().setLookAndFeel (nullptr);
    juce::Component::setLookAndFeel (nullptr);
    viewport.removeListener (this);
    viewport.setViewedComponent (nullptr, false);
}

NodeComponent::SetupPropertyMap ScrollView::getSetupPropertyMap()
{
    // The setters only store the flags; propertiesLoaded passes them to the viewport together.
    auto flag = [] (bool& target) { return [&target] (const juce::var& value) { target = static_cast<bool> (value); }; };
    return { { "showVerticalScrollbar", flag (showVerticalScrollbar) },
             { "showHorizontalScrollbar", flag (showHorizontalScrollbar) },
             { "allowVerticalScrollingWithoutScrollbar", flag (allowVerticalScrollingWithoutScrollbar) },
             { "allowHorizontalScrollingWithoutScrollbar", flag (allowHorizontalScrollingWithoutScrollbar) },
             { "autoHideVerticalScrollbar", flag (autoHideVerticalScrollbar) },
             { "autoHideHorizontalScrollbar", flag (autoHideHorizontalScrollbar) } };
}

void ScrollView::propertiesLoaded()
{
    const bool wantsFocus = getWantsKeyboardFocus();
    viewport.setScrollBarsShown (showVerticalScrollbar, showHorizontalScrollbar, allowVerticalScrollingWithoutScrollbar,
                                 allowHorizontalScrollingWithoutScrollbar);
    viewport.getVerticalScrollBar().setAutoHide (autoHideVerticalScrollbar);
    viewport.getHorizontalScrollBar().setAutoHide (autoHideHorizontalScrollbar);
    // Content and viewport follow the view's own focus wish, since they receive the clicks in its
    // place.
    content.setMouseClickGrabsKeyboardFocus (wantsFocus);
    viewport.setWantsKeyboardFocus (wantsFocus);
    viewport.setMouseClickGrabsKeyboardFocus (wantsFocus);
}

void ScrollView::setLookAndFeel (const Style&)
{
    // Both bars are detached first, as reset frees the object they point to.
    viewport.getHorizontalScrollBar().setLookAndFeel (nullptr);
    viewport.getVerticalScrollBar().setLookAndFeel (nullptr);
    juce::Component::setLookAndFeel (nullptr);
    scrollBarLookAndFeel.reset();
}

void ScrollView::styleApplied (bool)
{
    repaint();
    if (scrollBarLookAndFeel == nullptr)
        scrollBarLookAndFeel = std::make_unique<ScrollBarLookAndFeel>();
    viewport.getHorizontalScrollBar().setLookAndFeel (scrollBarLookAndFeel.get());
    viewport.getVerticalScrollBar().setLookAndFeel (scrollBarLookAndFeel.get());
    const auto* style = getComponentStyle();
    viewport.setArrowKeysEnabled (getBoolProperty (style, "allowArrowKeysToScrollView", true));
    // The padding must be set before updateSize uses it. Readiness comes last, so that on the
    // first pass the changes caused by sizing are not reported as scrolling.
    content.setPadding (style != nullptr ? style->getStringProperty ("contentPadding", "0").getIntValue() : 0);
    content.updateSize();
    content.setReady (true);
    triggerActionWithValue (Action::valueChange, 4);
}

void ScrollView::resized()
{
    viewport.setSize (getWidth(), getHeight());
}

void ScrollView::moveIntoContent (juce::Component& child)
{
    content.addAndMakeVisible (child);
}

void ScrollView::childrenChanged()
{
    View::childrenChanged();
    // A copy, because moving a child to the content removes it from the live list during the loop.
    // Children without a size wait for childBoundsChanged.
    const auto snapshot = getChildren();
    for (auto* child : snapshot)
        if (dynamic_cast<Viewport*> (child) == nullptr && child->getWidth() != 0 && child->getHeight() != 0)
            moveIntoContent (*child);
}

void ScrollView::childBoundsChanged (juce::Component* child)
{
    if (child != nullptr && dynamic_cast<Viewport*> (child) == nullptr)
        moveIntoContent (*child);
}

void ScrollView::visibleAreaChanged (Viewport&, const juce::Rectangle<int>&)
{
    // Silent until the first style is applied, and whenever the content has its notifications off.
    if (content.isNotifying() && content.isReady())
        triggerActionWithValue (Action::valueChange, 0);
}

// The state is not passed on, and unlike the visible area this is sent without asking whether the
// content is ready.
void ScrollView::atStartChanged (bool)
{
    triggerActionWithValue (Action::valueChange, 1);
}

void ScrollView::atEndChanged (bool)
{
    triggerActionWithValue (Action::valueChange, 2);
}

void ScrollView::scrollBarMoved()
{
    if (content.isNotifying() && content.isReady())
        triggerActionWithValue (Action::valueChange, 3);
}
} // namespace velmo::layout
