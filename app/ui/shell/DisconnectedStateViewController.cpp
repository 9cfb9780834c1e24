/*
 * Lays out the disconnected screen for one of two cases, depending on whether
 * lastConnectedDeviceName is empty. The layout is applied after each view layout and whenever the
 * owner has written a new name.
 */
#include "app/ui/shell/DisconnectedStateViewController.h"

#include "velmo_layout/Images.h"
#include "velmo_layout/TextLabel.h"

namespace velmo::malvor::common
{
DisconnectedStateViewController::~DisconnectedStateViewController() = default;

juce::String DisconnectedStateViewController::getConnectionLostText (const juce::String& deviceName)
{
    return juce::String ("The connection with \"DEVICE_NAME\" has been lost.").replace ("DEVICE_NAME", deviceName);
}

void DisconnectedStateViewController::viewDidLayout()
{
    // Repeated here because the positions and visibility are set in code and must follow the
    // view's own layout.
    updateLastConnectedDevice();
}

void DisconnectedStateViewController::updateLastConnectedDevice()
{
    auto* tree = isViewLoaded() ? getView()->getTree() : nullptr;
    // A call before the view is loaded changes nothing; the name stays in the field for
    // viewDidLayout to apply.
    if (tree == nullptr)
        return;

    auto request = tree->getComponent<velmo::layout::TextLabel> ("disconnectedLabel");
    auto lost = tree->getComponent<velmo::layout::TextLabel> ("lastConnectedDeviceLabel");
    auto logo = tree->getComponent<velmo::layout::DrawableImage> ("drawableLogo");
    const bool named = lastConnectedDeviceName.isNotEmpty();

    // With a name the lost message takes y 638 and the request moves down to 661. Without one the
    // request moves up to 638, as the message is hidden.
    if (named)
    {
        if (lost != nullptr)
        {
            lost->setTopLeftPosition (lost->getX(), firstLineY);
            lost->setText (getConnectionLostText (lastConnectedDeviceName), juce::dontSendNotification);
        }
        if (request != nullptr)
            request->setTopLeftPosition (request->getX(), secondLineY);
    }
    else if (request != nullptr)
    {
        request->setTopLeftPosition (request->getX(), firstLineY);
    }

    if (logo != nullptr)
        logo->setVisible (named);
    if (lost != nullptr)
        lost->setVisible (named);
}
} // namespace velmo::malvor::common
