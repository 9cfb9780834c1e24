/*
 * Brings the unit's mode report into the main model through one transaction. Only an UPDATE is
 * applied, and a field the message lacks leaves its property as it was. The list of available
 * modes is packed into a single int before it is stored.
 */
#include "app/usb/receivers/ModeMessageReceiver.h"

#include "app/usb/receivers/SettingsModels.h"
#include "velmo_core/logmessage/Logger.h"

#include <algorithm>

namespace velmo::malvor::usb
{
// Starts from 0xFFF, three places of no mode, and overwrites one place per entry. Modes 2 and 5
// turn it into 0x2FF and then 0x25F; modes 2, 9 and 4 give 0x2F4. Entries after the third are not
// read.
int ModeMessageReceiver::packAvailableModes (const google::protobuf::RepeatedField<std::uint32_t>& modes)
{
    // Four bits a mode: a number that is no mode would spill into its neighbours' bits, so it
    // is refused and its place reads as no mode.
    int packed = 0xFFF;
    for (int i = 0; i < std::min (modes.size(), 3); ++i)
    {
        const auto mode = modes.Get (i);
        if (mode > highestMode && mode != noMode)
        {
            VELMO_LOG_WARN ("AVAILABLE MODE " << (juce::int64) mode << " REFUSED: NOT A MODE (0 TO " << (int) highestMode << ")");
            continue;
        }
        const int shift = 8 - 4 * i;
        packed = (packed & ~(0xF << shift)) | ((int) mode << shift);
    }
    return packed;
}

int ModeMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::ModeMessage& message)
{
    if (message.action() != MessageAction::UPDATE)
        return handled;

    auto main = settings::mainModelOr (givenMain);
    if (! hasTarget (main != nullptr, "main"))
        return handled;

    mvc::ModelTransaction transaction;
    if (message.has_mode())
    {
        main->set ("selectedMode", static_cast<juce::int64> (message.mode()), &transaction);
        // Cleared along with any mode received, whichever mode it is.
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
