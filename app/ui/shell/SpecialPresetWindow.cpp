/*
 * Opens and closes the stored presets window, a modal child of the root controller found by its
 * fixed name. Opening first writes the header values into the browser's model node, then closes
 * any window already open, then asks the root for a new one.
 */
#include "app/ui/shell/SpecialPresetWindow.h"

#include "app/state/MainStateController.h"
#include "app/ui/shell/ShellChildren.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"

namespace velmo::malvor::common
{
void closeSpecialPresetWindow (velmo::mvc::ViewController& controller)
{
    // Looks from the root, so any controller in the tree can close the window; does nothing if
    // none is open.
    if (auto* root = controller.getRoot())
        if (auto open = root->findChild (specialPresetWindowName))
            open->closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
}

bool openSpecialPresetWindow (velmo::mvc::ViewController& controller, const juce::String& category, const juce::String& title,
                              juce::Colour colour, const juce::String& suffix)
{
    auto* main = getMainStateController();
    auto* mainModel = main != nullptr ? main->getMainModel() : nullptr;
    auto presets = mainModel != nullptr ? mainModel->getSubModel ("specialPresets") : nullptr;
    if (auto browser = presets != nullptr ? presets->getSubModel ("specialPresetsBrowser") : nullptr)
    {
        browser->set ("headerCategory", category);
        browser->set ("headerTitle", title);
        // Stored as JUCE's hexadecimal ARGB text, so opaque red becomes "ffff0000".
        browser->set ("headerColour", colour.toString());
        browser->set ("headerSuffix", suffix);
    }

    auto* root = controller.getRoot();
    if (root == nullptr)
        return false;
    // Comes before the registration test, so an open window is closed even when the call then
    // returns false.
    closeSpecialPresetWindow (controller);
    if (! shell::isRegistered (specialPresetWindowName))
    {
        VELMO_LOG_ERROR ("The stored presets window is not in this program yet (" << specialPresetWindowName << ")");
        return false;
    }
    root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                .withName (specialPresetWindowName)
                                .withDefinition (juce::String (specialPresetWindowName) + ".xml")
                                .attachedToRoot()
                                .asModal());
    return true;
}
} // namespace velmo::malvor::common
