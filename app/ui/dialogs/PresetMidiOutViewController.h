#pragma once

#include "app/ui/shell/MalvorDialogViewController.h"
#include "app/usb/senders/MIDISettingsMessageSender.h"
#include "velmo_layout/List.h"

#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

namespace velmo::layout
{
class ComboBox;
}
namespace velmo::malvor::common::layout
{
class PresetMidiOutListCell;
}
namespace velmo::malvor::program
{
class Program;
}

namespace velmo::malvor::common
{
/** The "Preset MIDI Out Settings" dialog: a drawing of the unit with one toggle button per
    section (the screen for the messages sent on preset load, the footswitches, the two
    expression pedals) and a summary under each, two page buttons on the smaller unit, and the
    chosen section's 12 message rows (type, channel, three parameters).

    It never writes the program: an edit sends the section's 12 messages to the unit, and the
    dialog model ("presetMidiOut" of the main model) follows the program's "midiMessages" as
    the unit reports them back. Message i of the program belongs to section (i / 12) - 1, row
    i % 12, whatever its "source" says. Message thread. */
class PresetMidiOutViewController : public MalvorDialogViewController,
                                    public velmo::layout::NavigationList::DataSource,
                                    public velmo::layout::NavigationList::StateSource
{
public:
    static constexpr const char* defaultChildType = "presetMidiOutViewController";

    /** A section id: -1 on preset load, 0 to 7 footswitches A to H, 8 and 9 the pedals. */
    using MidiSection = int;
    static constexpr MidiSection noSection = -2;
    static constexpr MidiSection onPresetLoad = -1;
    static constexpr MidiSection firstPedal = 8;
    static constexpr int numSections = 11;
    static constexpr int rowsPerSection = 12;
    static constexpr int cellWidth = 500;
    static constexpr int cellHeight = 69;

    /** One edit: the section, the row, the field (0 type, 1 channel, 2 to 4 the parameters)
        and the new value. */
    struct MessageChange
    {
        MidiSection section = noSection;
        int row = 0;
        int field = 0;
        int value = 0;
    };

    PresetMidiOutViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile);
    PresetMidiOutViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~PresetMidiOutViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void connectToModel() override;

    size_t getNumSections (velmo::layout::NavigationList&) override { return 1; }
    size_t getNumRows (velmo::layout::NavigationList&, size_t) override { return rowsPerSection; }
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList&, const velmo::IndexPath& path) override;

    //==============================================================================
    /** "On Preset load", "Footswitch A" … "Footswitch H", "Expression Pedal 1" and "2". */
    static const std::unordered_map<int, juce::String>& getSectionNames();
    /** The dialog model's list of each section: "onPresetLoad", "footswitchA" … "expPedal2". */
    static const std::unordered_map<int, juce::String>& getSectionListNames();
    /** The section buttons in the order of the sections -1 to 9. */
    static const std::array<const char*, numSections>& getDeviceButtonIds();
    static const std::array<const char*, 8>& getFootswitchButtonIds();
    /** The section of program message i; noSection past the 132 messages of the dialog. */
    static MidiSection sectionOfMessage (int index) noexcept;

    /** Observes the fields of the program's messages; once until disconnected. */
    void connectToPresetModel();
    void disconnectFromPresetModel();
    bool isConnectedToPreset() const noexcept { return connectedToPreset; }

    void loadMidiMappings (MidiSection section);
    void loadAllMidiMappings();
    /** The dialog model's element that mirrors program message `index` of the section. */
    std::shared_ptr<velmo::mvc::ModelNode> getListElement (MidiSection section, int index) const;
    std::vector<MidiMessageData> buildSectionMessages (const MessageChange& change) const;
    /** Sends the section's 12 messages with source = section + 1; false when not queued. */
    bool sendSectionMessages (MidiSection section, const std::vector<MidiMessageData>& messages) const;
    void clearSection (MidiSection section);
    bool sectionHasMessages (MidiSection section) const;

    //==============================================================================
    void selectSectionForButton (const juce::String& buttonId);
    void moveIndicator (int y);
    void applySelectedSection();
    void showSection (MidiSection section);
    void showInformation (bool shown);
    void updateSectionHeader (MidiSection section);
    void updateSectionLabel (MidiSection section);
    void updatePages();
    void updateClearAllButton();
    void updateTrashButton();
    void setupDeviceInformation();
    void setupTooltip();

    //==============================================================================
    velmo::layout::NavigationList* getMessagesList() const;
    layout::PresetMidiOutListCell* getRow (int row) const;
    void setupMessagesList();
    void setupComboBoxes (layout::PresetMidiOutListCell& cell);
    static void fillTypeComboBox (velmo::layout::ComboBox& box);
    static void fillChannelComboBox (velmo::layout::ComboBox& box);
    static void fillParamComboBox (velmo::layout::ComboBox& box);
    void setTypeChoices (MidiSection section);
    void setVisibleRows (MidiSection section);
    void updateRows (MidiSection section);
    static void setValueColumnsVisible (layout::PresetMidiOutListCell& cell, bool visible);
    static void configureParameterColumns (MidiSection section, layout::PresetMidiOutListCell& cell, int typeId);
    /** The value of a channel or parameter list: its selected item's, else its typed text's
        number kept to the range. */
    static int getComboBoxValue (const velmo::layout::ComboBox& box, int minimum, int maximum);
    void showDeleteConfirmationModal (std::function<void (velmo::mvc::ViewController&)> onConfirm, const juce::String& message);

    /** The list item of a value of the field (0 type, 1 channel, 2 to 4 parameters), and back. */
    static int itemOfValue (int field, int value) noexcept;
    static int valueOfParamItem (int item) noexcept;
    /** The text under a section's button for the messages of its list. */
    static juce::String summaryOf (const std::vector<std::pair<int, int>>& typesAndChannels);

    MidiSection getSelectedSection() const;
    const std::shared_ptr<velmo::mvc::ModelNode>& getGridModel() const noexcept { return gridModel; }
    const std::shared_ptr<velmo::mvc::ModelNode>& getPresetMidiOutModel() const noexcept { return presetMidiOutModel; }

private:
    struct EditedRow
    {
        layout::PresetMidiOutListCell* cell = nullptr;
        velmo::layout::ComboBox* list = nullptr;
        int row = -1;
        MidiSection section = noSection;
    };

    void fetchModels();
    velmo::layout::NavigationList* getMessagesListIfLoaded() const;
    std::shared_ptr<program::Program> getProgram() const;
    velmo::mvc::ModelNode* getMainModel() const;
    std::shared_ptr<velmo::mvc::ModelNode> getScenes() const;
    int getNumFootswitches() const;
    bool pagesVisible() const;
    void mirrorMessageField (int index, const char* field);
    void elementTypeChanged (MidiSection section, int row);
    void elementFieldChanged (MidiSection section, int row, int field);
    EditedRow getEditedRow (juce::Component* source) const;
    void editRow (juce::Component* source, int field);
    void forEachRow (const std::function<void (layout::PresetMidiOutListCell&)>& callback) const;
    void switchPage (juce::Component* source);

    std::shared_ptr<velmo::mvc::ModelNode> gridModel;
    std::shared_ptr<velmo::mvc::ModelNode> presetMidiOutModel;
    bool connectedToPreset = false;
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> observedMessages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetMidiOutViewController)
};
} // namespace velmo::malvor::common
