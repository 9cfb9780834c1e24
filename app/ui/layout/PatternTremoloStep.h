#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace velmo::malvor::common::layout
{
class PatternTremoloSteps;

/** One column of the pattern tremolo's steps widget (PatternTremoloSteps makes, owns, places
    and wires every one of them): a header strip with the step numbers it stands for, a level
    slider of stacked bars below it, an unlink button for a group and a holder with the
    expression toggle. A group of linked steps is one wide column at its first step; the
    columns it covers are hidden.

    The column only reports gestures through its callbacks (an unset one is skipped); all its
    sizes, colours and icons come from its owner's style. It listens to its own children, so
    a press, drag or release on the slider reaches it too. Message thread only. */
class PatternTremoloStep final : public juce::Component
{
public:
    /** The level slider: vertical, no text box, range 0 to the interval count in whole steps,
        drawn as that many bars of which the lowest (value) are lit. */
    class PatternTremoloSlider final : public juce::Slider
    {
    public:
        PatternTremoloSlider();
        ~PatternTremoloSlider() override;

        /** Bar i (0 at the top) covers y = i * h / n, h / n - 1 high, the full width: unlit
            while n - i > value, else the expression colour for an assigned step and the bar
            colour otherwise. Nothing at all with n <= 0. */
        void paint (juce::Graphics& g) override;

        bool expressionAssigned = false;
        int numIntervals = 0;
        juce::Colour barColour, inactiveBarColour, expressionColour;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternTremoloSlider)
    };

    /** The filled square behind the 16 by 16 expression toggle ("expToggleButton"), shown in
        expression-assignment mode. The toggle shows its state but does not flip it on a
        click: the step reports the click and the panel sets the state it decides on. */
    class ExpAssignmentComponent final : public juce::Component
    {
    public:
        ExpAssignmentComponent();
        ~ExpAssignmentComponent() override;

        void paint (juce::Graphics& g) override;
        void resized() override;

        juce::Colour backgroundColour;
        juce::DrawableButton toggleButton { "expToggleButton", juce::DrawableButton::ImageStretched };

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExpAssignmentComponent)
    };

    /** The header strip's place: x 0, y 8, the column's width, 16 high. */
    static constexpr int headerY = 8, headerHeight = 16;
    /** The slider starts below the header (the column's top 24 pixels are the header's). */
    static constexpr int sliderTop = 24;
    /** Unlink button and expression holder: 28 by 28 at y 128, centred on the column. */
    static constexpr int buttonTop = 128, buttonSize = 28, toggleSize = 16;

    PatternTremoloStep (PatternTremoloSteps& owner, int index);
    ~PatternTremoloStep() override;

    int getIndex() const noexcept { return index; }
    PatternTremoloSteps& getOwner() const noexcept { return owner; }
    PatternTremoloSlider& getSlider() noexcept { return slider; }
    juce::DrawableButton& getUnlinkButton() noexcept { return unlinkButton; }
    ExpAssignmentComponent& getExpressionHolder() noexcept { return expressionHolder; }
    juce::Rectangle<int> getHeaderArea() const noexcept { return headerArea; }

    /** The 1-based numbers of the steps this column stands for ("1", or "3", "4", "5"). */
    void setHeaderLabels (const juce::StringArray& labels);
    const juce::StringArray& getHeaderLabels() const noexcept { return headerLabels; }

    /** Stores the mode and shows the expression holder while it is on; the slider takes no
        clicks then, so a click on a step that is not assigned does nothing. */
    void setExpAssignmentMode (bool on);
    bool isInExpAssignmentMode() const noexcept { return expAssignmentMode; }
    /** The assignment flag and its text ("X1" or "X2"); the slider takes the flag, the
        toggle its state (without notification). Repaints. */
    void setExpressionAssignment (bool assigned, const juce::String& text);
    bool isExpressionAssigned() const noexcept { return expressionAssigned; }
    const juce::String& getExpressionText() const noexcept { return expressionText; }

    void setHeaderPressed (bool pressed);
    bool isHeaderPressed() const noexcept { return headerPressed; }
    void setHeaderHovered (bool hovered);
    bool isHeaderHovered() const noexcept { return headerHovered; }
    void setSceneMode (bool on);
    bool isInSceneMode() const noexcept { return sceneMode; }

    // The gestures, set by the steps widget; an unset one is skipped.
    std::function<void (const juce::MouseEvent&)> onHeaderPressed;
    std::function<void (const juce::MouseEvent&)> onHeaderDragged;
    std::function<void (const juce::MouseEvent&)> onMouseReleased;
    std::function<void (const juce::MouseEvent&)> onUnlinkClicked;
    /** With the state the toggle should take (the opposite of the one it shows). */
    std::function<void (const juce::MouseEvent&, bool)> onExpressionToggled;
    std::function<void (const juce::MouseEvent&)> onExpressionTargetClicked;
    /** A popup-menu click on the header, with the step's index. */
    std::function<void (const juce::MouseEvent&, int)> onHeaderMenu;

    // ---- JUCE ----
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    static bool hits (juce::Component& target, const juce::MouseEvent& e);

    PatternTremoloSteps& owner;
    const int index;
    PatternTremoloSlider slider;
    juce::DrawableButton unlinkButton { "unlinkButton", juce::DrawableButton::ImageStretched };
    ExpAssignmentComponent expressionHolder;
    juce::Rectangle<int> headerArea;
    juce::StringArray headerLabels;
    juce::String expressionText;
    bool expAssignmentMode = false, headerPressed = false, headerHovered = false, sceneMode = false, expressionAssigned = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternTremoloStep)
};
} // namespace velmo::malvor::common::layout
