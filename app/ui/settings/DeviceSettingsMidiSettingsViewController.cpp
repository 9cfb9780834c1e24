/*
 * Sends the page's MIDI choices to the unit and fills in a tooltip. The two kinds of control work
 * differently: for a combo box the handler reads the new choice from the model, while for a switch
 * it sends the opposite of the value passed with the press. Neither handler writes a setting, so
 * the model changes through the controls or the unit. The settings node is held weakly and locked
 * again at each use, so every handler must cope with null.
 */
#include "app/ui/settings/DeviceSettingsMidiSettingsViewController.h"

#include "app/state/MainStateController.h"
#include "app/ui/settings/SettingsUnitLink.h"
#include "velmo_core/utils/TextUtilities.h"
#include "velmo_layout/MultiTextLabel.h"

namespace velmo::malvor::common
{
namespace
{
// Reads a number from the model, with 0 standing for a missing node as well as a missing property,
// so callers cannot tell these from a stored 0.
int intSetting (const std::shared_ptr<velmo::mvc::ModelNode>& node, const char* property)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return value.isVoid() ? 0 : static_cast<int> (value);
}

// Markup for parseHtmlText: the b tags become the bold runs of the tooltip, and the line breaks
// are written into the text by hand.
const char* const ignoreDuplicatePCText = "<p><b>ON:</b> Prevents Presets from being reloaded if the \n"
                                          "same MIDI Program Change (PC) message is \n"
                                          "received repeatedly. Related messages such as \n"
                                          "CC#0 and CC#32 will also be ignored.\n"
                                          "\n"
                                          "<b>OFF:</b> Presets will be reloaded each time the \n"
                                          "corresponding MIDI Program Change (PC) \n"
                                          "message is received.</p>";
} // namespace

void DeviceSettingsMidiSettingsViewController::registerActions()
{
    BaseMalvorViewController::registerActions();

    // The combo boxes' controls have written the choice when their change runs the action.
    registerAction ("updateMidiChannel", [this] (const ActionArguments&) {
        // The node is fetched when the action runs, not when it is registered, since it may have
        // gone in between. The number is then copied into the inner lambda, which needs no node.
        const auto channel = intSetting (getDeviceSettingsNode(), "midiChannel");
        sendGeneralSettings ("the MIDI channel", [channel] (const GeneralSettingsMessageSender& sender) { return sender.updateMidiChannel (channel); });
    });
    registerAction ("updateMidiClockOut", [this] (const ActionArguments&) {
        const auto settings = getDeviceSettingsNode();
        // The clock out setting lives one level down, in the "midiDynamicSettings" sub-model.
        // Without the parent node a null is passed on, and intSetting turns it into 0.
        const auto clockOut = intSetting (settings != nullptr ? settings->getSubModel ("midiDynamicSettings") : nullptr, "midiClockOut");
        sendGeneralSettings ("the MIDI clock out", [clockOut] (const GeneralSettingsMessageSender& sender) { return sender.updateMidiClockOut (clockOut); });
    });

    // A switch shows the unit's setting and passes it with the release: the user asks for the other.
    const struct
    {
        const char* action;
        const char* what;
        // Holding the sender's method as a pointer lets one handler serve all four switches; a new
        // switch needs a method that takes one bool and returns bool.
        bool (GeneralSettingsMessageSender::*send) (bool) const;
    } switches[] { { "updateMidiThru", "the MIDI thru", &GeneralSettingsMessageSender::updateMidiThru },
                   { "updateMidiOverUSB", "the MIDI over USB", &GeneralSettingsMessageSender::updateMidiOverUSB },
                   { "updateIgnoreDuplicatePC", "the duplicate program change setting", &GeneralSettingsMessageSender::ignoreDuplicatePC },
                   { "updateMidiClockIn", "the MIDI clock in", &GeneralSettingsMessageSender::updateMidiClockIn } };
    // The table is local and gone once this method returns, so each handler copies its text and
    // method pointer instead of keeping a reference to the row.
    for (const auto& s : switches)
        registerAction (s.action, [what = juce::String (s.what), send = s.send] (const ActionArguments& arguments) {
            // A switch showing off passes false, so true is requested; one showing on requests
            // false.
            const bool requested = ! static_cast<bool> (arguments.value);
            sendGeneralSettings (what, [send, requested] (const GeneralSettingsMessageSender& sender) { return (sender.*send) (requested); });
        });

    // The help window at the reserved CC list: the section is chosen before the window is made.
    registerAction ("showMidiHelp", [this] (const ActionArguments&) {
        // Without a help node no section is chosen, but the window is still requested.
        if (const auto help = getCurrentMainModelNode ("help"))
            help->set<juce::String> ("selectedHelpSection", "globalmidiReserved");
        getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().withDefinition ("helpViewController.xml").withName ("helpViewController").asModal());
    });
}

void DeviceSettingsMidiSettingsViewController::viewDidLoad()
{
    // The base goes first, since the tooltip label is then looked up in the loaded view.
    BaseMalvorViewController::viewDidLoad();
    setupIgnoreDuplicatePCTooltip();
}

void DeviceSettingsMidiSettingsViewController::setupIgnoreDuplicatePCTooltip()
{
    auto tooltip = findInView<velmo::layout::MultiTextLabel> ("ignoreDuplicatePCInfoTooltip");
    if (tooltip == nullptr)
        return;
    // Each parsed run keeps its bold, italic and bullet flags, and runs without text are dropped
    // so that they make no empty items.
    std::vector<velmo::layout::MultiTextLabel::TextItem> items;
    for (const auto& run : velmo::parseHtmlText (ignoreDuplicatePCText))
        if (run.text.isNotEmpty())
            items.emplace_back (run.text, run.bold, run.italic, run.bullet);
    tooltip->setTextItems (items);
}
} // namespace velmo::malvor::common
