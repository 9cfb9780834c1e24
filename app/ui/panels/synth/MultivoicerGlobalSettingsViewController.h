#pragma once

#include "app/ui/panels/synth/MonosynthBaseViewController.h"

#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmo::malvor::common
{
/** The multivoicer's global settings: key and scale with QUANTIZE (and its pedal assignment),
    the voicing menu in six groups, and the tone, tuning, width, unison and output sliders with
    the side-chain source. Without a scale key and voicing are disabled; while the voices follow
    MIDI key, scale and voicing are masked. Message thread. */
class MultivoicerGlobalSettingsViewController : public MonosynthBaseViewController
{
public:
    static constexpr const char* defaultChildType = "multivoicerGlobalSettingsViewController";
    static constexpr unsigned long keyParameter = 1;
    static constexpr unsigned long scaleParameter = 2;
    static constexpr unsigned long quantizeParameter = 4;
    static constexpr unsigned long voicingParameter = 49;
    static constexpr unsigned long midiChannelParameter = 50;
    static constexpr unsigned long sidechainParameter = 51;
    static constexpr int markerXAssigning = 115;
    static constexpr int markerX = 136;
    /** The separator of a voicing step's group and item: U+00A4. */
    static constexpr const char* voicingSeparator = "\xc2\xa4";

    /** One entry of the voicing menu as built: a submenu (its title and items) or the last
        plain item. */
    struct VoicingEntry
    {
        juce::String title;
        juce::String style;
        int itemId = 0;
        std::vector<std::pair<int, juce::String>> items;
        std::vector<juce::String> itemStyles;
    };

    MultivoicerGlobalSettingsViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                             const juce::Identifier& identifier, const juce::String& viewFile);
    MultivoicerGlobalSettingsViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                             const juce::Identifier& identifier, const juce::String& viewFile,
                                             std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~MultivoicerGlobalSettingsViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    std::unordered_map<int, juce::String> getSceneModeIcons() override;

    /** The voicing menu the step names give: the six groups that the names fill (a short list
        fills fewer, or fewer items), then the last step as a plain item. */
    std::vector<VoicingEntry> getVoicingEntries (const juce::StringArray& steps) const;
    void buildVoicingMenu();
    void updateQuantizeButton();
    void updateMidiMasks();
    void updateKeyAndVoicingEnabled();
    void updateQuantizeExpressionMarker();
    void updateQuantizeSceneMode();

    const std::array<int, 6> voicingGroupSizes { 4, 3, 5, 3, 2, 9 };
    const std::vector<std::pair<juce::String, unsigned long>> comboBoxParameters { { "keyComboBox", keyParameter },
                                                                                   { "scaleComboBox", scaleParameter },
                                                                                   { "voicingComboBox", voicingParameter } };

private:
    bool isAssigningExpressions() const;
    void addControls();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultivoicerGlobalSettingsViewController)
};
} // namespace velmo::malvor::common
