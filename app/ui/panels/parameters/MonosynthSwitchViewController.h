#pragma once

#include "app/ui/panels/parameters/TextButtonViewController.h"

namespace velmo::malvor::common
{
/** The mono-synth panel's on/off parameter: a text button with a drawable switch beside it,
    showing the text its creator gives; the pedal marks follow the parameter's pedal. Its
    callbacks are installed once the control is bound to the model. Message thread. */
class MonosynthSwitchViewController : public TextButtonViewController
{
public:
    static constexpr const char* switchId = "switch";

    MonosynthSwitchViewController (ModelType type, unsigned long parameterIndex, velmo::mvc::Manager& manager,
                                   velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile,
                                   const juce::String& switchText = {});
    ~MonosynthSwitchViewController() override;

    void connectToModel() override;
    void viewDidLoad() override;
    void setupController() override;

    /** Runs at the end of the control refresh. */
    std::function<void()> onRefreshCallback;
    /** The text the control shows. */
    juce::String switchText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonosynthSwitchViewController)
};
} // namespace velmo::malvor::common
