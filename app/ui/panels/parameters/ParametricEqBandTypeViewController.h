#pragma once

#include "app/ui/panels/parameters/ParameterViewController.h"

namespace velmo::malvor::common
{
/** The filter type of one parametric EQ band: a button showing the type's name and picture
    with a caret, whose press asks the band's strip for the type menu ("showTypeMenu"). Both
    buttons light together on hover; the caret hides while a pedal is on the type; the
    scene-mode mark is "eqBandTypeSceneModeIcon". Message thread. */
class ParametricEqBandTypeViewController : public ParameterViewController
{
public:
    static constexpr const char* containerId = "textButtonContainer";
    static constexpr const char* buttonId = "textButton";
    static constexpr const char* caretId = "typeMenuButton";
    static constexpr const char* imageId = "typeImage";
    static constexpr const char* sceneIconId = "eqBandTypeSceneModeIcon";

    ParametricEqBandTypeViewController (ModelType type, unsigned long parameterIndex, velmo::mvc::Manager& manager,
                                        velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile);
    ~ParametricEqBandTypeViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void updateSceneModeIndicator (bool shown) override;

    /** Shows the type's name and picture on the button. */
    void showType (const juce::String& label, const juce::String& iconFile);

private:
    void setupController();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParametricEqBandTypeViewController)
};
} // namespace velmo::malvor::common
