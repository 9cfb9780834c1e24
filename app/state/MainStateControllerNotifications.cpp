// The main state controller's notifications: the unit's sign-in and sign-out, the HTTP
// requests the unit forwards (performed and answered), the capture dialog, the selected
// capture item and the suspend state.

#include "app/state/MainStateController.h"

#include "app/cloud/Environment.h"
#include "app/cloud/ProductForward.h"
#include "app/core/ApplicationEnums.h"
#include "app/core/NotificationService.h"
#include "app/state/CloudStateController.h"
#include "app/state/LocalBackupLoaderThread.h"
#include "app/state/UnlinkUserTask.h"
#include "app/usb/UsbController.h"
#include "app/usb/receivers/LocalBackupFormat.h"
#include "app/usb/records/DataRecords.h"
#include "app/usb/senders/BackupsForwardMessageSender.h"
#include "app/usb/senders/CloudBackupMessageSender.h"
#include "app/usb/senders/LogsForwardMessageSender.h"
#include "app/usb/senders/ProductForwardMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/JsonReader.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::common
{
namespace
{
    // Does nothing when no notification service exists, so a late answer that arrives without one
    // is dropped silently.
    void post (const char* name, const juce::var& payload = {})
    {
        if (auto* notifications = NotificationService::getInstanceWithoutCreating())
            notifications->sendNotification (velmo::mvc::Notification().setName (name).setData (payload));
    }

    /** Whether the address's query holds the parameter with exactly that value (names and
        values compared unescaped); text elsewhere in the address does not count. */
    bool hasQueryParameter (const juce::String& url, const juce::String& name, const juce::String& value)
    {
        // An address without a question mark has no query, so the answer is false.
        if (! url.containsChar ('?'))
            return false;
        // The fragment is cut off as well: "/list?a=1&inDownloadedQueue=true#top" leaves
        // "a=1&inDownloadedQueue=true", which splits into two pairs.
        const auto query = url.fromFirstOccurrenceOf ("?", false, false).upToFirstOccurrenceOf ("#", false, false);
        for (const auto& pair : juce::StringArray::fromTokens (query, "&", ""))
        {
            // The split comes before unescaping, so an escaped ampersand or equals sign inside a
            // value does not break the pair apart. Only the first equals sign separates, and later
            // ones belong to the value.
            const auto key = juce::URL::removeEscapeChars (pair.upToFirstOccurrenceOf ("=", false, false));
            // The check for an equals sign rejects a bare name, which would otherwise pass as a
            // parameter with an empty value. The comparison is case-sensitive, so "True" does not
            // match "true".
            if (key == name && pair.containsChar ('=') && juce::URL::removeEscapeChars (pair.fromFirstOccurrenceOf ("=", false, false)) == value)
                return true;
        }
        return false;
    }

    // Null when there is no main model or it has no cloud sub-model; callers test the result
    // before using it.
    std::shared_ptr<mvc::ModelNode> cloudModelOf (const MainStateController& main)
    {
        auto* model = main.getMainModel();
        return model != nullptr ? model->getSubModel ("cloud") : nullptr;
    }

    bool isLoggedIn (const MainStateController& main)
    {
        const auto cloud = cloudModelOf (main);
        const auto value = cloud != nullptr ? cloud->get ("loggedIn") : juce::var();
        // Only a real boolean counts: a missing value, or a number such as 1, reads as signed out.
        return value.isBool() && static_cast<bool> (value);
    }
} // namespace

// Each step stands alone and is skipped when its object is missing, so a sign-out without a cloud
// controller still updates the model. The unit is told last, after the tokens are cleared and the
// flag is false.
void UnlinkUserTask::execute()
{
    if (auto* cloud = main.getCloudStateController())
        if (auto* environment = cloud->getEnvironment())
            environment->getCredentials().clearTokenData();
    if (const auto cloudModel = cloudModelOf (main))
        cloudModel->set ("loggedIn", false);
    if (auto* model = main.getMainModel())
        if (const auto browser = model->getSubModel ("deviceSettingsBrowser"))
            browser->set ("selectedMyAccountScreen", mvc::CloudLoginScreen::SignIn.value);
    // False when the unit itself signed out, so its own message is not echoed back to it.
    if (notifyUnit)
        if (auto* usb = main.getUsbController())
            usb->sendCloudLoginState();
}

// Registers the handlers once the notification service exists; without one observeNotification
// registers nothing. The handlers capture this controller directly, which holds because the base
// class removes them when the controller is destroyed.
void MainStateController::observeCloudNotifications()
{
    observeNotification ("cloudUserLoginNotification", [this] (const juce::var& payload)
    {
        // A payload that holds no object gives a null pointer here, and the cast passes that on as
        // null.
        const auto* login = dynamic_cast<const usb::CloudLoginData*> (payload.getObject());
        if (login == nullptr)
            return;
        // Read before the flag is set below; afterwards it would be true for a first sign-in too.
        const bool wasLoggedIn = isLoggedIn (*this);
        auto* environment = cloudStateController != nullptr ? cloudStateController->getEnvironment() : nullptr;
        if (environment == nullptr)
        {
            VELMO_LOG_WARN ("cloud sign-in from the unit ignored: the unit has no cloud environment");
            return;
        }
        auto& credentials = environment->getCredentials();
        // Compared before setTokenData overwrites the old token, otherwise the two would match
        // every time.
        const bool tokenChanged = credentials.getAccessToken() != login->accessToken;
        credentials.setTokenData (login->accessToken, login->refreshToken, login->expiresIn);
        // Never the tokens themselves.
        VELMO_LOG_INFO ("cloud sign-in from the unit stored, token lifetime " << login->expiresIn << " s");
        // Set after the tokens are stored, so whatever reacts to the flag finds the new
        // credentials in place.
        if (const auto cloudModel = cloudModelOf (*this))
            cloudModel->set ("loggedIn", true);
        // A refresh is a new token during an existing sign-in. A first sign-in posts nothing, and
        // neither does the same token sent again.
        if (wasLoggedIn && tokenChanged)
            post ("tokenRefreshNotification");
    });

    observeNotification ("cloudUserLogoutNotification", [this] (const juce::var&)
    {
        VELMO_LOG_INFO ("cloud sign-out from the unit");
        // Runs the task in place, with false because the unit already knows that it signed out.
        UnlinkUserTask (*this, false).execute();
    });

    // Forwards the request; the reply goes to the unit while this controller lives.
    using Reply = std::function<void (MainStateController&, std::uint64_t, const cloud::rest::Response&)>;
    // Every handler that uses this helper copies it, so it outlives this function. A payload of
    // another type, or no cloud controller, ends the request here and neither function is called.
    // Otherwise reply runs only while the controller lives, and always runs for each answer.
    const auto forward = [this] (const juce::var& payload, Reply reply, std::function<void (const cloud::rest::Response&)> always = {})
    {
        const auto* request = dynamic_cast<const cloud::ForwardRequest*> (payload.getObject());
        if (request == nullptr || cloudStateController == nullptr)
            return;
        cloud::ProductForward::ForwardCompletion callback;
        // The answer may come after the controller is gone, so the callback holds it weakly. This
        // needs a controller owned by a shared pointer; without such an owner the weak pointer is
        // empty and no reply is sent.
        if (reply != nullptr || always != nullptr)
            callback = [weak = std::weak_ptr<Object> (weak_from_this()), reply, always] (std::uint64_t id, const cloud::rest::Response& response)
            {
                // The locked pointer keeps the controller alive until the reply has returned. The
                // cast down is valid because the pointer was made from this controller.
                if (const auto alive = weak.lock(); alive != nullptr && reply != nullptr)
                    reply (static_cast<MainStateController&> (*alive), id, response);
                // Runs after the reply and even without a controller, so a function passed here
                // must not capture the controller.
                if (always != nullptr)
                    always (response);
            };
        cloudStateController->forwardRequest (*request, std::move (callback));
    };

    observeNotification ("cloudBackupsDownloadRequestForward", [forward] (const juce::var& payload)
    {
        // The body goes back in chunks under the request's id. Failed downloads take the same
        // path, with their status code telling the unit so.
        forward (payload, [] (MainStateController& main, std::uint64_t id, const cloud::rest::Response& response)
                 { main.getUsbController()->uploadCloudBackupInChunks (id, response.data, response.statusCode); });
    });

    observeNotification ("productForwardMessageNotification", [forward] (const juce::var& payload)
    {
        const auto* request = dynamic_cast<const cloud::ForwardRequest*> (payload.getObject());
        if (request == nullptr)
            return;
        // The method and address are copied now because the completion runs later and must not
        // depend on the payload still being there.
        const bool isDelete = request->method == cloud::ForwardRequest::remove;
        const auto url = request->url;
        forward (payload,
                 [] (MainStateController& main, std::uint64_t id, const cloud::rest::Response& response)
                 { ProductForwardMessageSender (main.getUsbController()).sendCloudForwardResponse (id, response.data, response.statusCode); },
                 [isDelete, url] (const cloud::rest::Response& response)
                 {
                     // The unit has had its response by now, whatever the status; only the
                     // notifications inside the application depend on success.
                     if (! response.isSuccess())
                         return;
                     // The payload is the text after the last slash: deleting "/presets/42" posts
                     // "42".
                     if (isDelete)
                         post ("cloudProductForwardDeleteCompletedNotification", url.fromLastOccurrenceOf ("/", false, false));
                     // Independent of the method: a successful request with this parameter passes
                     // its body on as text.
                     if (hasQueryParameter (url, "inDownloadedQueue", "true"))
                         post ("cloudDownloadsQueueReceivedNotification", response.data.toString());
                 });
    });

    // No reply and no follow-up: the request is sent with an empty callback and its answer goes
    // nowhere from here.
    observeNotification ("cloudForwardRequestNotification", [forward] (const juce::var& payload) { forward (payload, {}); });

    observeNotification ("logsForwardMessageNotification", [forward] (const juce::var& payload)
    {
        const auto* request = dynamic_cast<const cloud::ForwardRequest*> (payload.getObject());
        // A PUT is the upload itself; other methods are steps before it and must not end the
        // report when they succeed.
        const bool isUpload = request != nullptr && request->method == cloud::ForwardRequest::put;
        forward (payload, [isUpload] (MainStateController& main, std::uint64_t id, const cloud::rest::Response& response)
        {
            LogsForwardMessageSender (main.getUsbController()).sendCloudForwardResponse (id, response.data, response.statusCode);
            // An upload's answer (or a refused request) ends the report: its status first,
            // so that whoever follows the sending flags knows whether it went.
            if (! isUpload && response.isSuccess())
                return;
            if (auto* model = main.getMainModel())
            {
                // A PUT answered with 201 or 500 stores that number. Another method refused with
                // 403 stores 0, because no upload took place. Another method that succeeds has
                // returned above, leaving the sending flags as they are.
                model->set ("reportUploadStatus", isUpload ? response.statusCode : 0);
                model->set ("sendingLogs", false);
                model->set ("sendingCoredump", false);
            }
        });
    });

    observeNotification ("cloudBackupsProductForwardNotification", [this] (const juce::var& payload)
    {
        // Takes its own route instead of the shared helper, because the answer has to leave
        // through the backups sender.
        if (const auto* request = dynamic_cast<const cloud::ForwardRequest*> (payload.getObject()))
            forwardBackupCloudRequest (*request);
    });

    observeNotification ("readBackupsNotification", [this] (const juce::var&) { CloudBackupMessageSender (usbController.get()).readBackups(); });

    observeNotification ("installLocalBackupNotification", [this] (const juce::var&) { installLocalBackup(); });
    observeNotification ("sendShowCaptureDialogMessageNotification", [this] (const juce::var&) { usbController->confirmCaptureDialog(); });
    observeNotification ("setVelmoCaptureWizardSelectedNotification", [this] (const juce::var& payload)
    {
        // Other payloads are ignored; an empty one would otherwise convert to false and clear the
        // selection.
        if (payload.isBool())
            setVelmoCaptureSelected (static_cast<bool> (payload), false);
    });
    // The payload is not used: the selection is read from the directory browser's model.
    observeNotification ("selectedItemChangedNotification", [this] (const juce::var&) { updateSelectedCaptureItemFlags(); });
    observeNotification ("didChangeSuspendStateNotification", [this] (const juce::var& payload)
    {
        if (payload.isBool())
            handleSuspendStateChange (static_cast<bool> (payload));
    });
}

void MainStateController::installLocalBackup()
{
    // The unit has allowed the restore: the chosen backup goes to it in chunks. A file that
    // is missing, does not parse or is no backup sends nothing.
    auto* main = getMainModel();
    // An unset property gives an empty string, which the next check rejects together with relative
    // paths, since a juce::File needs an absolute one.
    const auto path = main != nullptr ? main->get ("localBackupToInstall").toString() : juce::String();
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return;
    const juce::File file (path);
    juce::MemoryBlock bytes;
    if (! file.existsAsFile() || ! file.loadFileAsData (bytes))
        return;
    const auto document = velmo::JsonReader::parse (bytes.toString());
    if (document.getDynamicObject() == nullptr || ! LocalBackupLoaderThread::isBackupDocument (document))
        return;
    // A file changed since it was chosen never reaches the unit.
    if (! usb::backup::passesIntegrityCheck (document))
    {
        VELMO_LOG_ERROR ("Backups: " << file.getFileName() << " does not match its digest and is not installed");
        return;
    }
    // Sends the bytes as read rather than the parsed document written out again, so the unit gets
    // exactly the content that was checked.
    usbController->sendLocalBackup (bytes);
}

// Sets two flags from the selected path. "1_f" directly below the library is factory but not a
// subfolder item, "1_f/Clean" is both, and "3_f" is neither. With nothing selected the path is
// empty and both flags become false.
void MainStateController::updateSelectedCaptureItemFlags()
{
    auto* model = getMainModel();
    const auto browser = model != nullptr ? model->getSubModel ("directoryBrowser") : nullptr;
    if (browser == nullptr)
        return;
    const juce::String library ("/treeRoot/VELMO CAPTURES/LIBRARY/");
    const auto selected = browser->get ("selectedCaptureItem").toString();
    // The closing slash matters: without it a folder named "1_foo" would count as lying inside
    // "1_f".
    const bool inFactoryFolder = selected.startsWith (library + "1_f/") || selected.startsWith (library + "2_f/");
    const bool isFactory = selected == library + "1_f" || selected == library + "2_f" || inFactoryFolder;
    // Both flags go through one transaction, because an item in a factory folder must also be
    // marked as factory.
    mvc::ModelTransaction transaction;
    browser->set ("selectedCaptureItemIsFactorySubfolder", inFactoryFolder, &transaction);
    browser->set ("selectedCaptureItemIsFactory", isFactory, &transaction);
    transaction.perform();
}

// Clears the pending confirmation messages, but only on entering the suspend state and only for a
// reason of 0, 1 or none. Resuming leaves the messages alone.
void MainStateController::handleSuspendStateChange (bool suspended)
{
    auto* model = getMainModel();
    if (model == nullptr)
        return;
    const auto reason = model->get ("applicationSuspendReason");
    // Compared without sign: a negative reason counts as large.
    if (static_cast<std::uint32_t> (reason.isVoid() ? 0 : static_cast<int> (reason)) >= 2 || ! suspended)
        return;
    // The cast gives null when the sub-model is missing or is no list; the notification below is
    // posted all the same. The list is emptied first, so receivers find it cleared.
    if (auto messages = std::dynamic_pointer_cast<mvc::ListModelNode> (model->getSubModel ("confirmationMessages")))
        messages->clearListItems (nullptr);
    post ("clearConfirmationMessagesNotification");
}

// Without a cloud controller the request is dropped and the unit gets no answer. Otherwise the
// answer is sent whatever its status, provided this controller still exists when it arrives.
void MainStateController::forwardBackupCloudRequest (const cloud::ForwardRequest& request)
{
    if (cloudStateController == nullptr)
        return;
    cloudStateController->forwardRequest (request, [weak = std::weak_ptr<Object> (weak_from_this())] (std::uint64_t id, const cloud::rest::Response& response)
    {
        if (const auto alive = weak.lock())
            BackupsForwardMessageSender (static_cast<MainStateController&> (*alive).getUsbController()).sendCloudForwardResponse (id, response.data, response.statusCode);
    });
}
} // namespace velmo::malvor::common
