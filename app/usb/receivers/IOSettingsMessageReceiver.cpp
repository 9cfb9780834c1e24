/*
 * Writes the unit's port settings into the device settings model. The handler drops messages that
 * are not updates or that echo another request, then opens one transaction that the link flags,
 * the ports and the USB output names all share, and performs it last. Ports are matched to
 * sub-models by number through two name tables, one for inputs and one for outputs. Optional
 * fields are written only when present, so a partial message leaves the other properties as they
 * were.
 */
#include "app/usb/receivers/IOSettingsMessageReceiver.h"

#include "app/usb/receivers/SettingsModels.h"
#include "velmo_core/logmessage/Logger.h"

#include <cmath>

namespace velmo::malvor::usb
{
namespace pb = malvor_protobuf_v2;

// Maps an input port number to its sub-model's name. Numbers outside the table, such as 0 and 3,
// give null, which the caller must test before looking up the node. The names are string literals,
// so the pointer stays valid.
const char* IOSettingsMessageReceiver::inputSettingsName (std::uint32_t id) noexcept
{
    switch (id)
    {
        case 1: return "input1Settings";
        case 2: return "input2Settings";
        case 4: return "return1Settings";
        case 5: return "return2Settings";
        default: return nullptr;
    }
}

// The output counterpart, with its own numbering: 4 is "output1Settings" here but
// "return1Settings" for inputs, so the two tables must not be swapped. Ids 1 and 2 name the paired
// outputs, 4 to 9 the single ones, and 3 gives null.
const char* IOSettingsMessageReceiver::outputSettingsName (std::uint32_t id) noexcept
{
    switch (id)
    {
        case 1: return "output12Settings";
        case 2: return "output34Settings";
        case 4: return "output1Settings";
        case 5: return "output2Settings";
        case 6: return "output3Settings";
        case 7: return "output4Settings";
        case 8: return "send1Settings";
        case 9: return "send2Settings";
        default: return nullptr;
    }
}

int IOSettingsMessageReceiver::handleParsedMessage (const pb::IOSettingsMessage& message)
{
    if (message.action() != MessageAction::UPDATE)
        return handled;

    // Filled by the first update that finds a main model and kept from then on. applyPorts and
    // renameUsbOutputs read these members instead of looking them up themselves.
    if (main == nullptr)
    {
        main = settings::mainModelOr (givenMain);
        deviceSettings = settings::subModel (main, "deviceSettings");
        usbSettings = settings::subModel (deviceSettings, "usbSettings");
        hpSettings = settings::subModel (deviceSettings, "hpSettings");
    }

    // The echo test comes first, so an echo returns before the target is checked. Past this line
    // deviceSettings is not null, which applyPorts relies on when it calls getSubModel without a
    // test.
    if (settings::isEchoOfOtherRequest (message, main.get()) || ! hasTarget (deviceSettings != nullptr, "deviceSettings"))
        return handled;

    mvc::ModelTransaction transaction;
    if (message.has_xlr1_2_linked())
        deviceSettings->set ("output12Linked", message.xlr1_2_linked(), &transaction);
    if (message.has_out3_4_linked())
        deviceSettings->set ("output34Linked", message.out3_4_linked(), &transaction);
    if (message.has_settings())
        applyPorts (message.settings(), transaction);
    transaction.perform();
    return handled;
}

// Adds the changes of each port group to the caller's transaction and does not perform it. A port
// with no matching node is logged and skipped while the rest of the message still applies. For a
// port that is found, the id is written every time and the has_ checks guard the remaining fields.
void IOSettingsMessageReceiver::applyPorts (const pb::PortSettings& ports, mvc::ModelTransaction& transaction)
{
    for (const auto& port : ports.exp_port())
    {
        const auto id = port.exp_port_id();
        // Only ids 1 and 2 have a node here; any other id takes the null path and is logged below.
        auto node = id == 1 || id == 2 ? deviceSettings->getSubModel (id == 1 ? "exp1Settings" : "exp2Settings") : nullptr;
        if (node == nullptr)
        {
            VELMO_LOG_WARN ("IO SETTINGS: NO EXPRESSION PORT " << id << ", SKIPPED");
            continue;
        }
        node->set ("expPortId", static_cast<int> (id), &transaction);
        if (port.has_plugged())
            node->set ("plugged", port.plugged(), &transaction);
        if (port.has_level())
            node->setNormalised ("position", &transaction, port.level());
        if (port.has_calibrating())
            node->set ("recalibrating", port.calibrating(), &transaction);
    }

    for (const auto& port : ports.in_port())
    {
        const auto id = port.input_port_id();
        const auto* name = inputSettingsName (id);
        auto node = name != nullptr ? deviceSettings->getSubModel (name) : nullptr;
        if (node == nullptr)
        {
            VELMO_LOG_WARN ("IO SETTINGS: NO SETTINGS FOR INPUT PORT " << (juce::int64) id << ", SKIPPED");
            continue;
        }
        node->set ("inputPortId", static_cast<juce::int64> (id), &transaction);
        if (port.has_plugged())
            node->set ("plugged", port.plugged(), &transaction);
        if (port.has_level())
            node->setNormalised ("level", &transaction, port.level());
        if (port.has_input_zmode())
            node->setNormalised ("inputZmode", &transaction, port.input_zmode());
        if (port.has_input_type())
            node->setNormalised ("inputType", &transaction, port.input_type());
        if (port.has_ground_lift())
            node->set ("groundLift", static_cast<double> (port.ground_lift()), &transaction);
    }

    for (const auto& port : ports.out_port())
    {
        const auto id = port.output_port_id();
        const auto* name = outputSettingsName (id);
        auto node = name != nullptr ? deviceSettings->getSubModel (name) : nullptr;
        if (node == nullptr)
        {
            VELMO_LOG_WARN ("IO SETTINGS: NO SETTINGS FOR OUTPUT PORT " << (juce::int64) id << ", SKIPPED");
            continue;
        }
        node->set ("outputPortId", static_cast<juce::int64> (id), &transaction);
        if (port.has_plugged())
            node->set ("plugged", port.plugged(), &transaction);
        if (port.has_level())
            node->setNormalised ("level", &transaction, port.level());
        if (port.has_ground_lift())
            node->set ("groundLift", static_cast<double> (port.ground_lift()), &transaction);
        if (port.has_mute())
            node->set ("mute", port.mute(), &transaction);
    }

    // Unlike an unknown port, missing headphone settings are passed over without a log line, and
    // the feeds inside go with them. The USB port below is treated the same way.
    if (ports.has_hp_port() && hpSettings != nullptr)
    {
        const auto& hp = ports.hp_port();
        if (hp.has_plugged())
            hpSettings->set ("plugged", hp.plugged(), &transaction);
        if (hp.has_level())
            hpSettings->setNormalised ("level", &transaction, hp.level());
        for (const auto& feed : hp.hp_feed())
        {
            auto element = settings::itemAt (hpSettings.get(), feed.output_port_id());
            if (element == nullptr)
            {
                VELMO_LOG_WARN ("IO SETTINGS: NO HEADPHONE FEED FOR OUTPUT PORT " << (juce::int64) feed.output_port_id() << ", SKIPPED");
                continue;
            }
            element->setNormalised ("level", &transaction, feed.level());
        }
    }

    if (ports.has_usb_port() && usbSettings != nullptr)
    {
        const auto& usbPort = ports.usb_port();
        if (usbPort.has_plugged())
            usbSettings->set ("plugged", usbPort.plugged(), &transaction);
        if (usbPort.has_level())
            usbSettings->setNormalised ("level", &transaction, usbPort.level());
        if (usbPort.has_hp_select())
            usbSettings->setNormalised ("select", &transaction, usbPort.hp_select());
        if (usbPort.has_dry_wet())
        {
            usbSettings->setNormalised ("dryWet", &transaction, usbPort.dry_wet());
            // Shares the transaction with the dryWet write above, so the value and the names that
            // depend on it are performed together.
            renameUsbOutputs (usbPort.dry_wet(), transaction);
        }
    }
}

void IOSettingsMessageReceiver::renameUsbOutputs (float dryWet, mvc::ModelTransaction& transaction)
{
    auto outputs = settings::subModel (settings::subModel (main, "io"), "outputs");
    if (outputs == nullptr)
        return;

    // A value of 1 routes the unit's first USB pair to the outputs the grid calls 3 and 4.
    const bool first = std::trunc (dryWet) == 1.0f;
    // Element 22 takes the name of the pair, and 20 and 21 take its two single outputs.
    const struct
    {
        int element;
        const char* longName;
        const char* shortName;
    } names[] = {
        { 22, first ? "USB Output 1/2" : "USB Output 3/4", first ? "USB 1/2" : "USB 3/4" },
        { 20, first ? "USB Output 1" : "USB Output 3", first ? "USB 1" : "USB 3" },
        { 21, first ? "USB Output 2" : "USB Output 4", first ? "USB 2" : "USB 4" },
    };
    // An element that is not found is skipped, and the others are still renamed.
    for (const auto& entry : names)
        if (auto element = settings::itemAt (outputs.get(), entry.element))
        {
            element->set ("longName", juce::String (entry.longName), &transaction);
            element->set ("shortName", juce::String (entry.shortName), &transaction);
        }
}
} // namespace velmo::malvor::usb
