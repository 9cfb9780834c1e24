#include "app/usb/receivers/GlobalTempoMessageReceiver.h"

#include "app/program/ProgramNodes.h"
#include "app/usb/receivers/SettingsModels.h"

namespace velmo::malvor::usb
{
namespace
{
juce::var valueOf (const ::ParamValue& value)
{
    switch (value.value_case())
    {
        case ::ParamValue::kIntValue: return value.int_value();
        case ::ParamValue::kFloatValue: return static_cast<double> (value.float_value());
        case ::ParamValue::kStringValue: return juce::String::fromUTF8 (value.string_value().data(), (int) value.string_value().size());
        default: return {};
    }
}
} // namespace

int GlobalTempoMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::GlobalTempoMessage& message)
{
    if (message.action() != MessageAction::UPDATE)
        return handled;

    if (! modelsFetched)
    {
        modelsFetched = true;
        tempo = settings::subModel (settings::mainModelOr (givenMain), "tempo");
    }

    // Only the unit's own changes: a message with an id answers one of the application's.
    if (message.has_request_id() || ! hasTarget (tempo != nullptr, "tempo"))
        return handled;

    if (message.has_metronome_status())
    {
        const auto& status = message.metronome_status();
        mvc::ModelTransaction transaction;
        tempo->set ("enabled", status.is_enabled() != 0, &transaction);
        tempo->set ("prerollEnabled", status.preroll_enabled() != 0, &transaction);
        tempo->set ("currentBeat", static_cast<juce::int64> (status.current_beat()), &transaction);
        tempo->set ("currentBar", static_cast<juce::int64> (status.current_bar()), &transaction);
        tempo->set ("currentTick", static_cast<juce::int64> (status.current_tick()), &transaction);
        tempo->set ("countInBeatsRemaining", status.count_in_beats_remaining(), &transaction);
        tempo->set ("countInBarsRemaining", status.count_in_bars_remaining(), &transaction);
        transaction.perform();
    }

    if (settings::itemCount (tempo.get()) == 0)
        return handled;

    for (const auto& param : message.params())
    {
        auto* value = dynamic_cast<program::ParameterValue*> (settings::itemAt (tempo.get(), param.index()).get());
        if (value == nullptr || param.param_values_size() == 0)
            continue;
        value->setNormalisedValue (valueOf (param.param_values (0)));
    }
    return handled;
}
} // namespace velmo::malvor::usb
