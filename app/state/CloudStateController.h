#pragma once

#include "app/state/MalvorStateController.h"

#include <memory>

namespace velmo::malvor::cloud
{
class Environment;
class IHttpTransport;
class ProductForward;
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

    /** The forwarding service, made on first use. */
    cloud::ProductForward& getProductForward();
    /** The environment the cloud service keeps for this unit; null when it has none. */
    cloud::Environment* getEnvironment() const;

    /** The transport every forwarding service made from now on uses; null restores the
        one over juce::URL. */
    static void setHttpTransport (std::shared_ptr<cloud::IHttpTransport> transport);

private:
    UsbController& usb;
    std::shared_ptr<cloud::IHttpTransport> transport;
    std::unique_ptr<cloud::ProductForward> productForward;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudStateController)
};
} // namespace velmo::malvor::common
