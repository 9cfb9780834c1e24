/*
 * Turns the browser model's screen value into the index of the multiplexed page. viewDidLoad()
 * makes the first selection and a property observer repeats it on changes. A second observer, on
 * the cloud model, selects nothing itself but asks for the sign-in screen.
 */
#include "app/ui/settings/DeviceSettingsMyAccountViewController.h"

#include "app/core/ApplicationEnums.h"
#include "app/state/MainStateController.h"
#include "app/ui/settings/AccountPages.h"
#include "velmo_mvc/mvc/properties/EnumFactory.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String screenProperty ("selectedMyAccountScreen");
}

void DeviceSettingsMyAccountViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    updateSelectedScreen();
}

void DeviceSettingsMyAccountViewController::connectToModel()
{
    if (const auto browser = getCurrentMainModelNode ("deviceSettingsBrowser"))
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { screenProperty }, [this] { updateSelectedScreen(); }));
    // Held, so that a sign-out is seen however the cloud model is replaced around it.
    if (const auto cloud = account::cloudModel())
        observeModel (cloud, velmo::mvc::ModelObserverSpec ("loggedIn", velmo::mvc::ModelObserverSpec::didChangeLate, [] {
                          // The notice also comes when the user signs in; the state is read
                          // afresh, and only being signed out leads to sign-in.
                          if (! account::isLoggedIn())
                              account::showAccountScreen (velmo::mvc::CloudLoginScreen::SignIn);
                      }),
                      1);
}

void DeviceSettingsMyAccountViewController::updateSelectedScreen()
{
    const auto browser = getCurrentMainModelNode ("deviceSettingsBrowser");
    const auto value = browser != nullptr ? browser->get (screenProperty) : juce::var();
    const auto constant = velmo::mvc::EnumFactory::constantForValue (velmo::mvc::CloudLoginScreen::enumName, value);
    // The constant's number is the page index as it stands, so the pages must keep the enum's
    // order, with sign-in at 0 for the fallback.
    setSelectedIndex (constant.isEmpty() ? 0 : static_cast<size_t> (static_cast<int> (constant.value)));
}
} // namespace velmo::malvor::common
