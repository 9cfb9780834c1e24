#pragma once

#include "velmo_layout/BaseView.h"

namespace velmo::layout
{
/** "statefulView": a view painted in a normal, mouse-over or selected state and a disabled
    look from its style; it can ignore presses of chosen buttons or presses that start on
    its children. */
class StatefulView final : public View
{
public:
    explicit StatefulView (const Factory::BuilderCallbackArgs& args);
    ~StatefulView() override;

    void setSelected (bool shouldBeSelected);
    bool isSelected() const noexcept { return selected; }
    bool isHovered() const noexcept { return hover; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void childrenChanged() override;
    void enablementChanged() override;
    void focusGained (juce::Component::FocusChangeType cause) override;
    void focusLost (juce::Component::FocusChangeType cause) override;

    SetupPropertyMap getSetupPropertyMap() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

    /** The box in the state's thickness and border colour, filled by setupFill. */
    void paintStateBox (juce::Graphics& g, juce::Colour fill, juce::Colour gradientStart, juce::Colour gradientEnd,
                        juce::Colour normalBorder, juce::Colour overBorder, juce::Colour selectedBorder);

private:
    void updateCursor();
    bool switchesCursor() const;

    bool hover = false;
    bool selected = false;
    bool bypassMouseDownFromChild = false;
    bool blockLeftButtonDown = false;
    bool blockRightButtonDown = false;
    bool blockMiddleButtonDown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatefulView)
};
} // namespace velmo::layout
