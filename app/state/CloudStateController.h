#pragma once

#include "app/cloud/ProductForward.h"
#include "app/state/MalvorStateController.h"

#include <memory>

namespace velmo::malvor::cloud
{
class Environment;
class IHttpTransport;
} // namespace velmo::malvor::cloud

namespace velmo::malvor::common
{
class UsbController;

/** The unit's cloud environment and its product forwarding. */
class CloudStateController : public MalvorStateController
{
public:
    explicit CloudStateController (UsbController& usbController);
    ~CloudStateController() override;

    /** The forwarding service of the unit's environment, made on first use (and again when
        the environment was replaced); null while the unit has no environment. */
    std::shared_ptr<cloud::ProductForward> getProductForwardService();
    /** Forwards the unit's request; without an environment the completion gets the refused
        answer, on the message thread. */
    void forwardRequest (const cloud::ForwardRequest& request, cloud::ProductForward::ForwardCompletion completion);
    /** Asks for the signed-in user's profile for the account screens. For now it asks
        nothing: where the profile and its picture go comes with the account screens. */
    void fetchUserProfile();

    /** The account screens after a sign-out: the current unit's "cloud" "userHasAvatarImage"
        false and "deviceSettingsBrowser" "selectedMyAccountScreen" SignIn. */
    void resetAccountScreen();

    /** The environment the cloud service keeps for this unit; null when it has none. */
    cloud::Environment* getEnvironment() const;

    /** The transport every forwarding service made from now on uses; null restores the
        one over juce::URL. */
    static void setHttpTransport (std::shared_ptr<cloud::IHttpTransport> transport);

private:
    UsbController& usb;
    std::shared_ptr<cloud::IHttpTransport> transport;
    std::shared_ptr<cloud::ProductForward> productForward;
    const cloud::Environment* productForwardEnvironment = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudStateController)
};
} // namespace velmo::malvor::common
