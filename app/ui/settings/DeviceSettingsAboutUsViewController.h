#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The contact support page: the maker's name and postal address, a link that starts a message
    to support (subject "Help") in the computer's e-mail program and a link to the user forums.
    The details and addresses are the application's settings (MakerContactSettings). Holds
    nothing of its own. Message thread. */
class DeviceSettingsAboutUsViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void viewDidLoad() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsAboutUsViewController)
};
} // namespace velmo::malvor::common
