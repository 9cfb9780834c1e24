/*
 * Fills in the sign-in prompt's text and carries out its two actions. When the view appears, the
 * message label's text is passed through the device name replacement. Going to settings first
 * writes the wanted section and screen into the settings model and then opens the modal dialog, so
 * the page is already chosen when the dialog is made. Signing out is handed to a task while a main
 * state controller exists.
 */
#include "app/ui/cloud/CloudNeedToLoginViewController.h"

#include "app/core/ApplicationEnums.h"
#include "app/state/MainStateController.h"
#include "app/state/StateServices.h"
#include "app/state/UnlinkUserTask.h"
#include "app/ui/shell/MainViewController.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

namespace velmo::malvor::common
{
namespace
{
std::shared_ptr<velmo::mvc::ModelNode> mainSubModel (const char* name)
{
    auto* model = services::mainModel();
    return model != nullptr ? model->getSubModel (name) : nullptr;
}
} // namespace

CloudNeedToLoginViewController::~CloudNeedToLoginViewController() = default;

void CloudNeedToLoginViewController::registerActions()
{
    registerAction ("goToSettings", [this] (const ActionArguments&) { goToSettings(); });
    registerAction ("unlinkUser", [this] (const ActionArguments&) { unlinkUser(); });
}

void CloudNeedToLoginViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    auto* tree = isViewLoaded() ? getView()->getTree() : nullptr;
    auto label = tree != nullptr ? tree->getComponent<velmo::layout::TextLabel> ("settingsLoginMessage") : nullptr;
    // The label's current text goes in and the result goes back into it at each appearance. The
    // version model handed over may be null.
    if (label != nullptr)
        label->setText (replaceDeviceName (label->getText(), mainSubModel ("version").get()), juce::dontSendNotification);
}

void CloudNeedToLoginViewController::goToSettings()
{
    if (const auto browser = mainSubModel ("deviceSettingsBrowser"))
    {
        const auto cloud = mainSubModel ("cloud");
        const auto loggedIn = cloud != nullptr ? cloud->get ("loggedIn") : juce::var();
        // A missing or non-boolean value counts as signed out, which selects SignIn instead of
        // ViewProfile.
        const bool signedIn = loggedIn.isBool() && static_cast<bool> (loggedIn);
        browser->set ("selectedSettingsSection", "myAccount");
        browser->set ("selectedMyAccountScreen", (signedIn ? mvc::CloudLoginScreen::ViewProfile : mvc::CloudLoginScreen::SignIn).value);
    }

    if (auto* root = getRoot())
        root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                    .attachedToRoot()
                                    .withDefinition ("deviceSettingsViewController.xml")
                                    .withName ("modalSettingsViewController")
                                    .asModal());
}

void CloudNeedToLoginViewController::unlinkUser()
{
    if (auto* main = getMainStateController())
    {
        // The task takes the controller by reference, so this branch needs one.
        UnlinkUserTask (*main, true).execute();
        return;
    }
    // No unit: the model still says so; there is nobody to tell.
    if (const auto cloud = mainSubModel ("cloud"))
        cloud->set ("loggedIn", false);
}
} // namespace velmo::malvor::common
