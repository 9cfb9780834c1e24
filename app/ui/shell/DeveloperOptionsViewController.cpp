/*
 * Edits the cloud page address held in the main model. viewDidAppear copies the stored value into
 * the text editor, and the editor's "updateCTURLModel" action sends the text back through
 * storeCloudTabAddress, which checks it before writing. The dialog closes through its own action
 * or a notification observed from connectToModel until the view unloads.
 */
#include "app/ui/shell/DeveloperOptionsViewController.h"

#include "app/core/constants/NotificationNames.h"
#include "app/core/constants/PropertyNames.h"
#include "app/state/MainStateController.h"
#include "app/ui/shell/UrlOpener.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/Tree.h"

namespace velmo::malvor::common
{
namespace
{
// Null while there is no main state controller, so both users of the model check it.
velmo::mvc::ModelNode* mainModel()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getMainModel() : nullptr;
}
} // namespace

DeveloperOptionsViewController::~DeveloperOptionsViewController() = default;

void DeveloperOptionsViewController::registerActions()
{
    registerAction ("closeDialog", [this] (const ActionArguments&) { closeSelf (AllowClosing::AnyLevel); });
    registerAction ("updateCTURLModel", [this] (const ActionArguments& arguments) {
        // The text comes from the component that raised the action; a source that is not a text
        // editor stores nothing.
        if (auto* editor = dynamic_cast<velmo::layout::TextEditor*> (arguments.source))
            storeCloudTabAddress (editor->getText());
    });
    // The rendering engine is chosen elsewhere; the dialog offers no choice yet.
    registerAction ("setRenderEngine", [] (const ActionArguments&) {});
}

void DeveloperOptionsViewController::connectToModel()
{
    observeNotifications();
}

void DeveloperOptionsViewController::observeNotifications()
{
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotification (notifications::closeDeviceSettingsNotification)
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) {
                                     closeSelf (AllowClosing::AnyLevel);
                                 }));
}

void DeveloperOptionsViewController::viewWillUnload()
{
    // The observer's callback captures this, so it is removed before the base class unloads the
    // view.
    removeAllNotificationObservers();
    BaseMalvorViewController::viewWillUnload();
}

void DeveloperOptionsViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    auto* tree = isViewLoaded() ? getView()->getTree() : nullptr;
    auto editor = tree != nullptr ? tree->getComponent<velmo::layout::TextEditor> ("cloudTabURLEditor") : nullptr;
    auto* model = mainModel();
    // Set without a notification, so filling the editor does not count as an edit and write the
    // value back. Without a model the editor is emptied.
    if (editor != nullptr)
        editor->setText (model != nullptr ? model->get (properties::application::customMLURL).toString() : juce::String(), juce::dontSendNotification);
}

bool DeveloperOptionsViewController::storeCloudTabAddress (const juce::String& address)
{
    // The cloud page is opened with the account's access token: it only goes to an https page.
    if (address.isNotEmpty() && ! UrlOpener::isSecureWebAddress (address))
    {
        // The refused text is left out of the log, and the model keeps its earlier address.
        VELMO_LOG_WARN ("Cloud tab address refused: it is not an https address");
        return false;
    }
    auto* model = mainModel();
    // A missing model also answers false, so the caller cannot tell it from a refused address.
    if (model == nullptr)
        return false;
    model->set (properties::application::customMLURL, juce::var (address));
    return true;
}
} // namespace velmo::malvor::common
