/*
 * Tells the user that a capture is missing and runs its re-download from the cloud. The download
 * action asks the products service whether captureKey exists; a usable answer leads to
 * startCaptureDownload, and the finished-batch notification later decides whether the button comes
 * back. Failures on this path end in failed(), which switches to a text without buttons. refresh()
 * redraws the view from downloadNotPossible and the model's internet and login flags, so state
 * must be changed before it is called.
 */
#include "app/ui/panels/ModelPanelMissingCaptureViewController.h"

#include "app/cloud/Products.h"
#include "app/core/ApplicationEnums.h"
#include "app/state/CloudStateController.h"
#include "app/state/DirectoryCloudTransferState.h"
#include "app/state/DirectoryDownloadBatchData.h"
#include "app/state/DirectorySectionCloudTransferState.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/shell/ModelObservation.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/notifications/Notification.h"
#include "velmo_mvc/mvc/notifications/NotificationObserver.h"

namespace velmo::malvor::common
{
namespace
{
    constexpr int capturesFileType = 2;
    constexpr const char* buttonIds[] { "missingCaptureDownloadButton", "missingCaptureNoInternetButton", "missingCaptureNeedsLoginButton" };

    // A missing node, an unset property and a false value all read as false, so an unknown
    // internet or login state counts as absent.
    bool readBool (const velmo::mvc::ModelNode* node, const char* property)
    {
        const auto value = node != nullptr ? node->get (property) : juce::var();
        return ! value.isVoid() && static_cast<bool> (value);
    }
} // namespace

ModelPanelMissingCaptureViewController::ModelPanelMissingCaptureViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                                const juce::Identifier& identifier, const juce::String& viewFile,
                                                                                const juce::String& name, const juce::String& key)
    : BaseMalvorViewController (manager, parent, identifier, viewFile), captureName (name), captureKey (key)
{
}

ModelPanelMissingCaptureViewController::~ModelPanelMissingCaptureViewController() = default;

void ModelPanelMissingCaptureViewController::registerActions()
{
    registerAction ("downloadMissingCapture", [this] (const ActionArguments&) {
        if (downloadRequested)
            return;
        // Set before the check starts, because a missing products service fails at once and
        // failed() clears the flag. Set afterwards, it would stay true and block later presses.
        downloadRequested = true;
        tryToTriggerMissingCaptureDownload();
    });
    registerAction ("openInternetSettings", [this] (const ActionArguments&) { openSettings ("wifi", juce::var()); });
    registerAction ("openLoginWindow", [this] (const ActionArguments&) {
        const bool loggedIn = readBool (getCurrentMainModelNode ("cloud").get(), "loggedIn");
        openSettings ("myAccount", (loggedIn ? velmo::mvc::CloudLoginScreen::ViewProfile : velmo::mvc::CloudLoginScreen::SignIn).value);
    });
}

// A void accountScreen, as the internet action passes, leaves the browser's account screen as it
// was. The selection is written before the notification goes out, so code reacting to it can
// already read the section. Without a browser node the notification is still posted.
void ModelPanelMissingCaptureViewController::openSettings (const juce::String& section, const juce::var& accountScreen)
{
    auto main = getCurrentMainModelNode ("main");
    auto browser = main != nullptr ? main->getSubModel ("deviceSettingsBrowser") : nullptr;
    if (browser != nullptr)
    {
        browser->set ("selectedSettingsSection", section);
        if (! accountScreen.isVoid())
            browser->set ("selectedMyAccountScreen", accountScreen);
    }
    postNotification ("goToSettingsNotification");
}

void ModelPanelMissingCaptureViewController::connectToModel()
{
    if (auto main = getCurrentMainModelNode ("main"))
        registerPropertyObserver (ModelObservation::ofProperties (*main, { "internetAvailable" }, [this] { refresh(); }));
    if (auto cloud = getCurrentMainModelNode ("cloud"))
        registerPropertyObserver (ModelObservation::ofProperties (*cloud, { "loggedIn" }, [this] { refresh(); }));
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotification ("cloudDownloadBatchFinishedNotification")
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var& payload)
                                               { downloadBatchFinished (payload); }));
}

void ModelPanelMissingCaptureViewController::disconnectFromModel()
{
    removeAllNotificationObservers();
    removeAllModelObservers();
}

void ModelPanelMissingCaptureViewController::downloadBatchFinished (const juce::var& payload)
{
    // A captures batch that ended without this capture gives the button back; once the capture
    // is in the library the panel removes this view.
    const auto* batch = DirectoryDownloadBatchData::fromVar (payload);
    // cloudId stays empty until an answer first names the capture, so a captures batch that ends
    // during that first check is ignored.
    if (! downloadRequested || cloudId.isEmpty() || batch == nullptr || batch->fileType != capturesFileType)
        return;
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    // downloadRequested stays true here, so further presses do nothing until the view is removed.
    // With no directory controller the capture counts as not found.
    if (directory != nullptr && directory->findLocalVC (captureKey) != nullptr)
        return;
    downloadRequested = false;
    refresh();
}

void ModelPanelMissingCaptureViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // Only the cloud's answer is final: after a failure or no answer the check runs again.
    if (checkFailed)
    {
        // The old verdict is dropped first so that refresh() can offer a button again. When
        // offline, the view goes from the not-possible text to the internet button, and no new
        // check starts here.
        checkFailed = false;
        downloadNotPossible = false;
        downloadRequested = false;
        const bool online = readBool (getCurrentMainModelNode ("main").get(), "internetAvailable")
                            && readBool (getCurrentMainModelNode ("cloud").get(), "loggedIn");
        if (online)
        {
            downloadRequested = true;
            tryToTriggerMissingCaptureDownload();
            return;
        }
    }
    refresh();
}

//==============================================================================
juce::String ModelPanelMissingCaptureViewController::getWarningText() const
{
    auto view = getView();
    auto label = view != nullptr && view->getTree() != nullptr ? view->getTree()->getComponent<velmo::layout::MultiTextLabel> ("warningText") : nullptr;
    juce::String text;
    if (label != nullptr)
        for (const auto& item : label->getTextItems())
            text << item.text;
    return text;
}

// Writes the whole message and leaves all three buttons hidden; a caller that wants one shows it
// afterwards. The first text ends with a space and each tail begins with one because the items
// carry their own spacing around the capture's name.
void ModelPanelMissingCaptureViewController::setWarning (const juce::String& tail)
{
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return;
    for (const char* id : buttonIds)
        if (auto button = tree->findComponent (id))
            button->setVisible (false);
    auto label = tree->getComponent<velmo::layout::MultiTextLabel> ("warningText");
    if (label == nullptr)
        return;
    const auto colour = getColour ("N100");
    const auto item = [colour] (const juce::String& text, int style) {
        velmo::layout::MultiTextLabel::TextItem made;
        made.text = text;
        made.colour = colour;
        made.fontStyle = (std::int16_t) style;
        return made;
    };
    label->setTextItems ({ item ("The Velmo Capture ", 1), item (captureName, 3), item (tail, 1) });
    label->setVisible (true);
}

void ModelPanelMissingCaptureViewController::refresh()
{
    if (downloadNotPossible)
    {
        showDownloadNotPossible();
        return;
    }
    setWarning (" is missing. Please re-download it from Malvor Cloud.");
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return;
    const bool internet = readBool (getCurrentMainModelNode ("main").get(), "internetAvailable");
    const bool loggedIn = readBool (getCurrentMainModelNode ("cloud").get(), "loggedIn");
    // Missing internet wins over the login state: offline and signed out gives the internet
    // button, online and signed out the login button, online and signed in the download button.
    const char* shown = ! internet ? "missingCaptureNoInternetButton" : loggedIn ? "missingCaptureDownloadButton" : "missingCaptureNeedsLoginButton";
    if (auto button = tree->findComponent (shown))
        button->setVisible (true);
}

void ModelPanelMissingCaptureViewController::showDownloadNotPossible()
{
    setWarning (" is missing. Re-downloading is not possible - Velmo Capture is either private or does not exist on the Malvor Cloud.");
}

// Sets downloadNotPossible before redrawing so that refresh() takes its early branch. checkFailed
// is left alone: unless the caller sets it, the result still stands when the view next appears.
void ModelPanelMissingCaptureViewController::failed()
{
    downloadRequested = false;
    downloadNotPossible = true;
    refresh();
}

void ModelPanelMissingCaptureViewController::tryToTriggerMissingCaptureDownload()
{
    auto* main = getMainStateController();
    auto* cloud = main != nullptr ? main->getCloudStateController() : nullptr;
    auto products = cloud != nullptr ? cloud->getProductsService() : nullptr;
    if (products == nullptr)
    {
        handleProductExistsFailure();
        return;
    }
    // The answer may come after this controller is gone, so the callbacks hold a weak pointer and
    // then do nothing. shared_from_this needs a shared_ptr to own the controller already. Both
    // callbacks are set before productExists is called, so even an immediate answer finds them.
    auto weak = std::weak_ptr<velmo::mvc::ViewController> (shared_from_this());
    products->onProductExistsSuccess = [weak] (const juce::var& answer) {
        if (auto self = std::static_pointer_cast<ModelPanelMissingCaptureViewController> (weak.lock()))
            self->handleProductExistsAnswer (answer);
    };
    products->onProductExistsFailure = [weak] (const auto&) {
        if (auto self = std::static_pointer_cast<ModelPanelMissingCaptureViewController> (weak.lock()))
            self->handleProductExistsFailure();
    };
    // The key is escaped for the query by the cloud client.
    products->productExists (captureKey);
}

void ModelPanelMissingCaptureViewController::handleProductExistsFailure()
{
    failed();
    checkFailed = true;
}

// Looks at the first entry of "existing" and needs a non-empty cloud_id plus one of two flags. An
// entry with cloud_id 42, visible false and author true starts the download of "42", since author
// alone is enough; with both flags false or absent it ends in failed().
void ModelPanelMissingCaptureViewController::handleProductExistsAnswer (const juce::var& answer)
{
    if (! answer.isObject())
        return failed();
    const auto existing = answer.getProperty ("existing", {});
    if (! existing.isArray() || existing.size() == 0)
        return failed();
    const auto entry = existing[0];
    const auto id = entry.getProperty ("cloud_id", {}).toString();
    if (id.isEmpty())
        return failed();
    const auto flag = [&entry] (const char* name) {
        const auto value = entry.getProperty (name, false);
        return ! value.isVoid() && static_cast<bool> (value);
    };
    if (flag ("visible") || flag ("author"))
        startCaptureDownload (id);
    else
        failed();
}

// cloudId is stored before the request because downloadBatchFinished does nothing while it is
// empty. When the request is accepted, downloadRequested stays true and is left for
// downloadBatchFinished to clear. A non-null provider also proves directory non-null, so the
// second half of the condition may use it.
void ModelPanelMissingCaptureViewController::startCaptureDownload (const juce::String& id)
{
    cloudId = id;
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    auto* provider = directory != nullptr ? directory->getVCsInfoProvider() : nullptr;
    if (provider == nullptr || ! directory->getCloudTransferState().getSectionState (*provider).requestDownload ({ id }, {}, {}))
        failed();
}
} // namespace velmo::malvor::common
