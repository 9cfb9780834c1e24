#pragma once

#include "app/ui/shell/MalvorDialogViewController.h"
#include "velmo_layout/List.h"

namespace velmo::malvor::common
{
/** The preset MIDI out editor, made by type only: the grid and "presetMidiOut" models and
    the list of the preset's MIDI messages. It connects to the loaded preset's models once.
    Message thread. */
class PresetMidiOutViewController : public MalvorDialogViewController,
                                    public velmo::layout::NavigationList::DataSource,
                                    public velmo::layout::NavigationList::StateSource
{
public:
    static constexpr const char* defaultChildType = "presetMidiOutViewController";

    PresetMidiOutViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile);
    PresetMidiOutViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~PresetMidiOutViewController() override;

    void viewDidLoad() override;
    void connectToModel() override;
    /** Observes the loaded preset's "presetMidiOut" list; does nothing after its first run. */
    void connectToPresetModel();

    bool isPresetModelConnected() const noexcept { return presetModelConnected; }
    /** How often the editor heard the preset's MIDI messages change. */
    int getPresetChangeCount() const noexcept { return presetChangeCount; }
    const std::shared_ptr<velmo::mvc::ModelNode>& getGridModel() const noexcept { return gridModel; }
    const std::shared_ptr<velmo::mvc::ModelNode>& getPresetMidiOutModel() const noexcept { return presetMidiOutModel; }

private:
    void fetchModels();

    std::shared_ptr<velmo::mvc::ModelNode> gridModel;
    std::shared_ptr<velmo::mvc::ModelNode> presetMidiOutModel;
    bool presetModelConnected = false;
    int presetChangeCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetMidiOutViewController)
};
} // namespace velmo::malvor::common
