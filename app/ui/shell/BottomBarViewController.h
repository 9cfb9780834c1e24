#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

#include <array>
#include <memory>
#include <optional>

namespace velmo::mvc
{
class ListModelNode;
class ModelNode;
} // namespace velmo::mvc

namespace velmo::layout
{
class LiveTuner;
class TextLabel;
} // namespace velmo::layout

namespace velmo::malvor::program
{
class Program;
}

namespace velmo::malvor::common
{
/** The 32 px strip at the foot of the main view: the live tuner or the TUNER button, the
    tempo controls with tap tempo, MIDI, GIG VIEW and the CPU load, the global EQ and
    input-gate indicators, the version, the maker's credit and the window-size menu. It
    mirrors the current unit's models into these widgets and turns their events into
    state-controller calls and messages to the unit. Message thread. */
class BottomBarViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "bottomBarViewController";
    static constexpr const char* defaultChildDefinition = "bottomBarViewController.xml";
    static constexpr const char* cpuWarningName = "globalFXCPUWarning";
    static constexpr const char* tunerTooltip = "Open Tuner Window (CMD + Click to toggle Live Tuner)";
    /** From this rounded load on, the CPU button warns. */
    static constexpr int cpuWarningLoad = 90;

    static constexpr int numNotes = 108;
    /** The frequency of every note number (69 is A4). */
    using NoteFrequencies = std::array<float, numNotes>;

    /** What the live tuner shows for one measured frequency. */
    struct TunerReading
    {
        int note = -1; // none
        float cents = 0.0f;
        bool inTune = false;
        float position = 0.0f;

        bool hasNote() const noexcept { return note >= 0; }
    };

    BottomBarViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                             const juce::String& viewFile);
    BottomBarViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                             const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~BottomBarViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;

    //==============================================================================
    // Tempo.
    /** Writes the tempo to the selected scene (tempo type 0, rounded) or to the global tempo
        (type 1), then sends it to the unit as the global tempo's parameter 0. */
    void setTempo (double bpm);
    void updateTempoDisplay();
    void updateTempoControlsEnabled();
    /** The check mark while the editor is being edited, the arrows otherwise. */
    void setTempoEditing (bool editing);
    void updateTempoButton();
    const juce::NormalisableRange<float>& getTempoRange() const noexcept { return tempoRange; }
    /** The typed value kept to the tempo range the way a normalisable range keeps a legal value. */
    float snapToTempoRange (float value) const;

    //==============================================================================
    // Live tuner.
    void updateLiveTunerVisibility();
    void updateNoteFrequencies();
    void updateLiveTuner();
    void updateTunerButton();
    const NoteFrequencies& getNoteFrequencies() const noexcept { return noteFrequencies; }

    /** Every note's frequency in single precision, A4 at 440 Hz plus the offset. */
    static void fillNoteFrequencies (NoteFrequencies& table, float frequencyOffset);
    /** The note whose band (midpoint to midpoint with its neighbours; notes 1 to 106) holds
        the frequency, with its deviation in cents and the marker position. */
    static TunerReading readTuning (const NoteFrequencies& table, float frequency);
    /** The reading on the live tuner's meter and note label (either may be missing): the
        marker and the label only while there is a note. */
    static void showTuning (const TunerReading& reading, velmo::layout::LiveTuner* tuner, velmo::layout::TextLabel* label);
    /** "C", "Db" ... "B" by the note number, without octave; empty outside the table. */
    static juce::String getNoteName (int note);

    //==============================================================================
    // CPU load.
    void updateCpuLoad();
    void updateCpuLoadButtonState();
    /** The warning that the unit switched a global module off for want of processing power. */
    void showCpuLoadModal (const juce::String& moduleName);
    /** "CPU " and the load rounded to the nearest integer (halves away from zero), "%". */
    static juce::String cpuLoadText (double load);

    //==============================================================================
    // Global indicators.
    void updateGlobalEQIndicator();
    void updateGlobalGateIndicator();
    /** The "index" of the first chain with an input of its own (fed by no other chain) whose
        input gate control is on; none without a connected preset. */
    std::optional<int> findActiveGateChain() const;

    //==============================================================================
    void updateGigviewButton();
    void updateVersionLabel();
    void fillSizeMenu (juce::PopupMenu& menu) const;
    /** A menu result: item i + 1 applies window size i; 0 (dismissed) changes nothing. */
    void sizeMenuItemChosen (int result) const;
    void showSizeMenu (juce::Component* clicked);

    void connectToPresetModels();
    void disconnectPresetModels();
    bool isConnectedToPresetModels() const noexcept { return presetProgram != nullptr; }

    /** The maker's credit on the bar (a build setting). */
    static juce::String getCreditText();
    /** The build's release stage (a build setting): 1 dev, 2 alpha, 3 beta, 4 release candidate,
        anything else a general release. */
    static int getReleaseStage();

private:
    template <typename T>
    std::shared_ptr<T> find (const char* name) const;
    void setVisible (const char* name, bool visible) const;
    /** The button's toggle state, set without notification. */
    void showToggled (const char* name, bool toggled) const;
    std::shared_ptr<velmo::mvc::ModelNode> mainSubModel (const char* name) const;
    velmo::mvc::ModelNode* mainModel() const;
    void observe (const std::shared_ptr<velmo::mvc::ModelNode>& node, const juce::StringArray& names, std::function<void()> callback);
    std::shared_ptr<velmo::mvc::ModelNode> tempoItem (int index) const;
    int tempoType() const;
    std::shared_ptr<velmo::mvc::ModelNode> sceneTempoValue() const;
    void takeModels();
    void presetLoadedChanged();
    void tunerButtonAction();
    void setCpuLoadSelectedFromButton();
    void globalEQAction();
    void globalGateAction();
    void setTempoFromText (const juce::var& value);
    void resetHoverDevice();
    void showAboutModal();

    std::shared_ptr<velmo::mvc::ModelNode> gridModel;
    std::shared_ptr<velmo::mvc::ModelNode> tunerModel;
    std::shared_ptr<velmo::mvc::ListModelNode> tempoModel;
    NoteFrequencies noteFrequencies {};
    juce::NormalisableRange<float> tempoRange { 0.0f, 1.0f, 0.0f, 1.0f };
    std::shared_ptr<program::Program> presetProgram;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomBarViewController)
};
} // namespace velmo::malvor::common
