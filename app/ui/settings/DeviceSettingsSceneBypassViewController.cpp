/*
 * Shows the three scene bypass choices as a page on top of the multiple choice base class, which
 * this code supplies with texts, a sender and a property name. A chosen option goes to the unit
 * through the sender, while the option shown is read back from the model, both when the page
 * appears and when the property changes.
 */
#include "app/ui/settings/DeviceSettingsSceneBypassViewController.h"

#include "app/ui/layout/ApplicationColours.h"

namespace velmo::malvor::common
{
namespace
{
// One name serves both the observer and the read, so the page redraws on exactly the property it
// shows.
const juce::String behaviourProperty ("sceneBypassBehaviour");
} // namespace

void DeviceSettingsSceneBypassViewController::registerActions()
{
    DeviceSettingsMultipleChoiceViewController::registerActions();
    registerOptionToggle ("the scene bypass behaviour", [] (const GeneralSettingsMessageSender& sender, int option) {
        return sender.updateSceneBypassBehaviour (option);
    });
}

void DeviceSettingsSceneBypassViewController::connectToModel()
{
    observeOption (behaviourProperty, [this] { updateSelectedOption(); });
}

void DeviceSettingsSceneBypassViewController::viewDidLoad()
{
    DeviceSettingsMultipleChoiceViewController::viewDidLoad();
    setupOptionTexts();
}

void DeviceSettingsSceneBypassViewController::viewDidAppear()
{
    DeviceSettingsMultipleChoiceViewController::viewDidAppear();
    updateSelectedOption();
}

void DeviceSettingsSceneBypassViewController::setupOptionTexts()
{
    // The numbers passed below are the option indices: 0 to 2, matching getNumberOfOptions().
    const auto colour = layout::paletteColour (14);
    setOptionText (0, { "Always overwrite ", "bypass state (default)" }, colour);
    setOptionText (1,
                   { "Changes made with the touchscreen will be saved.",
                     "Do not overwrite bypass state when changing bypass state via\nfootswitches in Stomp Mode (including Hybrid Stomp Mode) or\nMIDI. ",
                     false },
                   colour);
    setOptionText (2, { "Never overwrite ", "bypass state when changing\nbypass state by any method." }, colour);
}

void DeviceSettingsSceneBypassViewController::updateSelectedOption()
{
    selectOption (readOption (behaviourProperty));
}
} // namespace velmo::malvor::common
