#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::mvc
{
class ViewController;
}

namespace velmo::malvor::modelRepo
{
class Model;
}

namespace velmo::malvor::common
{
/** The overlay over a capture step's model chooser that names the model, or the capture's
    active stored preset while the pointer is over it: a category word in "N80" and the name
    in "cab", with the preset icon shown only for a preset. The steps differ in the names of
    the four components, the category word and whether the overlay's background follows the
    pointer ("N25" over it, else "N20"). */
struct CapturePresetOverlay
{
    static constexpr const char* noPresetText = "Virtual Device Presets";
    /** The category label's font height when its style has none. */
    static constexpr float defaultFontHeight = 21.0f;

    const char* overlay;
    const char* categoryLabel;
    const char* icon;
    const char* presetLabel;
    juce::String categoryWord;
    bool tintsBackground;

    /** Brings the step's overlay up to date for the model, hovered or not; the step's
        components that are missing are skipped. */
    void update (velmo::mvc::ViewController& step, const modelRepo::Model& model, bool hovered) const;
    /** The text of the preset label: the active preset's name while hovered and one is set,
        the no-preset text while hovered without one, else the model's name. */
    static juce::String presetText (const juce::String& activePreset, const juce::String& modelName, bool hovered);
};
} // namespace velmo::malvor::common
