#pragma once
// What the account pages of the settings window share: the signed-in state and the computer's
// connection as the models hold them, the page change, the busy state of a cloud request, the
// cloud toasts, the password field with its show/hide button, and result handlers that do
// nothing once their page has gone. Message thread.

#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/properties/EnumBase.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"

#include <memory>

namespace velmo::malvor::cloud
{
class Authentication;
}

namespace velmo::malvor::common
{
class CloudStateController;

namespace account
{
    /** The current unit's cloud state controller; null without a unit. */
    CloudStateController* currentCloud();
    /** The current unit's authentication service; null without a unit or its environment. */
    std::shared_ptr<cloud::Authentication> authentication();
    std::shared_ptr<velmo::mvc::ModelNode> cloudModel();
    /** Whether the cloud model says signed in; false when it cannot tell. */
    bool isLoggedIn();
    /** Whether the computer is online; false when the main model cannot tell. */
    bool isOnline();
    /** Shows the account page of that "cloudLoginScreen" constant. */
    void showAccountScreen (const velmo::mvc::EnumBase& screen);

    /** The text of the page's editor; empty without it. */
    juce::String editorText (const velmo::mvc::ViewController& page, const juce::String& editor);
    /** Enables or disables the page's component of that name; nothing without it. */
    void setComponentEnabled (const velmo::mvc::ViewController& page, const juce::String& name, bool enabled);
    bool isComponentEnabled (const velmo::mvc::ViewController& page, const juce::String& name);
    /** The request's busy state: the spinner shown and the page's main button disabled while
        busy, and the other way round. */
    void setCloudCallInProgress (const velmo::mvc::ViewController& page, const juce::String& mainButton, bool busy);

    /** On the next loop turn, the keyboard focus for the page's component of that name, when the
        page still lives and shows it. */
    void focusSoon (velmo::mvc::ViewController& page, const juce::String& name);

    /** A toast titled "CloudAPI" with the message, at the warning level for a failure. */
    void postCloudToast (velmo::mvc::ViewController& page, const juce::String& message, bool warning);

    /** "showHidePassword" and the password container's seven focus and mouse actions. */
    void registerPasswordFieldActions (velmo::mvc::ViewController& page);

    /** The handler, called with its page, for as long as the page lives; afterwards a late
        result does nothing. */
    template <typename Page, typename Handler>
    auto whilePageLives (Page& page, Handler handler)
    {
        return [weak = std::weak_ptr<velmo::mvc::ViewController> (page.weak_from_this()), handler] (const auto&... arguments)
        {
            if (const auto held = weak.lock())
                handler (static_cast<Page&> (*held), arguments...);
        };
    }
} // namespace account
} // namespace velmo::malvor::common
