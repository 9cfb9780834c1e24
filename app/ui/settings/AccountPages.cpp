/*
 * Lets the account pages read and change state without null checks of their own. State lookups
 * start at the current unit's main controller or at a named model node and fall back to null or
 * false when a step is missing; component lookups first ask whether the page's view is loaded.
 * What is put off to a later loop turn holds the page weakly, while the password actions refer to
 * the page directly because they are registered on that same page.
 */
#include "app/ui/settings/AccountPages.h"

#include "app/cloud/Authentication.h"
#include "app/state/CloudStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/ToastMessageData.h"
#include "velmo_layout/StatefulView.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_mvc/mvc/notifications/Notification.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"

namespace velmo::malvor::common::account
{
namespace
{
// A null node gives a void var, and that comes out false, as does text such as "true". Only bool
// and integer values are converted, so a stored 1 reads as true.
bool readBool (const std::shared_ptr<velmo::mvc::ModelNode>& node, const char* property)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return value.isBool() || value.isInt() || value.isInt64() ? static_cast<bool> (value) : false;
}

const juce::String passwordContainer ("passwordContainer");
const juce::String passwordEditor ("passwordTextEditor");
const juce::String showHideButton ("showHidePasswordButton");
} // namespace

CloudStateController* currentCloud()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getCloudStateController() : nullptr;
}

std::shared_ptr<cloud::Authentication> authentication()
{
    auto* cloud = currentCloud();
    return cloud != nullptr ? cloud->getAuthenticationService() : nullptr;
}

std::shared_ptr<velmo::mvc::ModelNode> cloudModel() { return getCurrentMainModelNode ("cloud"); }

bool isLoggedIn() { return readBool (cloudModel(), "loggedIn"); }

bool isOnline() { return readBool (getCurrentMainModelNode ("main"), "internetAvailable"); }

void showAccountScreen (const velmo::mvc::EnumBase& screen)
{
    if (const auto browser = getCurrentMainModelNode ("deviceSettingsBrowser"))
        browser->set ("selectedMyAccountScreen", screen.value);
}

juce::String editorText (const velmo::mvc::ViewController& page, const juce::String& editor)
{
    // The view is tested before the lookup, so a page that has not loaded gives empty text; so
    // does a component of that name which is not a text editor.
    const auto found = page.isViewLoaded() ? std::dynamic_pointer_cast<juce::TextEditor> (page.getComponent (editor)) : nullptr;
    return found != nullptr ? found->getText() : juce::String();
}

void setComponentEnabled (const velmo::mvc::ViewController& page, const juce::String& name, bool enabled)
{
    if (const auto component = page.isViewLoaded() ? page.getComponent (name) : nullptr)
        component->setEnabled (enabled);
}

bool isComponentEnabled (const velmo::mvc::ViewController& page, const juce::String& name)
{
    const auto component = page.isViewLoaded() ? page.getComponent (name) : nullptr;
    return component != nullptr && component->isEnabled();
}

void setCloudCallInProgress (const velmo::mvc::ViewController& page, const juce::String& mainButton, bool busy)
{
    // The spinner is optional: a page without one still gets its main button switched below.
    if (const auto spinner = page.isViewLoaded() ? page.getComponent ("cloudApiCallSpinner") : nullptr)
        spinner->setVisible (busy);
    setComponentEnabled (page, mainButton, ! busy);
}

void focusSoon (velmo::mvc::ViewController& page, const juce::String& name)
{
    // The component is looked up by name when the call runs, not now, so a page closed or unloaded
    // in between is simply passed over. JUCE expects a component to be showing before it takes the
    // focus, hence the last test.
    juce::MessageManager::callAsync ([weak = page.weak_from_this(), name] {
        const auto held = weak.lock();
        if (auto component = held != nullptr && held->isViewLoaded() ? held->getComponent (name) : nullptr; component != nullptr && component->isShowing())
            component->grabKeyboardFocus();
    });
}

void postCloudToast (velmo::mvc::ViewController& page, const juce::String& message, bool warning)
{
    velmo::mvc::ToastMessageBuilder toast;
    toast.withTitle ("CloudAPI").withMessage (message);
    if (warning)
        toast.warning();
    velmo::mvc::Notification notification;
    // The var keeps the data by reference count, so the raw pointer needs no delete here.
    notification.setName ("showToastMessageNotification").setData (juce::var (new ToastMessageData (toast)));
    page.sendNotification (notification);
}

void registerPasswordFieldActions (velmo::mvc::ViewController& page)
{
    page.registerAction ("showHidePassword", [&page] (const velmo::mvc::ViewController::ActionArguments&) {
        const auto button = std::dynamic_pointer_cast<juce::Button> (page.getComponent (showHideButton));
        const auto editor = std::dynamic_pointer_cast<juce::TextEditor> (page.getComponent (passwordEditor));
        if (button == nullptr || editor == nullptr)
            return;
        // The toggle state stands for "password visible". When on, the character 0 makes the JUCE
        // editor show plain text and the button offers HIDE; when off, a bullet replaces each
        // character and the button offers SHOW.
        const bool shown = button->getToggleState();
        editor->setPasswordCharacter (shown ? 0 : static_cast<juce::juce_wchar> (0x2022));
        button->setButtonText (shown ? "HIDE" : "SHOW");
    });

    page.registerActionForNames ({ "passwordFocusGained", "passwordFocusLost", "passwordMouseDown", "passwordTextEditorFocusLost",
                                   "passwordTextEditorFocusGained", "showHidePasswordFocusGained", "showHidePasswordFocusLost" },
                                 [&page] (const velmo::mvc::ViewController::ActionArguments&) {
                                     const auto container = std::dynamic_pointer_cast<velmo::layout::StatefulView> (page.getComponent (passwordContainer));
                                     if (container == nullptr)
                                         return;
                                     // The argument true also counts focus held by a child, so the
                                     // container stays selected while the focus moves between the
                                     // editor and the show/hide button. That is why gains and
                                     // losses of both share this one handler.
                                     container->setSelected (container->hasKeyboardFocus (true));
                                     if (container->hasKeyboardFocus (false))
                                         container->grabKeyboardFocus();
                                 });
}
} // namespace velmo::malvor::common::account
