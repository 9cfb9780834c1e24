#pragma once

#include "velmo_layout/BaseView.h"
#include "velmo_layout/ScrollableContent.h"
#include "velmo_layout/Viewport.h"

namespace velmo::layout
{
/** "scrollView": a view whose children move into a content component that a viewport
    scrolls. Scrolling is reported as "valueChange" with a code: 0 visible area, 1 at-start
    flag, 2 at-end flag, 3 scroll bar moved, 4 style applied. */
class ScrollView final : public View,
                         public Viewport::Listener
{
public:
    /** Draws the scroll bars' thumbs from the enclosing scroll view's style. */
    class ScrollBarLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        ScrollBarLookAndFeel() = default;
        void drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height, bool isVertical,
                            int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    };

    explicit ScrollView (const Factory::BuilderCallbackArgs& args);
    ~ScrollView() override;

    SetupPropertyMap getSetupPropertyMap() override;
    void propertiesLoaded() override;
    void setLookAndFeel (const Style& style) override;
    void styleApplied (bool usesDefaultPainter) override;

    void resized() override;
    void childrenChanged() override;
    void childBoundsChanged (juce::Component* child) override;

    void visibleAreaChanged (Viewport& viewport, const juce::Rectangle<int>& newVisibleArea) override;
    void atStartChanged (bool isAtStart) override;
    void atEndChanged (bool isAtEnd) override;
    void scrollBarMoved() override;

    ScrollableContent& getContent() noexcept { return content; }
    Viewport& getViewport() noexcept { return viewport; }

private:
    void moveIntoContent (juce::Component& child);

    ScrollableContent content;
    Viewport viewport;
    std::unique_ptr<ScrollBarLookAndFeel> scrollBarLookAndFeel;
    bool showVerticalScrollbar = false;
    bool showHorizontalScrollbar = false;
    bool allowVerticalScrollingWithoutScrollbar = true;
    bool allowHorizontalScrollingWithoutScrollbar = true;
    bool autoHideHorizontalScrollbar = false;
    bool autoHideVerticalScrollbar = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollView)
};
} // namespace velmo::layout
