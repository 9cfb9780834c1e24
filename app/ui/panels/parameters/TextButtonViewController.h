#pragma once

#include "app/ui/panels/parameters/ParameterViewController.h"

namespace velmo::layout
{
class TextButton;
}

namespace velmo::malvor::common
{
/** An on/off parameter drawn by one text button in the block's colour, labelled with the text
    of the value a click would give (so "On" at step 0); the output panel's mute and solo use it
    with their own pedal actions. Message thread. */
class TextButtonViewController : public ParameterViewController
{
public:
    static constexpr const char* buttonId = "textButton";
    static constexpr const char* containerId = "textButtonContainer";
    static constexpr const char* sceneIconId = "textButtonSceneModeIcon";
    static constexpr const char* textLabelId = "textLabel";

    TextButtonViewController (ModelType type, unsigned long parameterIndex, velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                              const juce::Identifier& identifier, const juce::String& viewFile);
    ~TextButtonViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void prepareSceneModeMenu() override;
    void updateSceneModeIndicator (bool shown) override;
    /** Installs the refresh callbacks (the constructor runs it). */
    virtual void setupController();

    void updateButtonText (velmo::layout::TextButton& button);

    /** Writes the button's text in place of updateButtonText when set. */
    std::function<void (velmo::layout::TextButton&)> customTextCallback;

protected:
    void setButtonToggles (std::initializer_list<const char*> ids);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextButtonViewController)
};
} // namespace velmo::malvor::common
