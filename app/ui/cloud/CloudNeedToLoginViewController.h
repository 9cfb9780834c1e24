#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The cloud's sign-in prompt: says the unit needs the user's account and opens the account
    page of the device settings ("goToSettings"); "unlinkUser" signs the user out of the unit.
    Message thread. */
class CloudNeedToLoginViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "cloudNeedToLoginViewController";
    static constexpr const char* defaultChildDefinition = "cloudNeedToLoginViewController.xml";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~CloudNeedToLoginViewController() override;

    void registerActions() override;
    void viewDidAppear() override;

    /** The device settings on the account page: the profile when signed in, else sign-in. */
    void goToSettings();
    /** Signs the user out: the tokens go, "loggedIn" turns false and the unit is told. */
    void unlinkUser();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudNeedToLoginViewController)
};
} // namespace velmo::malvor::common
