#include "app/ui/iosettings/IOSettingsViewController.h"

namespace velmo::malvor::common
{
IOSettingsViewController::~IOSettingsViewController() = default;

juce::String IOSettingsViewController::getTitle (bool globalEQSelected) const
{
    const auto found = titlesBySelection.find (globalEQSelected);
    return found != titlesBySelection.end() ? found->second : juce::String();
}
} // namespace velmo::malvor::common
