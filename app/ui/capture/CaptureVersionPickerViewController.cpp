/*
 * Runs the choice between the two capture versions and keeps the second card in step with whether
 * that version can be used. Loading resets the capture state and asks for login and usage data.
 * Model observers and two notifications then lead to updateAvailability, which gets one
 * availability value from the capture 2 state controller and passes it to
 * updateCapture2Availability to redraw the card, raise an alert or show a toast. Choosing a card
 * sends a request to the unit and shows a spinner; the picker hides once selectedCaptureVersion is
 * no longer negative.
 */
#include "app/ui/capture/CaptureVersionPickerViewController.h"

#include "app/core/MicrophoneSettings.h"
#include "app/services/StateProvider.h"
#include "app/state/Capture2StateController.h"
#include "app/state/CloudStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GlobalSpinnerOptions.h"
#include "app/state/GridStateController.h"
#include "app/state/IConnectionStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/capture/VelmoCaptureViewController.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "app/ui/shell/UrlOpener.h"
#include "app/usb/UsbController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

namespace velmo::malvor::common
{
namespace
{
using Availability = capture2::Capture2StateController::Capture2Availability;
using Options = velmo::mvc::ModalWrapperControllerOptions;

// A missing node or a property that was not set yet counts as false, so callers can pass a lookup
// result without testing it first.
bool isTrue (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return ! value.isVoid() && static_cast<bool> (value);
}

constexpr int captureJobCanUseLoading = 2;
const juce::String toastTitle ("VelmoCapture");
const juce::String cloudCapturesItem = juce::String ("/treeRoot/VELMO CAPTURES/") + "Cloud Captures";
constexpr int capturesSidebarItem = 4;
} // namespace

// The notification callback captures this, so it must be unregistered before the object goes; a
// later notification would otherwise call into a destroyed controller.
CaptureVersionPickerViewController::~CaptureVersionPickerViewController() { removeAllNotificationObservers(); }

// "capture2Model" is the one name that is not a main model: it sits below "velmoCapture" and is
// reached through it. The result is null when a step of the path is missing, so test it before
// use.
std::shared_ptr<velmo::mvc::ModelNode> CaptureVersionPickerViewController::subModel (const char* name) const
{
    if (juce::String (name) == "capture2Model")
    {
        auto capture = VelmoCaptureViewController::getMainModelNode ("velmoCapture");
        return capture != nullptr ? capture->getSubModel ("capture2Model") : nullptr;
    }
    return VelmoCaptureViewController::getMainModelNode (name);
}

void CaptureVersionPickerViewController::setProcessedTextColour (juce::Colour colour) const
{
    // The tree is reached through the view, so nothing is looked up until the view is loaded.
    auto label = isViewLoaded() ? getView()->getTree()->getComponent<velmo::layout::TextLabel> ("version2ProcessedText") : nullptr;
    if (label == nullptr)
        return;
    if (auto* style = label->getComponentStyle())
        style->setColour ("normalTextColour", colour);
    label->repaint();
}

//==============================================================================
void CaptureVersionPickerViewController::registerActions()
{
    registerAction ("selectCaptureVersion", [this] (const ActionArguments& arguments) { selectCaptureVersion (getSourceTag (arguments)); });
    registerAction ("showCloudFoldersFullDialog", [this] (const ActionArguments&) { showCloudFoldersFullDialog(); });
    registerAction ("showCaptureInfoTooltip", [this] (const ActionArguments& arguments) {
        const auto tag = getSourceTag (arguments);
        // For card 2 a request to show turns into a hide unless the version is available: tag 1
        // gives true at once, while tag 2 with NotLoggedIn gives false.
        setInfoTooltipVisible (tag, tag != 2 || currentAvailability() == Availability::Available);
    });
    registerAction ("hideCaptureInfoTooltip", [this] (const ActionArguments& arguments) { setInfoTooltipVisible (getSourceTag (arguments), false); });
}

void CaptureVersionPickerViewController::connectToModel()
{
    // A model that does not exist at this moment gets no observer and no error; its later changes
    // would then not reach the card.
    const auto observe = [this] (const std::shared_ptr<velmo::mvc::ModelNode>& node, const char* property, std::function<void()> callback) {
        if (node != nullptr)
            registerPropertyObserver (ModelObservation::ofProperties (*node, { property }, std::move (callback)));
    };

    // The refresh sends nothing until the unit is both online and logged in, so both properties
    // trigger it. If internet comes first and login second, the first call returns early and the
    // second one sends the requests.
    observe (subModel ("main"), "internetAvailable", [this] {
        refreshCloudCaptureUsage();
        updateAvailability();
    });
    observe (subModel ("cloud"), "loggedIn", [this] {
        refreshCloudCaptureUsage();
        updateAvailability();
    });
    // This and the next observer only work out the availability again. They do not call
    // refreshCloudCaptureUsage, so a new value does not itself start another round of requests.
    observe (subModel ("cloud"), "numCloudCaptureProducts", [this] { updateAvailability(); });
    observe (subModel ("capture2Model"), "captureJobCanUse", [this] { updateAvailability(); });
    observe (subModel ("velmoCapture"), "selectedCaptureVersion", [this] {
        const auto capture = subModel ("velmoCapture");
        const auto value = capture != nullptr ? capture->get ("selectedCaptureVersion") : juce::var();
        // The picker shows for a negative version and hides for a chosen one: -1 shows it, 1 hides
        // it. An unset value also hides it.
        setComponentVisible ("versionPickerView", ! value.isVoid() && static_cast<int> (value) < 0);
    });

    // The connected device count goes into the availability, and microphone permission is one of
    // its outcomes. Neither is covered by the model properties observed above, so they are
    // followed through notifications.
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotifications ({ "microphonePermissionChangedNotification", "didChangeConnectedDevicesNotification" })
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) { updateAvailability(); }));
}

void CaptureVersionPickerViewController::viewDidLoad()
{
    auto* main = getMainStateController();
    if (auto* cloud = main != nullptr ? main->getCloudStateController() : nullptr)
        cloud->requestCloudLoginState();
    // The placeholders here and below replace values left from an earlier visit. They are written
    // before refreshCloudCaptureUsage sends its requests, so they cannot overwrite an answer to
    // those requests.
    if (auto model = subModel ("capture2Model"))
        model->set ("captureJobCanUse", captureJobCanUseLoading);
    // A count cannot be negative, so -1 stays distinct from an empty cloud folder, which would be
    // 0.
    if (auto cloud = subModel ("cloud"))
        cloud->set ("numCloudCaptureProducts", -1);
    if (auto capture = subModel ("velmoCapture"))
        VelmoCaptureViewController::resetCaptureProperties (*capture);
    refreshCloudCaptureUsage();
}

void CaptureVersionPickerViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // Updates that arrive before the view is loaded are dropped by updateCapture2Availability, so
    // the card is brought up to date here.
    updateAvailability();
    const auto capture = subModel ("velmoCapture");
    const auto value = capture != nullptr ? capture->get ("selectedCaptureVersion") : juce::var();
    // The property observer reports changes only, so the value already present is applied here. An
    // unset version is read as 0 and keeps the picker hidden.
    setComponentVisible ("versionPickerView", (value.isVoid() ? 0 : static_cast<int> (value)) == -1);
}

//==============================================================================
int CaptureVersionPickerViewController::currentAvailability() const
{
    // Asking for the availability must not bring the provider into being as a side effect. While
    // it is absent or not started, the answer is NoDevice and the card stays disabled.
    auto* provider = StateProvider::getInstanceWithoutCreating();
    auto* main = getMainStateController();
    auto* capture2 = main != nullptr ? main->getCapture2StateController() : nullptr;
    if (provider == nullptr || ! provider->isStarted() || capture2 == nullptr)
        return Availability::NoDevice;
    return capture2->getCapture2Availability ((int) provider->getConnectionStateController().getNumDevices());
}

void CaptureVersionPickerViewController::updateAvailability() { updateCapture2Availability (currentAvailability()); }

// An empty result tells updateCapture2Availability to leave the label's text alone; it is not an
// error. NoDevice, Loading and CloudError take this path.
juce::String CaptureVersionPickerViewController::getAvailabilityText (int availability)
{
    switch (availability)
    {
        case Availability::MultipleDevices: return "Disconnect additional Pentar Malvor devices";
        case Availability::NoInternet: return "Please connect to the internet";
        case Availability::NotLoggedIn: return "Please log in to your Brantel account";
        // The 40 is wording only. Nothing here counts against it, so the text has to be edited by
        // hand if the limit changes.
        case Availability::LimitReached: return "Daily Capture limit reached. You can create up to 40 Captures per day.";
        case Availability::AudioDriverError: return "Audio driver issue.";
        case Availability::CloudFolderFull: return "Your Velmo Capture Cloud folder is full.";
        case Availability::MicrophonePermissionMissing: return "Microphone permission issue.";
        case Availability::Available: return "Processed on the Cloud";
        default: return {};
    }
}

void CaptureVersionPickerViewController::updateCapture2Availability (int availability)
{
    // Observers can fire before the view exists. Returning here also skips the alert and toasts
    // below, not just the drawing.
    if (! isViewLoaded())
        return;

    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    // White stands in when there is no layout factory or skin, so the callers need no test of
    // their own.
    const auto palette = [&skin] (const char* name) { return skin != nullptr ? skin->getColourPalette().getColour (name) : juce::Colours::white; };

    // Everything is first put back to a neutral state: text shown, extras hidden, card disabled.
    // The switch below then adds only what its case needs, so nothing remains from the previous
    // availability, and a value without a case leaves the card disabled.
    setComponentVisible ("version2ProcessedText", true);
    setComponentVisible ("loadingCapture2", false);
    setComponentVisible ("warningIcon", false);
    setComponentVisible ("capturesFullButton", false);
    auto card = getComponent ("version2Button");
    if (card != nullptr)
        card->setEnabled (false);
    setProcessedTextColour (palette ("N100"));

    const auto setText = [this] (const juce::String& text) {
        if (auto label = getView()->getTree()->getComponent<velmo::layout::TextLabel> ("version2ProcessedText"))
            label->setText (text, juce::dontSendNotification);
    };

    // An empty text is not written, so the label keeps its earlier one. In the Loading case that
    // does not show, because the label is hidden below.
    if (const auto text = getAvailabilityText (availability); text.isNotEmpty())
        setText (text);

    switch (availability)
    {
        case Availability::Loading:
            setComponentVisible ("loadingCapture2", true);
            setComponentVisible ("version2ProcessedText", false);
            break;
        case Availability::CloudError:
        {
            // Shown on the root, so that it outlives the capture screen it closes; the screen
            // closes when the alert is acknowledged.
            auto* root = getRoot();
            // Captures nothing and looks up the main controller when it runs, because the alert
            // can still be open after this controller is gone.
            const auto close = [] {
                if (auto* main = getMainStateController())
                    main->setVelmoCaptureSelected (false, false);
            };
            MalvorDialogViewController::ButtonInfo ok;
            ok.type = MalvorDialogViewController::ButtonType::ok;
            ok.onClick = close;
            // Without a root, or when the alert cannot be made, there is no button to acknowledge,
            // so the capture screen is closed at once.
            if (root == nullptr
                || MalvorDialogViewController::showNiceCustomAlert (
                       *root, "Error", "An unexpected issue occurred. Our team has been notified. If the issue continues, contact support for assistance.",
                       { ok }, std::nullopt)
                       == nullptr)
                close();
            break;
        }
        case Availability::AudioDriverError:
            showDriverErrorToast();
            break;
        case Availability::CloudFolderFull:
            setProcessedTextColour (juce::Colour (0xFFFFFFFF));
            setComponentVisible ("warningIcon", true);
            setComponentVisible ("capturesFullButton", true);
            break;
        case Availability::MicrophonePermissionMissing:
            handleMicrophonePermission();
            break;
        // The only case that enables the card. A new availability that should allow a choice must
        // do so too.
        case Availability::Available:
            if (card != nullptr)
                card->setEnabled (true);
            setProcessedTextColour (palette ("N90"));
            break;
        default:
            break;
    }
}

// Does not test the availability: card 2 is held back by being disabled. The chosen version is not
// written to the model here either, so the picker stays up until selectedCaptureVersion changes.
void CaptureVersionPickerViewController::selectCaptureVersion (int tag)
{
    auto* main = getMainStateController();
    if (main == nullptr)
        return;
    if (auto* grid = main->getGridStateController())
        grid->setGigviewSelected (false, grid->isGigviewVisibleOnDevice());
    if (auto* usb = main->getUsbController())
        usb->openCaptureDialog (tag);

    velmo::mvc::Notification notification;
    // juce::var holds a counted reference to the options, so they are freed with the last var that
    // refers to them and must not be deleted by hand.
    notification.setName ("showSpinnerNotification")
        .setData (juce::var (new GlobalSpinnerOptions (GlobalSpinnerOptions ("captureLoadingSpinner").withDelayMs (spinnerDelayMs))));
    sendNotification (notification);
}

void CaptureVersionPickerViewController::refreshCloudCaptureUsage()
{
    // While offline or logged out nothing is requested, and the usage properties keep the values
    // they have.
    if (! isTrue (subModel ("main").get(), "internetAvailable") || ! isTrue (subModel ("cloud").get(), "loggedIn"))
        return;
    auto* main = getMainStateController();
    if (auto* cloud = main != nullptr ? main->getCloudStateController() : nullptr)
    {
        cloud->getCaptureUsage();
        cloud->getNumCaptureCloudProducts();
    }
}

void CaptureVersionPickerViewController::setInfoTooltipVisible (int tag, bool visible)
{
    // The tag becomes part of the component name: 2 gives "captureInfoTooltipVersion2". The names
    // in the layout must keep this pattern.
    const auto name = "captureInfoTooltipVersion" + juce::String (tag);
    if (auto tooltip = isViewLoaded() ? getComponent (name) : nullptr)
        tooltip->setVisible (visible);
}

//==============================================================================
void CaptureVersionPickerViewController::showCloudFoldersFullDialog()
{
    auto dialog = getOrCreateChild<velmo::mvc::GenericDialogViewController> (
        Options().withName ("modalView").withType ("genericDialogViewController").withView ("cloudFoldersFullDialogView.xml").asModal());
    if (dialog == nullptr)
        return;

    // A JUCE component can take keyboard focus only while it is showing, so this waits for the
    // dialog to appear instead of running right after its creation.
    dialog->setAppearCallback ([] (velmo::mvc::ViewController& shown) {
        if (auto confirm = shown.isViewLoaded() ? shown.getComponent ("confirmButton") : nullptr; confirm != nullptr && confirm->isShowing())
            confirm->grabKeyboardFocus();
    });
    const auto close = [] (velmo::mvc::ViewController& shown) { shown.closeSelf (AllowClosing::TopLevelOnly); };
    dialog->setButtonAction ("closeButton", close);
    dialog->setButtonAction ("cancelButton", close);
    dialog->setButtonAction ("confirmButton", [] (velmo::mvc::ViewController& shown) {
        // The dialog goes with the capture screen: keep it until the action has run.
        const auto keep = shown.shared_from_this();
        if (auto* main = getMainStateController())
        {
            main->showDirectory();
            if (auto* model = main->getMainModel())
                model->set ("velmoCaptureSelected", false);
            // The browser entry is selected last, after the directory has been asked to show and
            // the capture screen has been deselected.
            if (auto* directory = main->getDirectoryStateController())
                directory->getBrowserState().selectItem (capturesSidebarItem, cloudCapturesItem, nullptr);
        }
        shown.closeSelf (AllowClosing::TopLevelOnly);
    });
}

void CaptureVersionPickerViewController::showDriverErrorToast()
{
    auto* main = getMainStateController();
    auto* capture2 = main != nullptr ? main->getCapture2StateController() : nullptr;
    // The availability and the error are read separately, so the error can be absent by now; the
    // toast is then left out.
    const auto error = capture2 != nullptr ? capture2->getAudioDriverError() : std::nullopt;
    if (! error.has_value())
        return;

    VELMO_LOG_ERROR ("CaptureVersionPickerViewController::updateCapture2Availability: PM Audio Driver check failed: " << *error);
    velmo::mvc::ToastMessageBuilder builder;
    // The action captures nothing, so it can run after the picker has gone, and it reads the
    // configured address at the click rather than when the toast is built.
    builder.critical().withTitle (toastTitle).withMessage (*error).withAction ({ "Go to downloads.", {}, [] {
        const auto* configuration = velmo::mvc::Configuration::getInstance();
        const auto address = configuration != nullptr ? configuration->getDownloadsUrl() : juce::String();
        // The address comes from the configuration, so it is checked before it is handed on to be
        // opened. A refused one is logged and nothing opens.
        if (! UrlOpener::isSecureWebAddress (address))
        {
            VELMO_LOG_WARN ("Downloads page not opened: the configured address \"" << address << "\" is not an https address");
            return;
        }
        UrlOpener::open (juce::URL (address));
    } });
    showToast (builder);
}

// Three situations: granted needs nothing, denied goes straight to the toast because macOS does
// not prompt again after a refusal, and an undecided permission is requested.
void CaptureVersionPickerViewController::handleMicrophonePermission()
{
    if (MicrophoneSettings::isGranted())
        return;
    if (MicrophoneSettings::isDenied())
    {
        showMicrophonePermissionToast();
        return;
    }
    // The user may answer after the capture screen has closed. The weak pointer neither keeps the
    // picker alive nor dangles; if the picker is gone, the answer is dropped.
    MicrophoneSettings::requestPermission ([weak = std::weak_ptr<velmo::mvc::ViewController> (shared_from_this())] (MicrophonePermission answer) {
        // Other answers show nothing here. The card itself changes through updateAvailability,
        // which also runs on microphonePermissionChangedNotification.
        if (answer != MicrophonePermission::Denied)
            return;
        if (auto picker = std::dynamic_pointer_cast<CaptureVersionPickerViewController> (weak.lock()))
            picker->showMicrophonePermissionToast();
    });
}

// Shared by the immediate refusal and the one that arrives later. The text describes the macOS
// settings path, so it suits that platform only.
void CaptureVersionPickerViewController::showMicrophonePermissionToast()
{
    velmo::mvc::ToastMessageBuilder builder;
    builder.warning().withTitle (toastTitle).withMessage (
        "To access Velmo Capture Version 2, please grant microphone access for the Pentar Malvor Control app in macOS Settings > Privacy & Security > Microphone.");
    showToast (builder);
}
} // namespace velmo::malvor::common
