#pragma once

#include "app/ui/panels/parameters/KnobViewController.h"

namespace velmo::malvor::common
{
/** The knob of the mono synth's oscillator section: drawn in its column's colour, left where
    the user holds it while it is dragged, its name and value text one centred line, and its
    mask left to the section. Message thread. */
class MonosynthKnobViewController : public KnobViewController
{
public:
    /** The gap between the name and the value text. */
    static constexpr int nameValueGap = 8;

    MonosynthKnobViewController (juce::Colour colour, ModelType type, unsigned long parameterIndex, velmo::mvc::Manager& manager,
                                 velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile);
    ~MonosynthKnobViewController() override;

    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    bool handlesDisabledState() override;

    /** Puts the name and the value text on one line centred in the knob's container. */
    void centreNameAndValue();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonosynthKnobViewController)
};
} // namespace velmo::malvor::common
