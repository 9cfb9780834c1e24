#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The screen while no unit is connected: the unit with its cables and a request to connect
    one; when a unit was connected before, also that its connection has been lost, with the
    small logo. Message thread. */
class DisconnectedStateViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "disconnectedStateViewController";
    static constexpr const char* defaultChildDefinition = "disconnectedStateViewController.xml";

    static constexpr int firstLineY = 638;
    static constexpr int secondLineY = 661;

    using BaseMalvorViewController::BaseMalvorViewController;
    ~DisconnectedStateViewController() override;

    void viewDidLayout() override;

    /** Places the lines and the logo for lastConnectedDeviceName. */
    void updateLastConnectedDevice();

    /** "The connection with "<name>" has been lost.", as both connection screens say it. */
    static juce::String getConnectionLostText (const juce::String& deviceName);

    /** The unit whose connection was lost; the connection screen writes it before calling
        updateLastConnectedDevice. */
    juce::String lastConnectedDeviceName;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DisconnectedStateViewController)
};
} // namespace velmo::malvor::common
