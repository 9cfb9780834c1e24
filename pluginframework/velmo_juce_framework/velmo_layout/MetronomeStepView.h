#pragma once

#include "velmo_layout/TreeComponent.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace velmo::layout
{
/** The "metronomeStepView" layout type: one bar of a metronome pattern as a row of dots, one
    per beat of the time signature, each normal, muted or accented; clicks cycle a beat's
    state, a popup click offers the states in a menu. */
class MetronomeStepView final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    static constexpr int maximumSteps = 13;

    struct Step
    {
        int state = 0; // 0 "Normal", 1 "Mute", 2 "Accent 1", 3 "Accent 2"
        bool limited = false;
        bool highlighted = false;
        bool iconVisible = false;
        juce::Rectangle<float> bounds;
    };

    struct TimeSignature
    {
        juce::String name;
        int numerator = 4;
        int denominator = 4;
        std::array<int, maximumSteps> pattern {};
        std::array<bool, maximumSteps> limitedSteps {};
    };

    explicit MetronomeStepView (const Factory::BuilderCallbackArgs& args);
    ~MetronomeStepView() override;

    void setTimeSignature (const juce::String& name, bool resetPattern, bool notify);
    void getStepStates (std::array<int, maximumSteps>& states) const;
    void setStepStates (const std::array<int, maximumSteps>& states);
    void setHighlightedStep (int index);
    /** Replaces the icon of a step; an index outside the steps is refused and changes nothing. */
    void setStepIcon (std::unique_ptr<juce::Drawable> icon, int index);
    void setMenuFactory (std::function<juce::PopupMenu()> factory) { menuFactory = std::move (factory); }

    /** Places the steps for the current size (done before each paint). */
    void layoutSteps();
    /** The menu a popup click on the step offers. */
    juce::PopupMenu buildStepMenu (int index);
    /** What a chosen menu item does to the step the menu was opened for. */
    void menuItemChosen (int result);

    int getNumerator() const noexcept { return numerator; }
    int getDenominator() const noexcept { return denominator; }
    std::vector<Step>& getSteps() noexcept { return steps; }
    const std::vector<TimeSignature>& getTimeSignatures() const noexcept { return timeSignatures; }
    int getMenuStep() const noexcept { return menuStep; }

    void mouseDown (const juce::MouseEvent& e) override;
    void enablementChanged() override { repaint(); }
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    static void paintSteps (juce::Graphics& g, MetronomeStepView& view);

private:
    int numerator = 6;
    int denominator = 4;
    std::vector<Step> steps;
    std::array<std::unique_ptr<juce::Drawable>, maximumSteps> stepIcons;
    int menuStep = 0;
    std::vector<TimeSignature> timeSignatures;
    std::function<juce::PopupMenu()> menuFactory;

    JUCE_LEAK_DETECTOR (MetronomeStepView)
};
} // namespace velmo::layout
