/*
 * Links the app's models to the cloud for the unit at the USB controller's current device path.
 * Service getters resolve the environment from that path, drop services made for another
 * environment, and create the missing one on demand. The request methods then install callbacks on
 * the service and start the call; answers come back as model properties, stored credentials or
 * posted notifications. Two model observers drive the rest: a new log correlation id sends the
 * logs, and the domain setting switches the environment's domain. Services are kept between calls,
 * so setting a callback again replaces the earlier one. Without an environment, requests log a
 * warning or take their failure path.
 */
#include "app/state/CloudStateController.h"

#include "app/cloud/AddressPolicy.h"
#include "app/cloud/Authentication.h"
#include "app/cloud/Capture.h"
#include "app/cloud/CloudService.h"
#include "app/cloud/DownloadedProducts.h"
#include "app/cloud/Environment.h"
#include "app/cloud/FeatureFlags.h"
#include "app/cloud/Logs.h"
#include "app/cloud/ProductForward.h"
#include "app/cloud/Products.h"
#include "app/cloud/Profile.h"
#include "app/cloud/rest/details/AsyncRequestJob.h"
#include "app/core/ApplicationEnums.h"
#include "app/core/Paths.h"
#include "app/state/CloudUserProductsBackgroundFetchController.h"
#include "app/state/StateServices.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/CloudLoginMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::malvor::common
{
namespace
{
    // One transport for the whole process, built on first use and null until setHttpTransport
    // stores one. Being a function-local static, it is ready however early it is asked for.
    std::shared_ptr<cloud::IHttpTransport>& chosenTransport()
    {
        static std::shared_ptr<cloud::IHttpTransport> transport;
        return transport;
    }

    // Null both when there is no main model and when the main model gives no such child, so
    // callers need a single check, or none if they pass the result to read or write.
    std::shared_ptr<mvc::ModelNode> subModel (const char* name)
    {
        auto* main = services::mainModel();
        return main != nullptr ? main->getSubModel (name) : nullptr;
    }

    std::shared_ptr<mvc::ModelNode> captureModel()
    {
        const auto capture = subModel ("velmoCapture");
        return capture != nullptr ? capture->getSubModel ("capture2Model") : nullptr;
    }

    // A missing node and a missing property both give a void var. That lets readBool and readText
    // chain on models that may not exist yet without checks at the call site.
    juce::var read (const mvc::ModelNode* node, const char* property)
    {
        return node != nullptr && node->hasProperty (property) ? node->get (property) : juce::var();
    }

    // Strict about the type: true and a non-zero integer such as 1 count as true; 0, a void value,
    // a double and text count as false. The text "true" is therefore false here.
    bool readBool (const mvc::ModelNode* node, const char* property)
    {
        const auto value = read (node, property);
        return value.isBool() ? static_cast<bool> (value) : (value.isInt() || value.isInt64()) && static_cast<int> (value) != 0;
    }

    // The void case is handled apart so that an absent property gives an empty string, which
    // callers test with isEmpty or pass on as "nothing set".
    juce::String readText (const mvc::ModelNode* node, const char* property)
    {
        const auto value = read (node, property);
        return value.isVoid() ? juce::String() : value.toString();
    }

    // Changes existing properties but adds none: a null node or an undeclared property makes this
    // a silent no-op. A misspelt property name therefore shows no error, only a value that does
    // not change.
    void write (const std::shared_ptr<mvc::ModelNode>& node, const char* property, const juce::var& value)
    {
        if (node != nullptr && node->hasProperty (property))
            node->set (property, value);
    }

    // Log form of a response, for example "404 - Not Found" for status 404 with the message "Not
    // Found".
    juce::String statusText (const cloud::rest::Response& response)
    {
        return juce::String (response.statusCode) + " - " + response.message;
    }

    const juce::String captureNetworkErrorMessage { "ERROR: The Velmo Capture has failed due to a network issue. Please check your internet connection and restart the process." };
} // namespace

CloudStateController::CloudStateController (UsbController& usbController) : usb (usbController)
{
    connectToModel();
    // The observer added by connectToModel reports changes only, so the value the setting already
    // has must be applied once by hand.
    applyCloudDomainSetting();
}

CloudStateController::~CloudStateController()
{
    // Observers go first: a model change arriving during the teardown could otherwise call
    // sendLogs and create a service again after releaseServices has dropped them.
    disconnectFromModel();
    releaseServices();
    stopTimer();
}

void CloudStateController::setHttpTransport (std::shared_ptr<cloud::IHttpTransport> transport)
{
    // Only the shared choice changes here. A forwarding service already in use is not touched
    // until getProductForwardService is called again and notices the difference.
    chosenTransport() = std::move (transport);
}

//==============================================================================
void CloudStateController::connectToModel()
{
    // Without a main model nothing is observed and both observer ids stay as they were;
    // disconnectFromModel copes with that because it removes only observers whose id is not 0.
    auto* main = services::mainModel();
    if (main == nullptr)
        return;
    const auto owner = static_cast<unsigned long> (getObjectId());
    logsCorrelationIdObserverId = main->addObserver (
        mvc::ModelObserverSpec ("logsCorrelationId", mvc::ModelObserverSpec::didChangeLate, [this] { sendLogs(); }), owner);
    // The node is kept as a member so that the observer is later removed from the very node it was
    // added to, even if the main model has a different "deviceSettings" child by then.
    observedDeviceSettings = main->getSubModel ("deviceSettings");
    if (observedDeviceSettings != nullptr)
        cloudDomainObserverId = observedDeviceSettings->addObserver (
            mvc::ModelObserverSpec ("useAlternateCloudDomain", mvc::ModelObserverSpec::didChangeLate, [this] { applyCloudDomainSetting(); }), owner);
}

// Can be called more than once: ids set back to 0 and the released node mark everything as
// disconnected, so a second call removes nothing.
void CloudStateController::disconnectFromModel()
{
    if (logsCorrelationIdObserverId != 0)
        if (auto* main = services::mainModel())
            main->removeObserver (logsCorrelationIdObserverId);
    if (observedDeviceSettings != nullptr && cloudDomainObserverId != 0)
        observedDeviceSettings->removeObserver (cloudDomainObserverId);
    logsCorrelationIdObserverId = cloudDomainObserverId = 0;
    observedDeviceSettings.reset();
}

void CloudStateController::applyCloudDomainSetting()
{
    auto* environment = getEnvironment();
    if (environment == nullptr)
        return;
    // A missing settings model or property reads as false, so the standard domain is the default.
    // Both branches act on the environment, because a setting turned off again must undo the
    // earlier switch.
    if (readBool (subModel ("deviceSettings").get(), "useAlternateCloudDomain"))
        environment->enableAlternateDomain();
    else
        environment->disableAlternateDomain();
}

// Looked up anew at each call instead of being cached, since the device path can change while the
// controller lives. Null means there is no cloud service or no environment for this path; callers
// must check. Two calls in a row may give different results if the unit changes between them.
cloud::Environment* CloudStateController::getEnvironment() const
{
    auto* cloudService = CloudService::getCurrent();
    return cloudService != nullptr ? cloudService->getEnvironment (usb.getDevicePath()) : nullptr;
}

//==============================================================================
void CloudStateController::forgetServicesOfAnotherEnvironment (const cloud::Environment* environment)
{
    if (environment == servicesEnvironment)
        return;
    releaseServices();
    // Set after the release, so the remembered environment matches the services created from here
    // on.
    servicesEnvironment = environment;
}

// Gives up this controller's references only. A service that someone else still holds through its
// shared pointer lives on until they let it go.
void CloudStateController::releaseServices()
{
    // In reverse order of the members, then the background fetch.
    profileService.reset();
    productsService.reset();
    productForwardService.reset();
    logsService.reset();
    featureFlagsService.reset();
    downloadedProductsService.reset();
    captureService.reset();
    authenticationService.reset();
    backgroundFetchController.reset();
}

// Common path of the service getters. The member is taken by reference because
// forgetServicesOfAnotherEnvironment may reset that same member a moment before it is tested; it
// is then null and gets created from the current environment. The name serves the warning only.
// Callers must be ready for a null result.
template <class Service>
std::shared_ptr<Service> CloudStateController::serviceFor (std::shared_ptr<Service>& member, const char* name)
{
    auto* environment = getEnvironment();
    forgetServicesOfAnotherEnvironment (environment);
    if (environment == nullptr)
    {
        VELMO_LOG_WARN ("cloud " << name << " service unavailable: the unit has no cloud environment");
        return nullptr;
    }
    if (member == nullptr)
        member = environment->getApiFactory().create<Service>();
    return member;
}

std::shared_ptr<cloud::Authentication> CloudStateController::getAuthenticationService() { return serviceFor (authenticationService, "authentication"); }
std::shared_ptr<cloud::Capture> CloudStateController::getCaptureService() { return serviceFor (captureService, "capture"); }
std::shared_ptr<cloud::DownloadedProducts> CloudStateController::getDownloadedProductsService() { return serviceFor (downloadedProductsService, "downloaded products"); }
std::shared_ptr<cloud::FeatureFlags> CloudStateController::getFeatureFlagsService() { return serviceFor (featureFlagsService, "feature flags"); }
std::shared_ptr<cloud::Logs> CloudStateController::getLogsService() { return serviceFor (logsService, "logs"); }
std::shared_ptr<cloud::Products> CloudStateController::getProductsService() { return serviceFor (productsService, "products"); }
std::shared_ptr<cloud::Profile> CloudStateController::getProfileService() { return serviceFor (profileService, "profile"); }

std::shared_ptr<cloud::ProductForward> CloudStateController::getProductForwardService()
{
    const bool made = productForwardService != nullptr;
    auto service = serviceFor (productForwardService, "forwarding");
    if (service != nullptr && (! made || productForwardService != service))
    {
        transport = chosenTransport();
        service->setTransport (transport);
    }
    else if (service != nullptr && transport != chosenTransport())
    {
        // Reached when a kept service still uses an earlier transport: the transport chosen
        // meanwhile is remembered and handed over before the service is returned for the next
        // request.
        transport = chosenTransport();
        service->setTransport (transport);
    }
    return service;
}

// The returned pointer is owned by this controller and becomes invalid when a later lookup finds
// another environment, so callers should ask again instead of storing it.
CloudUserProductsBackgroundFetchController* CloudStateController::getBackgroundFetchController()
{
    auto* environment = getEnvironment();
    forgetServicesOfAnotherEnvironment (environment);
    if (environment == nullptr)
    {
        VELMO_LOG_WARN ("cloud background fetch unavailable: the unit has no cloud environment");
        return nullptr;
    }
    // The factory captures the environment as a raw pointer. This relies on the fetch controller
    // being released together with the services as soon as a lookup sees a different environment.
    // The fetch asks the API factory for its products service and does not use productsService,
    // whose count callbacks getNumCaptureCloudProducts overwrites.
    if (backgroundFetchController == nullptr)
        backgroundFetchController = std::make_unique<CloudUserProductsBackgroundFetchController> (
            services::mainModel(), [environment] { return environment->getApiFactory().create<cloud::Products>(); });
    return backgroundFetchController.get();
}

// With a service, the request and its completion are handed on. Without one, the caller still gets
// an answer through the completion: a made-up response with the refused status, so that it need
// not treat a missing unit as a separate case.
void CloudStateController::forwardRequest (const cloud::ForwardRequest& request, cloud::ProductForward::ForwardCompletion completion)
{
    if (const auto service = getProductForwardService())
    {
        service->forwardRequest (request, std::move (completion));
        return;
    }
    VELMO_LOG_WARN ("cloud forward refused: request " << juce::String (request.cloudRequestId) << ": the unit has no cloud environment");
    // An empty std::function would throw when called, so a request without a completion ends with
    // the warning.
    if (completion == nullptr)
        return;
    cloud::rest::Response refused;
    refused.statusCode = cloud::ProductForward::refusedStatus;
    refused.message = cloud::rest::Error (refused.statusCode, 3501, {}, {}).message;
    // Posted instead of called directly: the completion runs later on the message thread, after
    // this method has returned, and cannot re-enter the caller. The id is copied because the
    // request is only a reference and may be gone by then.
    juce::MessageManager::callAsync ([completion = std::move (completion), id = request.cloudRequestId, refused] { completion (id, refused); });
}

//==============================================================================
juce::String CloudStateController::getCredentialsString() const
{
    auto* environment = getEnvironment();
    return environment != nullptr ? environment->getCredentials().getUserData().username : juce::String();
}

juce::String CloudStateController::getUserEmail() const
{
    auto* environment = getEnvironment();
    return environment != nullptr ? environment->getCredentials().getUserData().email : juce::String();
}

juce::String CloudStateController::getUserDescription() const
{
    auto* environment = getEnvironment();
    return environment != nullptr ? environment->getCredentials().getUserData().description : juce::String();
}

int CloudStateController::getUserFollowingsCount() const
{
    auto* environment = getEnvironment();
    return environment != nullptr ? environment->getCredentials().getUserData().followings : 0;
}

int CloudStateController::getUserFollowersCount() const
{
    auto* environment = getEnvironment();
    return environment != nullptr ? environment->getCredentials().getUserData().followers : 0;
}

// False without an environment, so an unknown user is shown as not verified.
bool CloudStateController::isUserVerified() const
{
    auto* environment = getEnvironment();
    return environment != nullptr && environment->getCredentials().getUserData().verified;
}

juce::Image CloudStateController::getUserAvatarImage() const
{
    auto* environment = getEnvironment();
    return environment != nullptr ? environment->getCredentials().getProfileImage() : juce::Image();
}

// Read from the credentials at each call, so a token stored by setTokenData is seen at once. Empty
// without an environment.
juce::String CloudStateController::getAccessToken() const
{
    auto* environment = getEnvironment();
    return environment != nullptr ? environment->getCredentials().getAccessToken() : juce::String();
}

// The token goes to the environment current at this moment. Without one it is dropped, not kept
// for a unit that connects later, and the warning leaves out the token itself.
void CloudStateController::setTokenData (const juce::var& tokenJson)
{
    if (auto* environment = getEnvironment())
        environment->getCredentials().setTokenDataFromJson (tokenJson);
    else
        VELMO_LOG_WARN ("cloud sign-in not stored: the unit has no cloud environment");
}

// Built from the environment and the main model's "customMVURL"; if that property is absent, an
// empty URL is passed to the cloud service. Callers must expect an empty URL as the result when
// there is no environment.
juce::URL CloudStateController::getCloudWebUrl() const
{
    auto* environment = getEnvironment();
    auto* cloudService = CloudService::getCurrent();
    if (environment == nullptr || cloudService == nullptr)
    {
        VELMO_LOG_WARN ("no cloud web address: the unit has no cloud environment");
        return {};
    }
    return cloudService->buildCloudWebUrl (*environment, juce::URL (readText (services::mainModel(), "customMVURL")));
}

// Only sends the question to the unit over USB; nothing is returned or waited for here.
void CloudStateController::requestCloudLoginState()
{
    CloudLoginMessageSender (&usb).readLoginState();
}

void CloudStateController::timerCallback()
{
    requestCloudLoginState();
}

//==============================================================================
void CloudStateController::fetchUserProfile()
{
    const auto cloudModel = subModel ("cloud");
    const bool loggedIn = readBool (cloudModel.get(), "loggedIn");
    // Cleared before the login check, so a signed-out user loses the avatar flag too. It becomes
    // true again only when avatarDownloaded has stored a valid picture.
    write (cloudModel, "userHasAvatarImage", false);
    if (! loggedIn)
        return;

    const auto profile = getProfileService();
    if (profile == nullptr)
        return;

    profile->onGetUserProfileSuccess = [this] (const juce::var& json)
    {
        // The unit may have gone while the request was running, so the environment is looked up
        // again instead of captured.
        auto* environment = getEnvironment();
        if (environment == nullptr)
            return;
        auto& credentials = environment->getCredentials();
        credentials.setUserDataFromJson (json);
        const auto imageUri = credentials.getUserData().imageUri;
        if (imageUri.isEmpty())
        {
            // A user without a picture gets the bundled transparent one, which replaces a picture
            // left in the credentials. The "userHasAvatarImage" flag stays false, and the profile
            // counts as loaded without a download.
            credentials.setProfileImage (velmo::layout::getImage ("transparentAvatar.png"));
            profileLoaded();
            return;
        }

        const juce::URL address (imageUri);
        if (! cloud::Api::isCloudOrStorageAddress (address))
        {
            // The avatar's address comes from the cloud's answer: only https to a host of the
            // cloud or its storage (or the loopback stand-in of the cloud) is opened.
            VELMO_LOG_WARN ("user avatar not fetched: " << cloud::AddressPolicy::forLog (address)
                                                        << " is not an https address of the cloud or its storage");
            return;
        }

        // Fetched on the environment's pool like every cloud request (same redirect rule,
        // time-outs and end); only the latest load's picture is kept.
        const auto generation = ++profileGeneration;
        // The download can outlive the controller, hence the weak pointer. The generation number
        // sorts out overlapping loads: if loads 4 and 5 have both started, the answer to 4 finds
        // profileGeneration at 5 and is dropped, whichever arrives first.
        const auto answered = [weak = std::weak_ptr<Object> (weak_from_this()), generation] (const cloud::rest::Response& response, bool opened)
        {
            if (const auto alive = weak.lock())
            {
                auto& self = static_cast<CloudStateController&> (*alive);
                if (generation == self.profileGeneration)
                    self.avatarDownloaded (response.data, opened);
            }
        };
        cloud::RequestOptions options;
        options.callbackMode = 1;
        auto download = cloud::Api::buildRequest (environment->getManager(), address, cloud::rest::Request::get, options);
        download.binaryBody = true;
        download.redirectsToStorage = true;
        download.onSuccess = [answered] (const cloud::rest::Response& response) { answered (response, true); };
        download.onFailure = [answered] (const cloud::rest::Response& response) { answered (response, false); };
        cloud::rest::details::AsyncRequestJob::start (environment->getManager(), download);
    };
    profile->onGetUserProfileUnauthorized = [] (const cloud::rest::Response& response)
    { VELMO_LOG_ERROR ("GET USER PROFILE UNAUTHORIZED: " << statusText (response)); };
    profile->onGetUserProfileError = [] (const cloud::rest::Response& response)
    { VELMO_LOG_ERROR ("GET USER PROFILE FAILED: " << statusText (response)); };
    profile->getUserProfile();
}

// Final step of an avatar load. The "opened" flag tells success from failure, as both outcomes of
// the request arrive here.
void CloudStateController::avatarDownloaded (const juce::MemoryBlock& data, bool opened)
{
    auto* environment = getEnvironment();
    if (! opened || environment == nullptr)
    {
        VELMO_LOG_WARN ("user avatar could not be downloaded");
        return;
    }
    const auto drawable = juce::Drawable::createFromImageData (data.getData(), data.getSize());
    // JUCE gives a DrawableImage for bitmap formats only. Data it cannot read gives null, and an
    // SVG gives another kind of drawable; the cast turns both into null, and both are reported as
    // not decoded.
    const auto* picture = dynamic_cast<const juce::DrawableImage*> (drawable.get());
    if (picture == nullptr)
    {
        VELMO_LOG_WARN ("user avatar could not be decoded");
        return;
    }
    if (picture->getImage().isValid())
    {
        // The picture is stored before the flag is raised, so whoever reacts to the flag finds the
        // new picture in the credentials.
        environment->getCredentials().setProfileImage (picture->getImage());
        write (subModel ("cloud"), "userHasAvatarImage", true);
    }
    profileLoaded();
}

// The login state is read again because the user may have signed out while the profile or picture
// was loading. In that case the late answer must not open the profile screen, and the account
// state is reset to sign-in.
void CloudStateController::profileLoaded()
{
    if (readBool (subModel ("cloud").get(), "loggedIn"))
    {
        services::post ("cloudUserProfileLoadedNotification");
        write (subModel ("deviceSettingsBrowser"), "selectedMyAccountScreen", mvc::CloudLoginScreen::ViewProfile.value);
    }
    else
    {
        resetAccountState();
    }
}

void CloudStateController::resetAccountState()
{
    write (subModel ("cloud"), "userHasAvatarImage", false);
    write (subModel ("deviceSettingsBrowser"), "selectedMyAccountScreen", mvc::CloudLoginScreen::SignIn.value);
}

// Works for signed-in and signed-out users. The success callback receives the kind of call it
// answers and passes it to the credentials, so the two sets of flags can be told apart there.
void CloudStateController::fetchFeatureFlags (bool authenticated)
{
    VELMO_LOG_INFO ((authenticated ? "authenticated" : "non-authenticated") << juce::String (" feature flags call."));
    const auto flags = getFeatureFlagsService();
    if (flags == nullptr)
        return;
    flags->onGetFeatureFlagsError = [] (const cloud::rest::Response& response)
    { VELMO_LOG_ERROR ("GET FEATURE FLAGS FAILED: " << statusText (response)); };
    flags->onGetFeatureFlagsUnauthorized = [] (const cloud::rest::Response& response)
    { VELMO_LOG_ERROR ("GET FEATURE FLAGS UNAUTHORIZED: " << statusText (response)); };
    flags->onGetFeatureFlagsSuccess = [this] (const juce::var& json, bool authenticatedCall)
    {
        if (auto* environment = getEnvironment())
            environment->getCredentials().setFeatureFlags (json, authenticatedCall);
    };
    flags->getFeatureFlags (authenticated);
}

//==============================================================================
void CloudStateController::sendLogs()
{
    auto* main = services::mainModel();
    if (! readBool (main, "sendingLogs"))
        return;
    if (readText (main, "logsCorrelationId").isEmpty())
        return;

    const auto logs = getLogsService();
    if (logs == nullptr)
    {
        // Nobody will answer: the report ends here.
        if (main != nullptr)
            main->set ("sendingLogs", false);
        return;
    }

    juce::ZipFile::Builder builder;
    const auto folder = Paths::getLogsPath().getChildFile ("logs");
    // Takes the "*.log" files directly in the folder, without subfolders or links. Each is stored
    // under its bare file name at compression level 9, the highest, so the archive is flat and
    // holds no local paths.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.log", juce::File::FollowSymlinks::no))
        builder.addFile (file, 9, file.getFileName());

    // The random part keeps reports apart in the shared temp folder, and getNonexistentSibling
    // picks another name should the file exist after all.
    const auto archive = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getChildFile ("temp_" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()) + ".zip")
                             .getNonexistentSibling();
    {
        // The inner block closes the stream, which writes out its buffer, before the archive is
        // handed to the logs service.
        juce::FileOutputStream out (archive, 16384);
        if (! out.openedOk() || ! builder.writeToStream (out, nullptr))
            VELMO_LOG_ERROR ("log archive could not be written: " << archive.getFullPathName());
    }

    logs->logFileProvider = [archive] { return archive; };
    // Shared ending for success, refusal and error. The temp file is deleted even if the
    // controller is gone by then, as the lambda holds its own copy of the path; the busy flag is
    // cleared only while the controller still lives.
    const auto finished = [archive, weak = std::weak_ptr<Object> (weak_from_this())]
    {
        archive.deleteFile();
        if (weak.lock() != nullptr)
            if (auto* model = services::mainModel())
                model->set ("sendingLogs", false);
    };
    logs->onSendLogsSuccess = finished;
    logs->onSendLogsUnauthorized = [finished] (const cloud::rest::Response& response)
    {
        VELMO_LOG_ERROR ("SEND LOGS UNAUTHORIZED: " << statusText (response));
        finished();
    };
    logs->onSendLogsError = [finished] (const cloud::rest::Response& response)
    {
        VELMO_LOG_ERROR ("SEND LOGS FAILED: " << statusText (response));
        finished();
    };

    auto* environment = getEnvironment();
    logs->getLogUrls (environment->getCredentials().getUserData().email, readText (main, "logsCorrelationId"),
                      readText (subModel ("version").get(), "deviceSerialNumber"), false);
}

//==============================================================================
void CloudStateController::logResponseErrors (const cloud::rest::Response& response)
{
    if (response.body.isNotEmpty())
        VELMO_LOG_ERROR ("response body: " << response.body);
    for (const auto& error : response.errors)
        VELMO_LOG_ERROR ("response error [" << error.getMappedCode() << "]: " << error.toString());
}

void CloudStateController::showCaptureNetworkErrorToast()
{
    mvc::ToastMessageBuilder toast;
    toast.withTitle ("CloudAPI").withMessage (captureNetworkErrorMessage).critical();
    const ToastMessageData::Ptr data (new ToastMessageData (toast));
    services::post ("showToastMessageNotification", juce::var (data.get()));
}

// Status 429, "too many requests", means the capture limit was reached. It gets its own
// notification and returns early, so the user does not see the network error toast. Other failures
// show the toast and then ask for the capture to be closed.
void CloudStateController::failCaptureStart (const cloud::rest::Response& response)
{
    VELMO_LOG_ERROR ("START CAPTURE JOB FAILED: " << statusText (response));
    if (response.statusCode == 429)
    {
        services::post ("captureLimitCausedFailureNotification");
        return;
    }
    logResponseErrors (response);
    showCaptureNetworkErrorToast();
    services::post ("controlInitiatedCaptureCloseNotification");
}

// Resets the data flags first, even if no service is available, so that results of an earlier
// capture do not pass for those of the new one.
void CloudStateController::startCaptureJob()
{
    const auto capture = getCaptureService();
    const auto model = captureModel();
    write (model, "hasCalibrationData", false);
    write (model, "hasTrainingData", false);
    if (capture == nullptr)
    {
        // The missing environment is wrapped in a response so that it takes the same route as a
        // failed request: log, toast, close.
        cloud::rest::Response none;
        none.message = "the unit has no cloud environment";
        failCaptureStart (none);
        return;
    }

    capture->onStartCaptureJobSuccess = [] (const juce::var& job)
    {
        const auto model = captureModel();
        // Lets the app drop a late answer: while this property is true, neither the model nor the
        // notifications are touched.
        if (readBool (model.get(), "ignoreHttpResponses"))
            return;
        const auto text = [] (const juce::var& from, const char* name)
        {
            const auto value = from.getProperty (name, {});
            return value.isVoid() ? juce::String() : value.toString();
        };
        // A missing "audioUploadMeta" gives a void var, whose own lookups fall back to their
        // defaults; the upload address then becomes an empty string.
        const auto meta = job.getProperty ("audioUploadMeta", {});
        write (model, "calibrationAudioUrl", text (job, "calibrationAudioUrl"));
        write (model, "inputAudioUrl", text (job, "inputAudioUrl"));
        write (model, "jobId", text (job, "jobId"));
        write (model, "targetAudioUploadUrl", text (meta, "url"));
        // Sent after the model has been filled, so a receiver that reads the job id or the
        // addresses finds those of this job. A size missing from the answer is sent as 0.
        services::post ("receivedCalibrationUploadSizeNotification", static_cast<int> (job.getProperty ("calibrationSizeBytes", {})));
        services::post ("receivedTrainingUploadSizeNotification", static_cast<int> (job.getProperty ("inputSizeBytes", {})));
        services::post ("receivedCalibrationUploadMetaDataNotification", meta.getProperty ("fields", {}));
    };
    capture->onStartCaptureJobFailure = [this] (const cloud::rest::Response& response) { failCaptureStart (response); };
    capture->startCaptureJob();
}

void CloudStateController::startCaptureCalibration (const juce::MemoryBlock& audio, const juce::StringPairArray& fields)
{
    // The address serves one upload: a second one for the same job goes nowhere and fails.
    const auto model = captureModel();
    const auto url = readText (model.get(), "targetAudioUploadUrl");
    write (model, "targetAudioUploadUrl", juce::String());
    startCaptureUpload ("CALIBRATION", url, audio, fields, &cloud::Capture::onStartCaptureCalibrationFailure, &cloud::Capture::startCaptureCalibration);
}

void CloudStateController::startCaptureTraining (const juce::MemoryBlock& audio, const juce::StringPairArray& fields)
{
    startCaptureUpload ("TRAINING", readText (captureModel().get(), "targetAudioUploadUrl"), audio, fields,
                        &cloud::Capture::onStartCaptureTrainingFailure, &cloud::Capture::startCaptureTraining);
}

// Shared body of both uploads. Member pointers select which failure callback of the capture
// service is set and which upload method is called, so calibration and training differ only in
// their arguments. The callback is installed before the upload starts, as the request may fail at
// once.
void CloudStateController::startCaptureUpload (const char* what, const juce::String& url, const juce::MemoryBlock& audio,
                                               const juce::StringPairArray& fields, std::function<void (const cloud::rest::Response&)> cloud::Capture::*onFailure,
                                               void (cloud::Capture::*upload) (const juce::String&, const juce::MemoryBlock&, const juce::StringPairArray&))
{
    // Holds its own String copy of the label, since it runs after this method has returned. Any
    // failure shows the toast and asks for the capture to be restarted, unlike a failed start,
    // which closes it.
    const auto failed = [this, what = juce::String (what)] (const cloud::rest::Response& response)
    {
        VELMO_LOG_ERROR ("CAPTURE " << what << " UPLOAD FAILED: " << statusText (response));
        logResponseErrors (response);
        showCaptureNetworkErrorToast();
        services::post ("restartCaptureNotification");
    };
    const auto capture = getCaptureService();
    if (capture == nullptr)
    {
        // No service counts as a failed upload; the empty response only leaves the log line
        // without useful details.
        failed ({});
        return;
    }
    (*capture).*onFailure = failed;
    ((*capture).*upload) (url, audio, fields);
}

void CloudStateController::abortCapture()
{
    // The id is taken now because the answer comes later. If job "A" is stopped and the model
    // holds job "B" when the answer arrives, the comparison in the callback fails and B's progress
    // and status stay as they are.
    const auto jobId = readText (captureModel().get(), "jobId");
    const auto stopped = [jobId]
    {
        const auto model = captureModel();
        // A capture set up again meanwhile has a job of its own, which this answer is not about.
        if (readText (model.get(), "jobId") != jobId)
            return;
        write (model, "productId", juce::String());
        write (model, "progress", 0);
        write (model, "status", juce::String ("stopped"));
    };
    const auto capture = getCaptureService();
    if (capture == nullptr)
    {
        stopped();
        return;
    }
    // Success and failure end alike: the user asked to stop, so the capture is shown as stopped
    // even if the cloud could not confirm it. The same holds without a service.
    capture->onStopCaptureJobSuccess = [stopped] (const juce::var&) { stopped(); };
    capture->onStopCaptureJobFailure = [stopped] (const cloud::rest::Response&) { stopped(); };
    capture->stopCaptureJob (jobId);
}

// The handler is called on success only. A failure is swallowed, so the caller must not count on
// an answer to each request. The handler also replaces the one from the previous call.
void CloudStateController::getCaptureJobDetails (std::function<void (const juce::var&)> handler)
{
    const auto capture = getCaptureService();
    if (capture == nullptr)
        return; // the poll asks again at its next tick
    capture->onGetCaptureJobDetailsSuccess = std::move (handler);
    capture->onGetCaptureJobDetailsFailure = [] (const cloud::rest::Response&) {};
    capture->getCaptureJobDetails (readText (captureModel().get(), "jobId"));
}

juce::var CloudStateController::captureJobCanUseFor (const juce::var& canUse)
{
    // A boolean is compared as a boolean: as a var, true would equal -1 (Uninitialized).
    if (canUse.isBool())
        return static_cast<bool> (canUse) ? mvc::CaptureJobCanUse::Yes.value : mvc::CaptureJobCanUse::No.value;
    if (canUse.isInt() || canUse.isInt64())
    {
        // Compared as 64-bit integers, so the value matches whether the JSON parser stored it as
        // int or int64. The result is the constant's own var, not the parsed number.
        const auto value = static_cast<juce::int64> (canUse);
        for (const auto* constant : { &mvc::CaptureJobCanUse::Uninitialized, &mvc::CaptureJobCanUse::No, &mvc::CaptureJobCanUse::Yes,
                                      &mvc::CaptureJobCanUse::Loading, &mvc::CaptureJobCanUse::BadResponse })
            if (static_cast<juce::int64> (constant->value) == value)
                return constant->value;
    }
    // A number outside the known constants, text, a double or a missing value gives a void var,
    // which getCaptureUsage writes to the model as it is.
    return {};
}

void CloudStateController::getCaptureUsage()
{
    const auto capture = getCaptureService();
    // Written before the service check and the request, so that an answer, however early, comes
    // after Loading and is not overwritten by it.
    write (captureModel(), "captureJobCanUse", mvc::CaptureJobCanUse::Loading.value);
    if (capture == nullptr)
    {
        write (captureModel(), "captureJobCanUse", mvc::CaptureJobCanUse::BadResponse.value);
        return;
    }
    capture->onGetCaptureUsageSuccess = [] (const juce::var& answer)
    { write (captureModel(), "captureJobCanUse", captureJobCanUseFor (answer.getProperty ("canUse", {}))); };
    capture->onGetCaptureUsageFailure = [] (const cloud::rest::Response&)
    { write (captureModel(), "captureJobCanUse", mvc::CaptureJobCanUse::BadResponse.value); };
    capture->getCaptureUsage();
}

// Writes the count to the model only when the answer is for captures and holds a valid number. In
// all other cases "numCloudCaptureProducts" keeps its previous value.
void CloudStateController::getNumCaptureCloudProducts()
{
    const auto products = getProductsService();
    if (products == nullptr)
        return;
    products->onGetUserProductCountSuccess = [] (const juce::var& json, const cloud::ProductType& type)
    {
        if (! type.isCapture())
        {
            VELMO_LOG_ERROR ("requested capture count, getting a different type.");
            return;
        }
        const auto count = cloud::Products::parseProductCount (json);
        // -1 is the parser's mark for an unusable reply. A count of 0 is valid and is written,
        // which is how an emptied account shows up.
        if (count == -1)
        {
            VELMO_LOG_ERROR ("Invalid cloud product count response: " << juce::JSON::toString (json, false, 15));
            return;
        }
        write (subModel ("cloud"), "numCloudCaptureProducts", count);
        VELMO_LOG_INFO ("Number of cloud capture products: " << count);
    };
    products->onGetUserProductCountFailure = [] (const cloud::rest::Response& response, const cloud::ProductType& type)
    { VELMO_LOG_ERROR ("cloud product count call failed: " << response.statusCode << "for type " << type.toString()); };
    products->getUserProductCount (cloud::ProductType (cloud::ProductType::Builder (false).addCapture()), true);
}
} // namespace velmo::malvor::common
