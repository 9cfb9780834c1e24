#pragma once

#include "app/cloud/Capture.h"
#include "app/cloud/ProductForward.h"
#include "app/state/MalvorStateController.h"

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::cloud
{
class Authentication;
class Capture;
class DownloadedProducts;
class Environment;
class FeatureFlags;
class IHttpTransport;
class Logs;
class Products;
class Profile;
} // namespace velmo::malvor::cloud

namespace velmo::malvor::common
{
class CloudUserProductsBackgroundFetchController;
class UsbController;

/** The unit's cloud account on the application side: owns the unit's cloud services (each
    made on first use), keeps the signed-in user's profile, avatar, feature flags and cloud
    capture count in the "cloud" model, applies the unit's alternate-domain setting, uploads
    the program's logs for a support report and drives the cloud capture jobs. While the unit
    has no cloud environment every operation logs and does nothing; a caller waiting for an
    answer gets its failure. Message thread only. */
class CloudStateController : public MalvorStateController, private juce::Timer
{
public:
    explicit CloudStateController (UsbController& usbController);
    ~CloudStateController() override;

    //==============================================================================
    // Services: each made on first use from the unit's environment and shared by every
    // caller; null while the unit has no environment.
    std::shared_ptr<cloud::Authentication> getAuthenticationService();
    std::shared_ptr<cloud::Capture> getCaptureService();
    std::shared_ptr<cloud::DownloadedProducts> getDownloadedProductsService();
    std::shared_ptr<cloud::FeatureFlags> getFeatureFlagsService();
    std::shared_ptr<cloud::Logs> getLogsService();
    std::shared_ptr<cloud::ProductForward> getProductForwardService();
    std::shared_ptr<cloud::Products> getProductsService();
    std::shared_ptr<cloud::Profile> getProfileService();
    /** Made on first use with a products service of its own; null without an environment. */
    CloudUserProductsBackgroundFetchController* getBackgroundFetchController();

    /** Forwards the unit's request; without an environment the completion gets the refused
        answer, on the message thread. */
    void forwardRequest (const cloud::ForwardRequest& request, cloud::ProductForward::ForwardCompletion completion);

    //==============================================================================
    // The signed-in account as the environment holds it now (empty, 0, false or a null
    // image before a profile was loaded or without an environment).
    juce::String getCredentialsString() const;
    juce::String getUserEmail() const;
    juce::String getUserDescription() const;
    int getUserFollowingsCount() const;
    int getUserFollowersCount() const;
    bool isUserVerified() const;
    juce::Image getUserAvatarImage() const;
    /** A secret: never logged or shown. */
    juce::String getAccessToken() const;

    /** Stores a sign-in answer's tokens ("access_token", "refresh_token", "expires_in"). */
    void setTokenData (const juce::var& tokenJson);
    /** The address the cloud web view opens: "customMVURL" when it is an https address,
        else the environment's, with the access token and the client name. Empty without an
        environment. */
    juce::URL getCloudWebUrl() const;
    /** Asks the unit for its cloud login state (a READ cloud-login message). */
    void requestCloudLoginState();

    /** While "loggedIn": loads the profile and then the avatar (off the message thread, only
        from an https or loopback address) into the environment and the model; when done and
        still signed in posts "cloudUserProfileLoadedNotification" and shows ViewProfile. */
    void fetchUserProfile();
    /** The account screens after a sign-out: "userHasAvatarImage" false, sign-in screen. */
    void resetAccountState();
    void fetchFeatureFlags (bool authenticated);
    /** Zips the "*.log" files and uploads them for the support report in
        "logsCorrelationId", while "sendingLogs" is true. */
    void sendLogs();

    //==============================================================================
    // Cloud capture jobs.
    void startCaptureJob();
    void startCaptureCalibration (const juce::MemoryBlock& audio, const juce::StringPairArray& fields);
    void startCaptureTraining (const juce::MemoryBlock& audio, const juce::StringPairArray& fields);
    void abortCapture();
    void getCaptureJobDetails (std::function<void (const juce::var&)> handler);
    void getCaptureUsage();
    void getNumCaptureCloudProducts();

    /** The environment the cloud service keeps for this unit; null when it has none. */
    cloud::Environment* getEnvironment() const;

    /** The transport every forwarding service made from now on uses; null restores the
        one over juce::URL. */
    static void setHttpTransport (std::shared_ptr<cloud::IHttpTransport> transport);

    /** The text of a "canUse" answer as the "captureJobCanUse" value: true Yes, false No, an
        integer the constant of that value, anything else (or no constant) void. */
    static juce::var captureJobCanUseFor (const juce::var& canUse);

private:
    void timerCallback() override;
    void connectToModel();
    void disconnectFromModel();
    void applyCloudDomainSetting();
    /** The services hold the environment's manager: they go when the environment does. */
    void forgetServicesOfAnotherEnvironment (const cloud::Environment* environment);
    void releaseServices();
    template <class Service>
    std::shared_ptr<Service> serviceFor (std::shared_ptr<Service>& member, const char* name);
    void avatarDownloaded (const juce::MemoryBlock& data, bool opened);
    void profileLoaded();
    void logResponseErrors (const cloud::rest::Response& response);
    void showCaptureNetworkErrorToast();
    void failCaptureStart (const cloud::rest::Response& response);
    /** A failed upload logs, toasts and restarts the capture. */
    void startCaptureUpload (const char* what, const juce::String& url, const juce::MemoryBlock& audio, const juce::StringPairArray& fields,
                             std::function<void (const cloud::rest::Response&)> cloud::Capture::*onFailure,
                             void (cloud::Capture::*upload) (const juce::String&, const juce::MemoryBlock&, const juce::StringPairArray&));

    UsbController& usb;
    std::unique_ptr<CloudUserProductsBackgroundFetchController> backgroundFetchController;
    unsigned long logsCorrelationIdObserverId = 0;
    unsigned long cloudDomainObserverId = 0;
    std::shared_ptr<mvc::ModelNode> observedDeviceSettings;
    std::shared_ptr<cloud::IHttpTransport> transport;
    const cloud::Environment* servicesEnvironment = nullptr;
    std::shared_ptr<cloud::Authentication> authenticationService;
    std::shared_ptr<cloud::Capture> captureService;
    std::shared_ptr<cloud::DownloadedProducts> downloadedProductsService;
    std::shared_ptr<cloud::FeatureFlags> featureFlagsService;
    std::shared_ptr<cloud::Logs> logsService;
    std::shared_ptr<cloud::ProductForward> productForwardService;
    std::shared_ptr<cloud::Products> productsService;
    std::shared_ptr<cloud::Profile> profileService;
    /** Counts profile loads, so that only the latest one's avatar is kept. */
    int profileGeneration = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudStateController)
};
} // namespace velmo::malvor::common
