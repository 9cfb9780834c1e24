/*
 * Fills the contact page's labels and buttons when its view loads and binds the two link actions.
 * Both read MakerContactSettings::current(), the texts once at load and the actions again at each
 * click.
 */
#include "app/ui/settings/DeviceSettingsAboutUsViewController.h"

#include "app/core/MakerContactSettings.h"
#include "app/ui/settings/SettingsLinks.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "velmo_layout/MultiTextLabel.h"

namespace velmo::malvor::common
{
void DeviceSettingsAboutUsViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    // Linux has no mail call of its own: the mail program opens through its mailto address.
    registerAction ("mailToSupport", [] (const ActionArguments&) {
        openMakerAddress ("the mail to support", supportMailTo (MakerContactSettings::current().supportMailAddress));
    });
    registerAction ("openForumsURL", [] (const ActionArguments&) { openMakerAddress ("the forums page", MakerContactSettings::current().forumsAddress); });
}

void DeviceSettingsAboutUsViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    const auto contacts = MakerContactSettings::current();
    // Both runs share one label: the line break after the company name puts the postal address on
    // a line of its own, in a second colour.
    if (auto info = findInView<velmo::layout::MultiTextLabel> ("companyInfo"))
        info->setTextItems ({ settingsTextRun (contacts.companyName + "\n", getColour ("N100")), settingsTextRun (contacts.postalAddress, getColour ("N94")) });
    if (auto mail = findInView<juce::Button> ("supportMailTo"))
        mail->setButtonText (contacts.supportMailAddress);
    // Only the caption goes through shownAddress; the click action hands over the address as the
    // settings hold it.
    if (auto forums = findInView<juce::Button> ("forumsURL"))
        forums->setButtonText (shownAddress (contacts.forumsAddress));
}
} // namespace velmo::malvor::common
