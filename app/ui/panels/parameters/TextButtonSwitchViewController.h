#pragma once

#include "app/ui/panels/parameters/ParameterViewController.h"

namespace velmo::malvor::common
{
/** A two-position parameter drawn as two text buttons side by side, named by its step names,
    the chosen one marked by its selection indicator in the block's colour (the pedal colour
    while a pedal drives it). Message thread. */
class TextButtonSwitchViewController : public ParameterViewController
{
public:
    TextButtonSwitchViewController (ModelType type, unsigned long parameterIndex, velmo::mvc::Manager& manager,
                                    velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile);
    ~TextButtonSwitchViewController() override;

    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void updateSceneModeIndicator (bool shown) override;

    void updateButtons();

private:
    void refreshLook();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextButtonSwitchViewController)
};
} // namespace velmo::malvor::common
