#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::layout
{
/** The scrolled component of a scroll view: grows to enclose its children (plus a padding
    on the width) whenever they change. */
class ScrollableContent final : public juce::Component
{
public:
    ScrollableContent();
    ~ScrollableContent() override;

    void childrenChanged() override;
    void childBoundsChanged (juce::Component* child) override;

    void updateSize();

    bool isNotifying() const noexcept { return notifying; }
    bool isReady() const noexcept { return ready; }
    void setReady (bool isReadyNow) noexcept { ready = isReadyNow; }
    int getPadding() const noexcept { return padding; }
    void setPadding (int newPadding) noexcept { padding = newPadding; }

private:
    bool notifying = false;
    bool ready = false;
    int padding = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollableContent)
};
} // namespace velmo::layout
