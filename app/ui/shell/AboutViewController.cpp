/*
 * Fills the about dialog's version line and carries out its two actions. viewDidLoad has the line
 * written into the "controlInfo" label from the application identity and the current unit's cloud
 * endpoint. copyVersionInfo reads the text back from that same label, so the clipboard gets what
 * the dialog shows and not a newly built line.
 */
#include "app/ui/shell/AboutViewController.h"

#include "app/core/ServiceEnvironment.h"
#include "app/services/StateProvider.h"
#include "app/state/IConnectionStateController.h"
#include "app/state/IDeviceStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/ToastMessageData.h"
#include "app/ui/shell/ClipboardWriter.h"
#include "app/ui/shell/UrlOpener.h"
#include "velmo_application/VersionText.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"

namespace velmo::malvor::common
{
namespace
{
velmo::layout::MultiTextLabel::TextItem item (const juce::String& text, juce::Colour colour)
{
    velmo::layout::MultiTextLabel::TextItem result;
    result.text = text;
    result.colour = colour;
    return result;
}

std::shared_ptr<IDeviceStateController> currentDevice()
{
    // A provider that does not exist or has not started counts as no unit; asking this way does
    // not create one.
    auto* provider = StateProvider::getInstanceWithoutCreating();
    return provider != nullptr && provider->isStarted() ? provider->getConnectionStateController().getCurrentDevice() : nullptr;
}
} // namespace

AboutViewController::~AboutViewController() = default;

void AboutViewController::registerActions()
{
    registerAction ("showUserManual", [this] (const ActionArguments&) { openUserManual(); });
    registerAction ("copyVersionInfo", [this] (const ActionArguments&) { copyVersionInfo(); });
}

void AboutViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    setupVersionInfo();
}

juce::String AboutViewController::cloudSuffix (const IDeviceStateController* device)
{
    if (device == nullptr)
        return {};
    // The development test comes first, so it wins if a unit answers yes to both.
    if (device->isDevCloudEndpoint())
        return " CLOUD_DEV";
    if (device->isCloudEndpointKind1())
        return " CLOUD_STG";
    return {};
}

void AboutViewController::setupVersionInfo()
{
    auto* tree = isViewLoaded() ? getView()->getTree() : nullptr;
    auto label = tree != nullptr ? tree->getComponent<velmo::layout::MultiTextLabel> ("controlInfo") : nullptr;
    if (label == nullptr)
        return;

    const auto grey = getColour ("N80");
    const auto white = getColour ("N100");
    const auto runs = velmo::application::VersionText::makeAboutInfoRuns (serviceEnvironment::getApplicationIdentity());

    // The first run is the product name, in white; the version pieces follow in grey.
    std::vector<velmo::layout::MultiTextLabel::TextItem> items;
    // Of three runs the first becomes white and the other two grey; an empty list simply gives no
    // items.
    for (int i = 0; i < runs.size(); ++i)
        items.push_back (item (runs[i], i == 0 ? white : grey));

    // The shared pointer is kept in a local so that the raw pointer passed to cloudSuffix stays
    // valid during the call.
    const auto device = currentDevice();
    // The suffix brings its own leading space, so it is added as a further run without a
    // separator.
    if (const auto suffix = cloudSuffix (device.get()); suffix.isNotEmpty())
        items.push_back (item (suffix, grey));

    label->setTextItems (items);
}

bool AboutViewController::openUserManual()
{
    auto* main = getMainStateController();
    // A missing controller or model gives an empty address, which is refused below like any other
    // text that is not an https address.
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    const auto address = model != nullptr ? model->get ("manualURL").toString() : juce::String();

    // Only a web page over https leaves the application; a stored address could be anything.
    if (! UrlOpener::isSecureWebAddress (address))
    {
        VELMO_LOG_WARN ("User manual not opened: the address \"" << address << "\" is not an https address");
        return false;
    }
    return UrlOpener::open (juce::URL (address));
}

void AboutViewController::copyVersionInfo()
{
    auto* tree = isViewLoaded() ? getView()->getTree() : nullptr;
    auto label = tree != nullptr ? tree->getComponent<velmo::layout::MultiTextLabel> ("controlInfo") : nullptr;
    ClipboardWriter::copy (label != nullptr ? label->getText() : juce::String());

    velmo::mvc::ToastMessageBuilder toast;
    toast.withTitle ("GenericApplication").withMessage (copiedMessage);
    velmo::mvc::Notification notification;
    // The record is reference counted: the var shares ownership of the new object, which is
    // deleted when the last holder lets go of it.
    notification.setName ("showToastMessageNotification").setData (juce::var (new ToastMessageData (toast)));
    sendNotification (notification);
}
} // namespace velmo::malvor::common
