#pragma once

#include "app/ui/shell/MalvorDialogViewController.h"

#include <functional>
#include <unordered_map>

namespace velmo::malvor::modelRepo
{
class Model;
class Parameter;
}
namespace velmo::malvor::program
{
class Program;
class Parameter;
class ParameterValue;
}
namespace velmo::mvc
{
class ListModelNode;
}

namespace velmo::malvor::common
{
/** The tempo dialog ("tempoWindow.xml", with the scene selector in "sceneLabelsContainer"):
    the tempo typed, stepped or tapped, global or per-preset settings, the tempo LED, the
    metronome with its sound, time signature, subdivisions, routing, volume, pan and step
    pattern, the scene modes of the preset's tempo parameters and the unit's MIDI-clock and
    count-in states. Each of the 23 tempo parameters has one updater that shows its current
    value (global, or the selected scene's in the edited preset); every edit stores the value
    and sends it as a global-tempo parameter. Without the tempo block of the repository, its
    tempo items or the preset's tempo program, nothing is sent and the widgets stay as they
    are. Message thread. */
class TempoViewController : public MalvorDialogViewController
{
public:
    static constexpr const char* defaultChildType = "tempoViewController";
    static constexpr const char* defaultChildDefinition = "tempoViewController.xml";
    static constexpr int tempoRepositoryModelId = 25000;
    static constexpr unsigned long numTempoParameters = 23;

    /** The parameter identifiers (the list item, repository parameter, preset parameter,
        layout tag and sent index of each). */
    enum ParameterID : unsigned long
    {
        tempo = 0,
        tempoType = 1,
        led = 2,
        volume = 3,
        start = 4,
        pan = 5,
        time = 6,
        rhythm = 7,
        sound = 8,
        routing = 9,
        step1 = 10,
        step13 = 22
    };

    using ParameterUpdater = std::function<void (const std::shared_ptr<program::ParameterValue>& value)>;

    TempoViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                         const juce::String& viewFile);
    TempoViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                         const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~TempoViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void connectToModel() override;
    void disconnectFromModel() override;

    /** The node holding the parameter's current value: the global item for the tempo type or
        in global mode, else the selected scene's value of the preset's tempo program; null
        when there is none. */
    std::shared_ptr<program::ParameterValue> getParameterValue (unsigned long id) const;
    /** The global item's "value" as int; 0 when missing. */
    int getGlobalParameterValue (unsigned long id) const;
    void setTempoValue (const juce::var& bpm);
    void setTempoType (int type);
    void updateParameter (unsigned long id);
    void updateAllParameters();
    void connectToPresetModels();
    void disconnectFromPresetModels();

    void updateTempoControlsEnabled();
    void updatePrerollState();
    void updateMidiClockState();
    void updateExternalTempo();
    void updateMetronomeSwitch();
    void updateTempoInfoLabel();
    void updateSceneLabelsVisibility();
    void updateSceneModeIcons();
    bool isParameterSceneModeShown (unsigned long id) const;
    void showParameterSceneModeMenu (juce::Component& component, unsigned long id);
    void setParameterSceneMode (unsigned long id, bool assigned);
    /** The scene-mode menu's one item for the parameter. */
    juce::String sceneModeMenuText (unsigned long id) const;

    /** The subdivisions offered with the time signature of that step (quarter-note meters
        below step 12, eighth-note meters from it on). */
    static juce::StringArray subdivisionsFor (int timeSignatureStep);
    /** The component that shows the scene mode of that parameter; empty for the others. */
    static juce::String sceneModeIconName (unsigned long id);

    const std::shared_ptr<velmo::mvc::ModelNode>& getGridModel() const noexcept { return gridModel; }
    const std::shared_ptr<velmo::mvc::ListModelNode>& getTempoModel() const noexcept { return tempoModel; }
    const std::shared_ptr<modelRepo::Model>& getTempoRepositoryModel() const noexcept { return tempoRepositoryModel; }
    const std::unordered_map<unsigned long, ParameterUpdater>& getParameterUpdaters() const noexcept { return parameterUpdaters; }
    const juce::NormalisableRange<float>& getTempoRange() const noexcept { return tempoRange; }
    const std::shared_ptr<program::Program>& getProgram() const noexcept { return program; }

private:
    void fetchModels();
    void initializeParameterUpdaters();
    std::shared_ptr<program::Parameter> presetParameter (unsigned long id) const;
    std::shared_ptr<modelRepo::Parameter> repositoryParameter (unsigned long id) const;
    /** Stores the value in the resolved node and sends the normalised value; nothing without
        the node or its repository parameter. */
    void storeAndSend (unsigned long id, const juce::var& value, const modelRepo::Parameter* normaliser);
    void send (unsigned long id, float value) const;
    void setupComboBoxes();
    void fillComboBox (const juce::String& name, const juce::StringArray& items, bool timeSignatures);
    void setupSlider (const juce::String& name, unsigned long id);
    void showValueOutOfRangeToast (const modelRepo::Parameter& parameter);
    void updateComboBox (const juce::String& name, const std::shared_ptr<program::ParameterValue>& value);
    void updateTimeSignature (const std::shared_ptr<program::ParameterValue>& value);
    void updateSlider (const juce::String& slider, const juce::String& editor, const std::shared_ptr<program::ParameterValue>& value);
    void updateSteps (unsigned long id);
    void updateCurrentBeat();
    void setComboBoxParameter (juce::Component* source);
    void setSliderParameter (juce::Component* source);
    void setParameterValueFromText (juce::Component* source, const juce::var& text);
    void setStepState();
    int stepOf (const std::shared_ptr<program::ParameterValue>& value) const;

    std::shared_ptr<velmo::mvc::ModelNode> gridModel;
    std::shared_ptr<velmo::mvc::ListModelNode> tempoModel;
    std::shared_ptr<modelRepo::Model> tempoRepositoryModel;
    std::shared_ptr<program::Program> program;
    std::unordered_map<unsigned long, ParameterUpdater> parameterUpdaters;
    juce::NormalisableRange<float> tempoRange { 0.0f, 1.0f, 0.0f, 1.0f };
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> presetObserved;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempoViewController)
};
} // namespace velmo::malvor::common
