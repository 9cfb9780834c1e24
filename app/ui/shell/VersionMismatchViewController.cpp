#include "app/ui/shell/VersionMismatchViewController.h"

#include "app/core/ServiceEnvironment.h"
#include "app/services/StateProvider.h"
#include "app/state/IConnectionStateController.h"
#include "app/ui/shell/UrlOpener.h"
#include "app/usb/UsbService.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"

namespace velmo::malvor::common
{
namespace
{
size_t pluggedUnits()
{
    auto* provider = StateProvider::getInstanceWithoutCreating();
    return provider != nullptr && provider->isStarted() ? provider->getConnectionStateController().getNumDevices() : 0;
}

velmo::layout::MultiTextLabel::TextItem item (const juce::String& text, juce::Colour colour)
{
    velmo::layout::MultiTextLabel::TextItem result;
    result.text = text;
    result.colour = colour;
    return result;
}
} // namespace

VersionMismatchViewController::~VersionMismatchViewController() = default;

void VersionMismatchViewController::registerActions()
{
    registerAction ("goToDownloads", [this] (const ActionArguments&) { goToDownloads(); });
}

void VersionMismatchViewController::viewDidLoad()
{
    if (pluggedUnits() != 1)
        return;

    // The only unit cannot be used: the dialog stays until the connection screen changes.
    if (auto mask = getComponent ("modalMask"))
        mask->setInterceptsMouseClicks (false, true);
    if (auto close = getComponent ("closeButton"))
        close->setVisible (false);
}

void VersionMismatchViewController::setDeviceOsVersion (const juce::String& deviceOsVersion)
{
    const auto applicationVersion = getApplicationVersion (serviceEnvironment::getApplicationIdentity(), false);
    const auto grey = getColour ("N80");
    const auto white = getColour ("N100");

    auto* tree = isViewLoaded() ? getView()->getTree() : nullptr;
    auto label = tree != nullptr ? tree->getComponent<velmo::layout::MultiTextLabel> ("versionMismatchInfo") : nullptr;
    if (label == nullptr)
        return;

    label->setTextItems ({ item ("Pentar Malvor Control version ", grey), item (applicationVersion, white),
                           item (" does not support Brisko version ", grey), item (deviceOsVersion, white) });
}

void VersionMismatchViewController::goToDownloads()
{
    const auto* configuration = velmo::mvc::Configuration::getInstance();
    openDownloadsPage (configuration != nullptr ? configuration->getDownloadsUrl() : juce::String());
}

bool VersionMismatchViewController::openDownloadsPage (const juce::String& address)
{
    if (! UrlOpener::isSecureWebAddress (address))
    {
        VELMO_LOG_WARN ("Downloads page not opened: the configured address \"" << address << "\" is not an https address");
        return false;
    }

    return UrlOpener::open (juce::URL (address));
}
} // namespace velmo::malvor::common
