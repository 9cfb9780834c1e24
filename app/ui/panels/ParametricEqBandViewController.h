#pragma once

#include "app/ui/panels/BasePanelViewController.h"

#include <memory>

namespace velmo::malvor::common
{
class KnobViewController;

/** The strip under the parametric EQ's graph that edits one band, the one the slot's
    "selectedEqBand" named when the strip was made (the panel makes a new strip for another
    band): its type (ParametricEqBandTypeViewController, whose menu this strip shows), gain,
    frequency and Q knobs titled "n: GAIN", "n: TYPE", "n: FREQUENCY", "n: Q" (n the band's
    number from 1), and the band's on switch.

    Masks: with the band off the whole strip is masked (the on switch stays above it); for a
    high or low pass the gain and Q columns are masked and their knobs show the defaults;
    nothing is masked in expression-assignment mode or while the block is bypassed. A band
    past the block's parameter list makes no controls. Message thread. */
class ParametricEqBandViewController : public BasePanelViewController
{
public:
    static constexpr const char* defaultChildType = "parametricEqBandViewController";
    static constexpr const char* defaultChildDefinition = "parametricEqBandViewController.xml";
    static constexpr const char* typeControllerName = "typeViewController";
    static constexpr const char* typeViewFile = "parametricEqBandTypeView.xml";
    static constexpr const char* bandBypassButtonId = "bandBypassButton";
    static constexpr const char* disabledMaskId = "disabledMask";
    static constexpr const char* gainMaskId = "gainDisabledMask";
    static constexpr const char* qMaskId = "qDisabledMask";

    ParametricEqBandViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                    const juce::String& viewFile);
    ParametricEqBandViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                    const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~ParametricEqBandViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;

    int getBand() const noexcept { return band; }
    /** The band's filter type (step of its type parameter); 0 past the list. */
    int getBandType() const;
    /** A high or low pass: no gain, no Q. */
    bool isPassType() const;
    void updateMasks();
    /** The type menu for the type button; a choice writes its type, a dismissal nothing. */
    void showTypeMenu (juce::Component* source);
    /** The menu's entries: the five types, ticked at the band's own. */
    void fillTypeMenu (juce::PopupMenu& menu);

private:
    void setupController();
    /** The band's parameter of the place (0 gain .. 4 on) as a list index. */
    unsigned long parameterOf (unsigned long which) const noexcept { return (unsigned long) band * 5 + which; }
    bool hasBand() const noexcept { return parameterOf (4) < parameterValues.size(); }
    void makeControls();
    void refreshType();
    std::shared_ptr<KnobViewController> makeKnob (const char* name, unsigned long which, const char* containerId, const char* title);

    int band = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParametricEqBandViewController)
};
} // namespace velmo::malvor::common
