#include "app/ui/iosettings/IOSettingsViewController.h"

#include "app/ui/settings/MissingWindowLayout.h"

namespace velmo::malvor::common
{
IOSettingsViewController::~IOSettingsViewController() = default;

void IOSettingsViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    closeWindowWithoutLayout (*this, "I/O settings");
}

juce::String IOSettingsViewController::getTitle (bool globalEQSelected) const
{
    const auto found = titlesBySelection.find (globalEQSelected);
    return found != titlesBySelection.end() ? found->second : juce::String();
}
} // namespace velmo::malvor::common
