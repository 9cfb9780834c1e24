#include "app/usb/receivers/ModeMessageReceiver.h"

#include "app/usb/receivers/SettingsModels.h"

namespace velmo::malvor::usb
{
int ModeMessageReceiver::packAvailableModes (const google::protobuf::RepeatedField<std::uint32_t>& modes) noexcept
{
    const auto entry = [&modes] (int i) { return i < modes.size() ? modes.Get (i) : 15u; };
    return static_cast<int> (((entry (0) << 4 | entry (1)) << 4) | entry (2));
}

int ModeMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::ModeMessage& message)
{
    if (message.action() != MessageAction::UPDATE)
        return handled;

    auto main = settings::mainModelOr (givenMain);
    if (main == nullptr)
        return handled;

    mvc::ModelTransaction transaction;
    if (message.has_mode())
    {
        main->set ("selectedMode", static_cast<juce::int64> (message.mode()), &transaction);
        main->set ("modesConfigurationSelected", false, &transaction);
    }
    if (message.has_udra_page())
        main->set ("gigviewSelectedPage", static_cast<juce::int64> (message.udra_page()), &transaction);
    if (message.has_available_modes())
        main->set ("availableModes", packAvailableModes (message.available_modes().modes()), &transaction);
    transaction.perform();
    return handled;
}
} // namespace velmo::malvor::usb
