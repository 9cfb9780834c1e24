#pragma once

#include <juce_core/juce_core.h>

namespace velmo::mvc
{
class ViewController;
}

namespace velmo::malvor::common
{
/** Writes the eight scene buttons "sceneButtonA" to "sceneButtonH" of the controller's view
    from the main model's "scenes" and the loaded program's scene labels: the button whose tag
    is the selected scene is on, each shows its scene's name (its letter when the unit names
    no scene there), tooltip, icon and text placement. The grid's bar and the gig view share
    it. Message thread. */
void updateSceneButtons (velmo::mvc::ViewController& controller, int selectedScene);

/** "Scene " + name [+ " " + icon] + ": " + the label, or "Undefined" for an empty label. */
juce::String sceneButtonTooltip (const juce::String& name, const juce::String& icon, const juce::String& label);
} // namespace velmo::malvor::common
