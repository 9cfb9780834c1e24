#pragma once

#include "app/ui/settings/SettingsUnitLink.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"

#include <functional>
#include <memory>
#include <optional>

namespace velmo::malvor::common
{
/** The switch of that name in the page's loaded view; null when the view is not loaded or
    has none (the lookup reports a missing one). */
std::shared_ptr<velmo::layout::Switch> switchIn (const velmo::mvc::ViewController& page, const juce::String& name);
/** The text label of that name in the page's loaded view, as switchIn finds a switch. */
std::shared_ptr<velmo::layout::TextLabel> labelIn (const velmo::mvc::ViewController& page, const juce::String& name);

/** The bool setting of the node; false when the node or the property is missing. */
bool readSetting (const std::shared_ptr<velmo::mvc::ModelNode>& settings, const juce::String& property);

/** An on/off page's toggle: the switch never changes by itself, so the state it shows is
    the unit's last report and the user asks for the other one, which goes to the unit through
    the operation. Nothing is sent without the switch or without a unit. Answers the state
    the switch showed (empty when nothing was sent). */
std::optional<bool> sendToggledSwitch (const velmo::layout::Switch* shown, const juce::String& what,
                                       const std::function<bool (const GeneralSettingsMessageSender&, bool requested)>& send);
} // namespace velmo::malvor::common
