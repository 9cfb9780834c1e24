/*
 * Lets the on/off settings pages find their controls, read a setting and ask the unit for its
 * opposite. sendToggledSwitch takes the state the switch shows as the current value and leaves the
 * switch itself untouched.
 */
#include "app/ui/settings/SettingsSwitches.h"

namespace velmo::malvor::common
{
namespace
{
template <typename Component>
std::shared_ptr<Component> componentIn (const velmo::mvc::ViewController& page, const juce::String& name)
{
    // The dynamic cast makes a component of another type under that name come back as null too.
    return page.isViewLoaded() ? std::dynamic_pointer_cast<Component> (page.getComponent (name)) : nullptr;
}
} // namespace

std::shared_ptr<velmo::layout::Switch> switchIn (const velmo::mvc::ViewController& page, const juce::String& name)
{
    return componentIn<velmo::layout::Switch> (page, name);
}

std::shared_ptr<velmo::layout::TextLabel> labelIn (const velmo::mvc::ViewController& page, const juce::String& name)
{
    return componentIn<velmo::layout::TextLabel> (page, name);
}

bool readSetting (const std::shared_ptr<velmo::mvc::ModelNode>& settings, const juce::String& property)
{
    return settings != nullptr && static_cast<bool> (settings->get (property));
}

std::optional<bool> sendToggledSwitch (const velmo::layout::Switch* shown, const juce::String& what,
                                       const std::function<bool (const GeneralSettingsMessageSender&, bool)>& send)
{
    if (shown == nullptr)
        return std::nullopt;
    const bool state = shown->getState();
    // A switch showing true sends false, and the answer is then true: the state before the
    // request, not the one asked for.
    const bool sent = sendGeneralSettings (what, [&] (const GeneralSettingsMessageSender& sender) { return send (sender, ! state); });
    return sent ? std::optional<bool> (state) : std::nullopt;
}
} // namespace velmo::malvor::common
