/*
 * Shows and edits the MIDI messages of a preset, one section at a time: preset load, a footswitch
 * or a pedal. Values flow from the program's messages into list elements in the model, and
 * observers on those elements set the combo boxes. An edit goes another way: the section's rows
 * are read, the changed value is put in, and the whole section is sent to the unit. The messages
 * form one flat list with rowsPerSection entries per section. Their observers belong to one preset
 * and are dropped when it unloads.
 */
#include "app/ui/dialogs/PresetMidiOutViewController.h"

#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/IGigViewModeStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/dialogs/DialogModels.h"
#include "app/ui/layout/PresetMidiOutBrowser.h"
#include "app/ui/layout/PresetMidiOutListCell.h"
#include "app/ui/settings/MissingWindowLayout.h"
#include "app/usb/UsbController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/TextUtilities.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/Images.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

namespace velmo::malvor::common
{
namespace
{
    using Cell = layout::PresetMidiOutListCell;

    // Four parallel tables indexed by field number: 0 is the type, 1 the channel and 2 to 4 the
    // parameters. Message and element property names differ just in the case of the first letter,
    // which mirrorMessageField relies on.
    const char* const messageFields[] { "type", "channel", "param1", "param2", "param3" };
    const char* const elementFields[] { "Type", "Channel", "Param1", "Param2", "Param3" };
    const char* const listIds[] { "midiTypeComboBox", "midiChannelComboBox", "midiParam1ComboBox", "midiParam2ComboBox", "midiParam3ComboBox" };
    const char* const labelIds[] { "midiTypeLabel", "midiChannelLabel", "midiParam1Label", "midiParam2Label", "midiParam3Label" };

    // A combo box uses id 0 for "nothing selected", so the values 0 and -1 need other ids:
    // parameter -1 is item -2 and parameter 0 is item -1. zeroItem and noneItem share a number but
    // belong to different boxes, the parameter boxes and the type box.
    constexpr int offItem = -2;
    constexpr int zeroItem = -1;
    constexpr int noneItem = -1;

    // The numbers are the type box's ids: 1 CC Absolute, 2 CC Toggle and 11 CC Relative. PC, which
    // is 3, is left out because its parameters may be off.
    bool isCCType (int type) { return type == 1 || type == 2 || type == 11; }
    // Type 0, no message, does not count towards a section's summary.
    bool countsAsMessage (int type) { return type == 1 || type == 2 || type == 3 || type == 11; }

    // The literal is split before "127" because a hex escape takes in every hex digit that follows
    // it, and would swallow the number.
    const juce::String tooltipText
        = "Assign multiple MIDI messages to physical controls in SCENE, STOMP, and HYBRID modes, or send them when the current Preset is loaded.\n"
          "        <br>\n"
          "        <ul>\n"
          "            <li>CC Absolute: Sends values from 0\xe2\x80\x93" "127 via footswitch presses, expression pedal sweeps, or Preset load.</li>\n"
          "            <li>CC Toggle: Toggles between two specified CC values with each footswitch press.</li>\n"
          "            <li>CC Relative: Sends relative CC values by turning unpressed footswitch encoders clockwise and counterclockwise.</li>\n"
          "            <li>PC: Sends Program Change messages via footswitch presses or Preset load.</li>\n"
          "        </ul>";

    velmo::layout::MultiTextLabel::TextItem headerItem (const juce::String& text, juce::Colour colour, float height)
    {
        velmo::layout::MultiTextLabel::TextItem item;
        item.text = text;
        item.colour = colour;
        item.fontHeight = height;
        return item;
    }

    /** Item `index` of a list or array node; null past its end or on another node. */
    std::shared_ptr<velmo::mvc::ModelNode> itemOf (const std::shared_ptr<velmo::mvc::ModelNode>& node, int index)
    {
        auto* items = dynamic_cast<velmo::mvc::CollectionModelNode*> (node.get());
        return items != nullptr && index >= 0 && index < items->getNumItems() ? items->getItemUnchecked (index) : nullptr;
    }

    // Sends no notification, so that showing a value from the model is not taken for an edit and
    // sent to the unit.
    void setItem (velmo::layout::ComboBox* box, int id)
    {
        if (box != nullptr)
            box->setSelectedId (id, juce::dontSendNotification);
    }
} // namespace

PresetMidiOutViewController::PresetMidiOutViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile)
    : MalvorDialogViewController (manager, parent, identifier, viewFile)
{
    fetchModels();
}

PresetMidiOutViewController::PresetMidiOutViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile,
                                                          std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MalvorDialogViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    fetchModels();
}

// The list was given this controller as data and state source by plain pointer, so both are taken
// back before the controller is gone. The quiet lookup is used because a view that never loaded is
// normal here.
PresetMidiOutViewController::~PresetMidiOutViewController()
{
    if (auto* list = getMessagesListIfLoaded())
    {
        list->setDataSource (nullptr);
        list->setStateSource (nullptr);
    }
}

// Run by both constructors, so these two nodes are those found at construction and either may be
// null. getMainModel, in contrast, asks for the current model at every call.
void PresetMidiOutViewController::fetchModels()
{
    auto main = dialogMainModel (*this);
    gridModel = main != nullptr ? main->getSubModel ("grid") : nullptr;
    presetMidiOutModel = main != nullptr ? main->getSubModel ("presetMidiOut") : nullptr;
}

//==============================================================================
const std::unordered_map<int, juce::String>& PresetMidiOutViewController::getSectionNames()
{
    static const std::unordered_map<int, juce::String> names {
        { -1, "On Preset load" }, { 0, "Footswitch A" }, { 1, "Footswitch B" }, { 2, "Footswitch C" }, { 3, "Footswitch D" },
        { 4, "Footswitch E" },    { 5, "Footswitch F" }, { 6, "Footswitch G" }, { 7, "Footswitch H" }, { 8, "Expression Pedal 1" },
        { 9, "Expression Pedal 2" }
    };
    return names;
}

// Names the sub-model that holds a section's list elements; the keys must match those of
// getSectionNames.
const std::unordered_map<int, juce::String>& PresetMidiOutViewController::getSectionListNames()
{
    static const std::unordered_map<int, juce::String> names { { -1, "onPresetLoad" }, { 0, "footswitchA" }, { 1, "footswitchB" },
                                                               { 2, "footswitchC" },   { 3, "footswitchD" }, { 4, "footswitchE" },
                                                               { 5, "footswitchF" },   { 6, "footswitchG" }, { 7, "footswitchH" },
                                                               { 8, "expPedal1" },     { 9, "expPedal2" } };
    return names;
}

// The order is part of the contract: the button of section s is at s + 1, with the screen button
// first for preset load. selectSectionForButton counts sections along this array and
// updateSectionLabel indexes into it.
const std::array<const char*, PresetMidiOutViewController::numSections>& PresetMidiOutViewController::getDeviceButtonIds()
{
    static const std::array<const char*, numSections> ids { "deviceScreenButton", "deviceKnobButtonA", "deviceKnobButtonB", "deviceKnobButtonC",
                                                            "deviceKnobButtonD",  "deviceKnobButtonE", "deviceKnobButtonF", "deviceKnobButtonG",
                                                            "deviceKnobButtonH",  "deviceExpButton1",  "deviceExpButton2" };
    return ids;
}

const std::array<const char*, 8>& PresetMidiOutViewController::getFootswitchButtonIds()
{
    static const std::array<const char*, 8> ids { "deviceKnobButtonA", "deviceKnobButtonB", "deviceKnobButtonC", "deviceKnobButtonD",
                                                  "deviceKnobButtonE", "deviceKnobButtonF", "deviceKnobButtonG", "deviceKnobButtonH" };
    return ids;
}

PresetMidiOutViewController::MidiSection PresetMidiOutViewController::sectionOfMessage (int index) noexcept
{
    return index >= 0 && index < numSections * rowsPerSection ? index / rowsPerSection - 1 : noSection;
}

//==============================================================================
velmo::mvc::ModelNode* PresetMidiOutViewController::getMainModel() const
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getMainModel() : nullptr;
}

std::shared_ptr<program::Program> PresetMidiOutViewController::getProgram() const
{
    auto* main = getMainStateController();
    auto* grid = main != nullptr ? main->getGridStateController() : nullptr;
    return grid != nullptr ? grid->getProgram() : nullptr;
}

std::shared_ptr<velmo::mvc::ModelNode> PresetMidiOutViewController::getScenes() const
{
    auto* main = getMainModel();
    return main != nullptr ? main->getSubModel ("scenes") : nullptr;
}

int PresetMidiOutViewController::getNumFootswitches() const { return readModelInt (getScenes().get(), "numFootswitches"); }

bool PresetMidiOutViewController::pagesVisible() const { return readModelBool (getMainModel(), "gigviewPagesVisible"); }

// A missing property must be tested for, since the 0 that readModelInt gives for it would mean
// Footswitch A.
PresetMidiOutViewController::MidiSection PresetMidiOutViewController::getSelectedSection() const
{
    return presetMidiOutModel != nullptr && presetMidiOutModel->hasProperty ("selectedSection") ? readModelInt (presetMidiOutModel.get(), "selectedSection")
                                                                                               : noSection;
}

//==============================================================================
void PresetMidiOutViewController::registerActions()
{
    MalvorDialogViewController::registerActions();
    registerAction ("buttonToggled", [this] (const ActionArguments& arguments) {
        if (arguments.source != nullptr)
            selectSectionForButton (arguments.source->getName());
    });
    registerAction ("chooseSectionMidiType", [this] (const ActionArguments& arguments) { editRow (arguments.source, 0); });
    registerAction ("chooseSectionMidiChannel", [this] (const ActionArguments& arguments) { editRow (arguments.source, 1); });
    // Parameters 1 to 3 are fields 2 to 4, hence n + 1.
    for (int n = 1; n <= 3; ++n)
        registerAction (juce::String::formatted ("chooseSectionMidiParam%d", n),
                        [this, n] (const ActionArguments& arguments) { editRow (arguments.source, n + 1); });
    registerAction ("clearCurrentList", [this] (const ActionArguments&) {
        // The section is fixed when the question is asked, so a selection that changes while the
        // dialog is open does not redirect the deletion. Without a section, confirming just closes
        // the dialog.
        const auto section = getSelectedSection();
        const auto name = getSectionNames().count (section) != 0 ? getSectionNames().at (section) : juce::String();
        showDeleteConfirmationModal (
            [this, section] (velmo::mvc::ViewController& confirmation) {
                if (section != noSection)
                    clearSection (section);
                confirmation.closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
            },
            "This will delete all your MIDI assignments from " + name);
    });
    registerAction ("clearAllLists", [this] (const ActionArguments&) {
        showDeleteConfirmationModal (
            [this] (velmo::mvc::ViewController& confirmation) {
                // Sections start at -1, so the last one is numSections - 2. The same bounds are
                // used by the other loops over sections.
                for (int section = onPresetLoad; section < numSections - 1; ++section)
                    clearSection (section);
                confirmation.closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
            },
            "This will delete all your MIDI assignments");
    });
    registerAction ("switchPage", [this] (const ActionArguments& arguments) { switchPage (arguments.source); });
}

void PresetMidiOutViewController::connectToModel()
{
    MalvorDialogViewController::connectToModel();
    if (gridModel != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*gridModel, { "presetLoaded" }, [this] {
            if (readModelBool (gridModel.get(), "presetLoaded"))
            {
                // The new preset's messages are observed first, then copied into the elements, and
                // the shown section is drawn last from the result.
                connectToPresetModel();
                loadAllMidiMappings();
                applySelectedSection();
            }
            else
            {
                disconnectFromPresetModel();
            }
        }));
    if (presetMidiOutModel != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*presetMidiOutModel, { "selectedSection" }, [this] { applySelectedSection(); }));
    // A page change can come from elsewhere than this dialog's page buttons, so the model is
    // observed too.
    if (auto* main = getMainModel())
        registerPropertyObserver (ModelObservation::ofProperties (*main, { "gigviewSelectedPage" }, [this] { updatePages(); }));

    // Elements of hidden sections are observed as well, because the device labels and the clear
    // button depend on them. Type has its own handler since it decides which columns a row shows;
    // the other four fields just set their box.
    for (int section = onPresetLoad; section < numSections - 1; ++section)
        for (int row = 0; row < rowsPerSection; ++row)
        {
            auto element = getListElement (section, row);
            if (element == nullptr)
                continue;
            registerPropertyObserver (ModelObservation::ofProperties (*element, { "Type" }, [this, section, row] { elementTypeChanged (section, row); }));
            for (int field = 1; field < 5; ++field)
                registerPropertyObserver (ModelObservation::ofProperties (*element, { elementFields[field] },
                                                                          [this, section, row, field] { elementFieldChanged (section, row, field); }));
        }

    // The preset may be loaded already, and then no change of presetLoaded would come to start
    // this.
    connectToPresetModel();
}

void PresetMidiOutViewController::viewDidLoad()
{
    MalvorDialogViewController::viewDidLoad();
    // If this reports true, the set-up below is skipped, as it needs the view's components.
    if (closeWindowWithoutLayout (*this, "preset MIDI out"))
        return;
    setupTooltip();
    setComponentVisible ("knobMessageView", false);
    // The boxes must have their items before the mappings can select one, so the list is built
    // before loading.
    setupMessagesList();
    loadAllMidiMappings();
}

void PresetMidiOutViewController::viewDidAppear()
{
    // In place of the dialog base's appear handling: this dialog binds no buttons of its own.
    forEachRow ([this] (Cell& cell) {
        cell.attachLayout();
        cell.applySkin();
        cell.updateLayout();
        cell.forEachMidiComboBox ([this] (velmo::layout::ComboBox& box) { setWidgetMenuLookAndFeel ("malvorMenu", box); });
    });
    updateClearAllButton();
    updateTrashButton();
    setupDeviceInformation();
    // Loading writes labels for the sections of both pages, and two of them can share a button:
    // with four footswitches, sections 1 and 5 both use button B. This writes the shown page's
    // labels last.
    updatePages();
}

void PresetMidiOutViewController::viewWillDisappear()
{
    MalvorDialogViewController::viewWillDisappear();
    if (auto* main = getMainStateController())
        main->setPresetMidiOutSelected (false);
}

//==============================================================================
void PresetMidiOutViewController::connectToPresetModel()
{
    // Both connectToModel and the presetLoaded observer come here; the flag keeps the same
    // messages from being observed twice.
    if (connectedToPreset)
        return;
    if (auto program = getProgram())
    {
        const int count = program->getNumMidiMessages();
        for (int i = 0; i < count; ++i)
        {
            auto message = program->getMidiMessage (i);
            if (message == nullptr)
                continue;
            // The field pointer may be captured as it is, because it refers to a string literal
            // that lives as long as the program.
            for (const char* field : messageFields)
                registerPropertyObserver (ModelObservation::ofProperties (*message, { field }, [this, i, field] { mirrorMessageField (i, field); }));
            // Holding the nodes themselves lets the observers be removed from exactly the messages
            // they were put on, even if the program has others by then.
            observedMessages.push_back (message);
        }
    }
    connectedToPreset = true;
}

// Clears the flag as well as the observers, which lets connectToPresetModel run again for the next
// preset.
void PresetMidiOutViewController::disconnectFromPresetModel()
{
    if (! connectedToPreset)
        return;
    for (const auto& message : observedMessages)
        removeModelObservers (message.get());
    observedMessages.clear();
    connectedToPreset = false;
}

void PresetMidiOutViewController::mirrorMessageField (int index, const char* field)
{
    // The section comes from the message's place in the list: a whole table the unit reports
    // in one group carries no source, so the message's own "source" cannot be trusted.
    const auto section = sectionOfMessage (index);
    auto program = getProgram();
    auto message = program != nullptr ? program->getMidiMessage (index) : nullptr;
    auto element = section != noSection ? getListElement (section, index) : nullptr;
    if (message == nullptr || element == nullptr)
        return;
    const juce::String lower (field);
    // Turns a message's property name into the element's: "param1" becomes "Param1".
    const auto capital = lower.substring (0, 1).toUpperCase() + lower.substring (1);
    element->set (capital, readModelInt (message.get(), field));
    // The device label shows just type and channel, so a parameter change leaves it alone.
    if (lower == "type" || lower == "channel")
        updateSectionLabel (section);
}

// Takes either a row or a flat message index, since the remainder by rowsPerSection is the row in
// both cases. Gives null for an unknown section, a negative index, or a list that is missing or
// too short.
std::shared_ptr<velmo::mvc::ModelNode> PresetMidiOutViewController::getListElement (MidiSection section, int index) const
{
    const auto name = getSectionListNames().find (section);
    if (presetMidiOutModel == nullptr || name == getSectionListNames().end() || index < 0)
        return nullptr;
    return itemOf (presetMidiOutModel->getSubModel (name->second), index % rowsPerSection);
}

// Copies a section's messages into its elements; a row that lacks either one is skipped. Rows are
// shared by the sections, so callers that show a section load it again after switching.
void PresetMidiOutViewController::loadMidiMappings (MidiSection section)
{
    auto program = getProgram();
    if (program == nullptr)
        return;
    for (int row = 0; row < rowsPerSection; ++row)
    {
        auto message = program->getMidiMessage ((section + 1) * rowsPerSection + row);
        auto element = getListElement (section, row);
        if (message == nullptr || element == nullptr)
            continue;
        auto* cell = getRow (row);
        for (int field = 0; field < 5; ++field)
        {
            const auto value = readModelInt (message.get(), messageFields[field]);
            const auto before = readModelInt (element.get(), elementFields[field]);
            element->set (elementFields[field], value);
            // The observers set the box when an element changes. If the value reads the same as
            // before, no change can be counted on, yet the box may still show another section's
            // value, so it is set here.
            if (readModelInt (element.get(), elementFields[field]) == before && cell != nullptr)
                setItem (cell->getComboBox (listIds[field]).get(), itemOfValue (field, value));
        }
    }
}

void PresetMidiOutViewController::loadAllMidiMappings()
{
    for (int section = onPresetLoad; section < numSections - 1; ++section)
    {
        loadMidiMappings (section);
        updateSectionLabel (section);
    }
}

// Reads the section's rows from the elements and puts one edit in, because the unit is sent a
// section as a whole. The elements are not changed. A missing element is read as zeros, which is a
// row without a message.
std::vector<MidiMessageData> PresetMidiOutViewController::buildSectionMessages (const MessageChange& change) const
{
    std::vector<MidiMessageData> records;
    for (int row = 0; row < rowsPerSection; ++row)
    {
        auto element = getListElement (change.section, row);
        int values[5];
        for (int field = 0; field < 5; ++field)
            values[field] = readModelInt (element.get(), elementFields[field]);
        // These names refer into the array, so a write through values[change.field] below is seen
        // by the CC check that follows.
        auto& [type, channel, p1, p2, p3] = values;
        if (row == change.row)
        {
            if (change.field == 0)
            {
                // A new type starts from fresh values, not from what the old one left: channel 1,
                // and for CC 0, 0 and 127, the last being a pedal's maximum. Choosing PC gives 3,
                // 1, -1, -1, -1, with bank and program off. For None the parameters stay as they
                // were.
                type = change.value;
                channel = 1;
                if (isCCType (type))
                {
                    p1 = 0;
                    p2 = 0;
                    p3 = 127;
                }
                else if (type == 3)
                {
                    p1 = p2 = p3 = -1;
                }
            }
            else if (change.field >= 1 && change.field <= 4)
            {
                values[change.field] = change.value;
            }
        }
        // -1 means off, which a CC message may not carry, so it goes out as 0. This covers every
        // row, not just the edited one; a PC row keeps its -1.
        if (isCCType (type))
            for (int* p : { &p1, &p2, &p3 })
                if (*p == -1)
                    *p = 0;
        // In the unsigned record an off parameter's -1 becomes 4294967295.
        records.push_back ({ static_cast<std::uint32_t> (type), static_cast<std::uint32_t> (channel), static_cast<std::uint32_t> (p1),
                             static_cast<std::uint32_t> (p2), static_cast<std::uint32_t> (p3) });
    }
    return records;
}

// Sections are counted from 0 in the message, so preset load goes out as 0 and Footswitch A as 1.
// Returns false without sending when there is no unit or the section is out of range.
bool PresetMidiOutViewController::sendSectionMessages (MidiSection section, const std::vector<MidiMessageData>& messages) const
{
    auto* main = getMainStateController();
    auto* unit = main != nullptr ? main->getUsbController() : nullptr;
    if (unit == nullptr || section < onPresetLoad || section >= numSections - 1)
        return false;
    return MIDISettingsMessageSender (unit).updateMidiMessages (static_cast<std::uint32_t> (section + 1), messages);
}

// Sends a default record for each row. The elements are left as they are here and change when the
// program's messages do.
void PresetMidiOutViewController::clearSection (MidiSection section)
{
    sendSectionMessages (section, std::vector<MidiMessageData> ((size_t) rowsPerSection));
}

// A type of 0 or below is an empty row; one row with a real type is enough.
bool PresetMidiOutViewController::sectionHasMessages (MidiSection section) const
{
    for (int row = 0; row < rowsPerSection; ++row)
        if (readModelInt (getListElement (section, row).get(), "Type") >= 1)
            return true;
    return false;
}

//==============================================================================
void PresetMidiOutViewController::selectSectionForButton (const juce::String& buttonId)
{
    const int page = readModelInt (getMainModel(), "gigviewSelectedPage");
    const int n = getNumFootswitches();
    const auto& footswitches = getFootswitchButtonIds();
    std::shared_ptr<juce::Button> clicked;
    bool toggled = false;
    MidiSection chosen = noSection;
    int e = onPresetLoad;
    for (const char* id : getDeviceButtonIds())
    {
        const int section = e++;
        auto button = findInView<juce::Button> (id);
        if (button == nullptr)
            continue;
        const bool isClicked = buttonId == id;
        const bool state = isClicked && button->getToggleState();
        button->setToggleState (state, juce::dontSendNotification);
        if (! isClicked)
            continue;
        clicked = button;
        toggled = state;
        const bool footswitch = std::find_if (footswitches.begin(), footswitches.end(), [id] (const char* f) { return juce::String (f) == id; })
                                != footswitches.end();
        // A footswitch button stands for a different section on each page. With four footswitches,
        // button B is section 1 on page 0 and 1 + 4 * 1 = 5 on page 1. The screen and pedal
        // buttons are the same on both.
        chosen = footswitch ? section + n * page : section;
    }
    if (clicked == nullptr || presetMidiOutModel == nullptr)
        return;

    const auto before = getSelectedSection();
    presetMidiOutModel->set ("selectedSection", chosen);
    // Clicking the selected section again leaves the property unchanged, so the view is updated
    // directly: switching the button off brings the information back, switching it on shows the
    // section again.
    if (getSelectedSection() == before)
        showSection (toggled ? chosen : noSection);
    moveIndicator (clicked->getY() + clicked->getHeight() / 2);
}

void PresetMidiOutViewController::moveIndicator (int y)
{
    // The y given is the button's middle, so half the indicator's height is taken off: 100 with a
    // height of 20 puts its top at 90.
    if (auto indicator = findInView ("rombusIndicator"))
        indicator->setTopLeftPosition (indicator->getX(), y - indicator->getHeight() / 2);
}

void PresetMidiOutViewController::applySelectedSection()
{
    showSection (getSelectedSection());
    updateTrashButton();
}

// The information text and the message list with its header take turns in the same dialog.
void PresetMidiOutViewController::showInformation (bool shown)
{
    setComponentVisible ("informationView", shown);
    setComponentVisible ("knobMessageView", ! shown);
    setComponentVisible ("messagesListView", ! shown);
}

void PresetMidiOutViewController::showSection (MidiSection section)
{
    if (! isViewLoaded())
        return;
    showInformation (section == noSection);
    if (section == noSection)
        return;
    // The rows are reused for every section, so the list goes back to the top instead of keeping
    // the last section's scroll position.
    if (auto* list = getMessagesList())
    {
        list->setViewPosition ({ 0, 0 });
        list->scrollToIndexPath (0, 0);
    }
    // The order matters. The type choices must be in the boxes before loadMidiMappings selects
    // among them, and updateRows comes last because it reads the type back from the box to decide
    // on the columns.
    setTypeChoices (section);
    setVisibleRows (section);
    updateSectionHeader (section);
    loadMidiMappings (section);
    updateRows (section);
}

// With pages shown, the header names the physical switch, not the section: section 5 with four
// footswitches gives 5 % 4 = 1, "Footswitch B". The scene entry of the full section number adds a
// second text, so the two pages can be told apart.
void PresetMidiOutViewController::updateSectionHeader (MidiSection section)
{
    const auto names = getSectionNames();
    auto name = names.count (section) != 0 ? names.at (section) : juce::String();
    const bool paged = pagesVisible() && section >= 0 && section <= 7;
    const int n = getNumFootswitches();
    if (paged && n > 0)
        name = names.at (section % n);
    if (auto header = findInView<velmo::layout::MultiTextLabel> ("buttonNameLabel"))
    {
        std::vector<velmo::layout::MultiTextLabel::TextItem> items { headerItem (name, getColour ("N90"), 20.8f) };
        if (auto entry = paged ? itemOf (getScenes(), section) : nullptr)
            items.push_back (headerItem (readModelProperty (entry.get(), "icon").toString(), getColour ("N90"), 16.9f));
        header->setTextItems (items);
    }
    if (auto trash = findInView<juce::Button> ("trashButton"))
        trash->setTooltip ("Delete " + name + " message");
}

// Sums a section up for its small device label: nothing for no messages, kind and channel for one,
// "MULTIPLE" for more. A single PC on channel 5 gives "PC CH5"; CC Absolute and CC Relative both
// show as "CC".
juce::String PresetMidiOutViewController::summaryOf (const std::vector<std::pair<int, int>>& typesAndChannels)
{
    int counted = 0, channel = 0;
    juce::String kind;
    for (const auto& [type, ch] : typesAndChannels)
    {
        if (! countsAsMessage (type))
            continue;
        ++counted;
        channel = ch;
        kind = type == 2 ? "CCT " : type == 3 ? "PC " : "CC ";
    }
    if (counted >= 2)
        return "MULTIPLE";
    if (counted == 1)
        return kind + juce::String::formatted ("CH%d", channel);
    return {};
}

void PresetMidiOutViewController::updateSectionLabel (MidiSection section)
{
    if (! isViewLoaded() || section < onPresetLoad || section >= numSections - 1)
        return;
    const int n = getNumFootswitches();
    // Finds the section's place in the button array. Preset load and the pedals are at section +
    // 1, as are the first page's footswitches; on the second page the count of footswitches is
    // taken off first. With four, section 5 gives 5 - 4 + 1 = 2, button B.
    const int k = section < 0 || section > 7 || section < n ? section + 1 : section - n + 1;
    if (k < 0 || k >= numSections)
        return;
    auto label = findInView<velmo::layout::TextLabel> (juce::String (getDeviceButtonIds()[(size_t) k]) + "Label");
    if (label == nullptr)
        return;
    std::vector<std::pair<int, int>> messages;
    for (int row = 0; row < rowsPerSection; ++row)
    {
        auto element = getListElement (section, row);
        messages.emplace_back (readModelInt (element.get(), "Type"), readModelInt (element.get(), "Channel"));
    }
    label->setText (summaryOf (messages), juce::dontSendNotification);
}

// Brings the dialog to the page in the model: page buttons, selected section, message labels and
// scene texts. Does nothing while pages are not shown.
void PresetMidiOutViewController::updatePages()
{
    if (! isViewLoaded() || ! pagesVisible())
        return;
    const int page = readModelInt (getMainModel(), "gigviewSelectedPage");
    if (auto one = findInView<juce::Button> ("pageButton1"))
        one->setToggleState (page == 0, juce::dontSendNotification);
    if (auto two = findInView<juce::Button> ("pageButton2"))
        two->setToggleState (page == 1, juce::dontSendNotification);

    const int n = getNumFootswitches();
    if (n <= 0)
        return; // no footswitches known yet: nothing to move or to label
    const auto selected = getSelectedSection();
    // The selection stays on the same physical switch when the page changes: with four
    // footswitches, section 1 becomes 1 % 4 + 4 * 1 = 5 on page 1. Writing the property lets its
    // observer show the new section. The pedals and preset load have no pages and are left alone.
    if (selected >= 0 && selected <= 7 && presetMidiOutModel != nullptr)
        presetMidiOutModel->set ("selectedSection", selected % n + n * page);
    for (int section = n * page; section < n * page + n; ++section)
        updateSectionLabel (section);

    const auto scenes = getScenes();
    for (int j = 0; j < n; ++j)
    {
        auto entry = itemOf (scenes, n * page + j);
        // A scenes list that ends within the page leaves the remaining labels as they are.
        if (entry == nullptr)
            break;
        const auto name = readModelProperty (entry.get(), "name").toString();
        // The label is looked up by the entry's own name, so an entry whose name has no label in
        // the layout is passed over.
        if (auto label = findInView<velmo::layout::MultiTextLabel> ("deviceLabel" + name))
            label->setTextItems ({ headerItem (name, getColour ("N100"), 14.3f),
                                   headerItem (readModelProperty (entry.get(), "icon").toString(), getColour ("N100"), 12.3f) });
    }
}

void PresetMidiOutViewController::switchPage (juce::Component* source)
{
    if (source == nullptr)
        return;
    // The page number comes from the tag of the button's layout node.
    const auto page = (int) velmo::mvc::ViewController::getNodeTag (*source);
    auto* main = getMainStateController();
    if (auto* modes = main != nullptr ? main->getGigViewModeStateController() : nullptr)
        modes->sendSelectedPage (page);
    updatePages();
}

void PresetMidiOutViewController::updateClearAllButton()
{
    bool any = false;
    // The loop ends at the first section with a message, which is enough to enable the button.
    for (int section = onPresetLoad; section < numSections - 1 && ! any; ++section)
        any = sectionHasMessages (section);
    if (auto clear = findInView ("clearButton"))
        clear->setEnabled (any);
}

void PresetMidiOutViewController::updateTrashButton()
{
    const auto section = getSelectedSection();
    // Without a selection the button keeps its state; it is out of use while the information is
    // shown.
    if (section == noSection)
        return;
    if (auto trash = findInView ("trashButton"))
        trash->setEnabled (sectionHasMessages (section));
}

void PresetMidiOutViewController::setupDeviceInformation()
{
    auto* main = getMainModel();
    auto device = main != nullptr ? main->getSubModel ("gridDevice") : nullptr;
    if (auto description = findInView<velmo::layout::TextLabel> ("midiOutDescription"))
        description->setText (readModelProperty (device.get(), "presetMidiOutMessage").toString(), juce::dontSendNotification);
    if (auto icon = findInView<velmo::layout::DrawableImage> ("midiDinIcon"))
    {
        const auto file = readModelProperty (device.get(), "presetMidiOutIcon").toString();
        // Without a file name from the device model, the icon keeps the picture its style already
        // has.
        if (auto* style = icon->getComponentStyle(); style != nullptr && file.isNotEmpty())
        {
            style->setProperty ("backgroundImage", file);
            icon->reapplyStyle();
        }
        icon->repaint();
    }
    const auto bounds = readModelProperty (device.get(), "presetMidiOutIconBounds").toString();
    // Empty bounds leave the icon where the layout put it.
    if (auto view = getView(); view != nullptr && bounds.isNotEmpty())
        view->setNodeBounds ("midiDinIcon", bounds);
}

void PresetMidiOutViewController::setupTooltip()
{
    auto tooltip = findInView<velmo::layout::MultiTextLabel> ("multiTextTooltip");
    if (tooltip == nullptr)
        return;
    std::vector<velmo::layout::MultiTextLabel::TextItem> items;
    // The HTML text is cut into runs, and each becomes an item with its own bold, italic and
    // bullet flags.
    for (const auto& run : velmo::parseHtmlText (tooltipText))
        items.emplace_back (run.text, run.bold, run.italic, run.bullet);
    tooltip->setTextItems (items);
}

//==============================================================================
velmo::layout::NavigationList* PresetMidiOutViewController::getMessagesListIfLoaded() const
{
    // Gives null quietly when there is no view or no browser in it, which lets the destructor and
    // the row lookups call it early or late.
    auto* tree = isViewLoaded() ? getView()->getTree() : nullptr;
    auto browser = tree != nullptr && tree->hasComponent ("presetMidiOutBrowser")
                       ? tree->getComponent<layout::PresetMidiOutBrowser> ("presetMidiOutBrowser")
                       : nullptr;
    // The exact type is required: a class derived from the browser is refused as well.
    return browser != nullptr && typeid (*browser) == typeid (layout::PresetMidiOutBrowser) ? &browser->getList() : nullptr;
}

velmo::layout::NavigationList* PresetMidiOutViewController::getMessagesList() const
{
    if (auto* list = getMessagesListIfLoaded())
        return list;
    // With a loaded view a missing list is an error in the layout, so it is logged; without a view
    // it is expected.
    if (isViewLoaded())
        VELMO_LOG_ERROR ("getComponent(presetMidiOutBrowser) cannot find component " << getViewFile());
    return nullptr;
}

// Null when the list is missing or holds no cell for the row, so callers have to check.
layout::PresetMidiOutListCell* PresetMidiOutViewController::getRow (int row) const
{
    auto* list = getMessagesListIfLoaded();
    return list != nullptr ? dynamic_cast<Cell*> (list->findCell ({ 0, (juce::int64) row })) : nullptr;
}

void PresetMidiOutViewController::forEachRow (const std::function<void (Cell&)>& callback) const
{
    for (int row = 0; row < rowsPerSection; ++row)
        if (auto* cell = getRow (row))
            callback (*cell);
}

// Called by the list to make a row. There is one section, 0, with rowsPerSection rows; a path
// outside it, or a missing layout factory, gives no cell. The caller owns the result.
std::unique_ptr<velmo::layout::ListCell> PresetMidiOutViewController::getCell (velmo::layout::NavigationList&, const velmo::IndexPath& path)
{
    auto* factory = getManager().getLayoutFactory();
    if (path.first != 0 || path.second < 0 || path.second >= rowsPerSection || factory == nullptr)
        return nullptr;
    auto cell = std::make_unique<Cell> (path, juce::Point<int> (cellWidth, cellHeight));
    cell->loadLayout ("presetMidiOutListItemView.xml", *factory, juce::Identifier (getPath()), getInterpreter());
    return cell;
}

void PresetMidiOutViewController::setupMessagesList()
{
    auto* list = getMessagesList();
    if (list == nullptr)
        return;
    // Six rows and a part of the seventh fit: the scroll bar stays in sight, light on the
    // dialog's dark grey, to show that more rows follow.
    list->setScrollBarsShown (true, false);
    list->setScrollBarsKeptVisible (true, false);
    list->setScrollBarThickness (4);
    list->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, getColour ("N60"));
    list->setTopPadding (0);
    list->setSectionSpacing (0);
    list->setDataSource (this);
    list->setStateSource (this);
    // The sources are set before this, since rebuilding asks getCell for the rows; the boxes are
    // filled after it, once the cells exist.
    list->rebuild();
    forEachRow ([this] (Cell& cell) { setupComboBoxes (cell); });
}

void PresetMidiOutViewController::setupComboBoxes (Cell& cell)
{
    if (auto type = cell.getComboBox ("midiTypeComboBox"))
        fillTypeComboBox (*type);
    if (auto channel = cell.getComboBox ("midiChannelComboBox"))
        fillChannelComboBox (*channel);
    for (const char* id : { "midiParam1ComboBox", "midiParam2ComboBox", "midiParam3ComboBox" })
        if (auto param = cell.getComboBox (id))
            fillParamComboBox (*param);
}

// Starts with the full choice of types; setTypeChoices narrows it when a section is shown. The ids
// are the type numbers sent to the unit, except None, which is turned into 0 in editRow.
void PresetMidiOutViewController::fillTypeComboBox (velmo::layout::ComboBox& box)
{
    box.clear (juce::dontSendNotification);
    box.addItem ("None", noneItem);
    box.addItem ("CC Absolute", 1);
    box.addItem ("CC Toggle", 2);
    box.addItem ("CC Relative", 11);
    box.addItem ("PC", 3);
}

void PresetMidiOutViewController::fillChannelComboBox (velmo::layout::ComboBox& box)
{
    box.clear (juce::dontSendNotification);
    // Channels are 1 to 16, so ids and values are the same and no special item is needed.
    for (int channel = 1; channel <= 16; ++channel)
        box.addItem (juce::String (channel), channel);
    box.setSelectedId (1, juce::dontSendNotification);
}

void PresetMidiOutViewController::fillParamComboBox (velmo::layout::ComboBox& box)
{
    box.clear (juce::dontSendNotification);
    // "Off" and "0" use the reserved negative ids, while 1 to 127 serve as their own. itemOfValue
    // and valueOfParamItem translate between the two.
    box.addItem ("Off", offItem);
    box.addItem ("0", zeroItem);
    for (int value = 1; value <= 127; ++value)
        box.addItem (juce::String (value), value);
    box.setSelectedId (zeroItem, juce::dontSendNotification);
}

// Offers the types the section can send: preset load gets CC Absolute and PC, a footswitch all
// four, and a pedal CC Absolute alone. A type no longer offered leaves the box without a selection
// until the mappings are loaded.
void PresetMidiOutViewController::setTypeChoices (MidiSection section)
{
    forEachRow ([section] (Cell& cell) {
        auto box = cell.getComboBox ("midiTypeComboBox");
        if (box == nullptr)
            return;
        const auto selected = box->getSelectedId();
        box->clear (juce::dontSendNotification);
        box->addItem ("None", noneItem);
        box->addItem ("CC Absolute", 1);
        if (section == onPresetLoad)
        {
            box->addItem ("PC", 3);
        }
        else if (section >= 0 && section <= 7)
        {
            box->addItem ("CC Toggle", 2);
            box->addItem ("CC Relative", 11);
            box->addItem ("PC", 3);
        }
        // The row's value is shown again by the mappings that follow; keep what it showed meanwhile.
        if (selected != 0 && box->indexOfItemId (selected) >= 0)
            box->setSelectedId (selected, juce::dontSendNotification);
    });
}

// A pedal has four messages, so rows 4 and up are detached while one is shown and attached again
// for other sections. Rows 0 to 3 need no change for a pedal, as they are not detached here.
void PresetMidiOutViewController::setVisibleRows (MidiSection section)
{
    const bool pedal = section == firstPedal || section == firstPedal + 1;
    for (int row = 0; row < rowsPerSection; ++row)
        if (auto* cell = getRow (row))
        {
            if (pedal && row >= 4)
                cell->detachLayout();
            else if (! pedal)
                cell->attachLayout();
        }
}

void PresetMidiOutViewController::updateRows (MidiSection section)
{
    forEachRow ([section] (Cell& cell) {
        auto box = cell.getComboBox ("midiTypeComboBox");
        // The type is read from the box, so the box has to be up to date before this runs. None is
        // -1 and no selection is 0; both hide the value columns.
        const int type = box != nullptr ? box->getSelectedId() : 0;
        setValueColumnsVisible (cell, type > 0);
        configureParameterColumns (section, cell, type);
    });
    updateSectionLabel (section);
}

// Sets the channel and all three parameters alike. configureParameterColumns runs afterwards and
// hides those a type does not use, so the order of the two calls matters.
void PresetMidiOutViewController::setValueColumnsVisible (Cell& cell, bool visible)
{
    for (int field = 1; field < 5; ++field)
    {
        if (auto box = cell.getComboBox (listIds[field]))
            box->setVisible (visible);
        if (auto label = cell.getTextLabel (labelIds[field]))
            label->setVisible (visible);
    }
}

// Gives the three parameter columns their headings, visibility and "Off" choice for a type. It
// builds on setValueColumnsVisible having shown or hidden the columns beforehand, so a case mostly
// just hides what it does not need.
void PresetMidiOutViewController::configureParameterColumns (MidiSection section, Cell& cell, int typeId)
{
    if (typeId == 0)
        return;
    std::shared_ptr<velmo::layout::ComboBox> lists[3];
    std::shared_ptr<velmo::layout::TextLabel> labels[3];
    for (int p = 0; p < 3; ++p)
    {
        lists[p] = cell.getComboBox (listIds[p + 2]);
        labels[p] = cell.getTextLabel (labelIds[p + 2]);
    }
    const auto setText = [&] (int p, const char* text) {
        if (labels[p] != nullptr)
            labels[p]->setText (text, juce::dontSendNotification);
    };
    const auto show = [&] (int p, bool shown) {
        if (labels[p] != nullptr)
            labels[p]->setVisible (shown);
        if (lists[p] != nullptr)
            lists[p]->setVisible (shown);
    };
    // The parameters a CC message uses cannot be off: an "Off" shown becomes "0" and cannot be chosen.
    const auto noOff = [&] (int count) {
        for (int p = 0; p < 3; ++p)
            if (lists[p] != nullptr)
            {
                // With a count of 2, the first two boxes lose "Off" and the third has it enabled
                // again, which undoes what an earlier type may have set.
                const bool used = p < count;
                if (used && lists[p]->getSelectedId() == offItem)
                    lists[p]->setSelectedId (zeroItem, juce::dontSendNotification);
                lists[p]->setItemEnabled (offItem, ! used);
            }
    };

    const bool pedal = section == firstPedal || section == firstPedal + 1;
    switch (typeId)
    {
        case 1:
            setText (0, "CC#");
            // A pedal sweeps between a minimum and a maximum, so it uses all three columns. A
            // footswitch or preset load sends a single value, and the third column is hidden.
            if (pedal)
            {
                setText (1, "Min Value");
                setText (2, "Max Value");
                noOff (3);
            }
            else
            {
                setText (1, "Value");
                show (2, false);
                noOff (2);
            }
            break;
        case 2:
            setText (0, "CC#");
            setText (1, "Min Value");
            setText (2, "Max Value");
            show (2, true);
            noOff (2);
            break;
        case 3:
            setText (0, "Bank CC#0");
            setText (1, "Bank CC#32");
            setText (2, "Program#");
            show (2, true);
            // An earlier CC type may have disabled "Off" in these boxes; for PC, bank and program
            // may each be left out.
            for (auto& list : lists)
                if (list != nullptr)
                    list->setItemEnabled (offItem, true);
            break;
        case 11:
            setText (0, "CC#");
            show (1, false);
            show (2, false);
            noOff (1);
            break;
        case noneItem:
            // The hidden boxes are put to "Off", so that no value of a former type remains in
            // them.
            for (auto& list : lists)
                setItem (list.get(), offItem);
            break;
        default:
            break;
    }
}

// Gives the box item for a model value. Types 0 and -1 both show as None, channels are their own
// ids, and for a parameter -1 gives item -2, 0 gives item -1 and 64 gives item 64.
int PresetMidiOutViewController::itemOfValue (int field, int value) noexcept
{
    if (field == 0)
        return value == 0 || value == -1 ? noneItem : value;
    if (field == 1)
        return value;
    return value == -1 ? offItem : value == 0 ? zeroItem : value;
}

// The inverse of itemOfValue for parameters: item -2 gives -1, item -1 gives 0, and others stand
// for themselves.
int PresetMidiOutViewController::valueOfParamItem (int item) noexcept
{
    return item == offItem ? -1 : item == zeroItem ? 0 : item;
}

// Id 0 means that the text was typed and matches no selected item, so the text is read as a number
// and limited. With 1 to 16, "20" gives 16, and "abc", which reads as 0, gives 1.
int PresetMidiOutViewController::getComboBoxValue (const velmo::layout::ComboBox& box, int minimum, int maximum)
{
    const auto selected = box.getSelectedId();
    if (selected != 0)
        return selected;
    return juce::jlimit (minimum, maximum, box.getText().trim().getIntValue());
}

// Works back from the box to its row through two parents, the cell's layout root and then the
// cell. A source that is no combo box in such a cell gives an empty result, whose list editRow
// checks.
PresetMidiOutViewController::EditedRow PresetMidiOutViewController::getEditedRow (juce::Component* source) const
{
    EditedRow edited;
    auto* box = dynamic_cast<velmo::layout::ComboBox*> (source);
    auto* root = box != nullptr ? box->getParentComponent() : nullptr;
    auto* cell = root != nullptr ? dynamic_cast<Cell*> (root->getParentComponent()) : nullptr;
    if (cell == nullptr)
        return edited;
    edited.cell = cell;
    edited.row = (int) cell->getIndexPath().second;
    edited.section = getSelectedSection();
    edited.list = cell->getComboBox (box->getName()).get();
    return edited;
}

// Turns a choice in a row into a value, shows that value as a proper item, and sends the whole
// section. Showing is silent, so it does not start another edit.
void PresetMidiOutViewController::editRow (juce::Component* source, int field)
{
    const auto edited = getEditedRow (source);
    // Without a shown section the rows stand for nothing: an edit then sends nothing.
    if (edited.list == nullptr || edited.section == noSection || edited.row < 0 || edited.row >= rowsPerSection)
        return;
    auto& list = *edited.list;
    int value = 0;
    if (field == 0)
    {
        // None has the id -1, which becomes type 0.
        value = juce::jmax (0, list.getSelectedId());
        list.setSelectedId (list.getSelectedId(), juce::dontSendNotification);
    }
    else if (field == 1)
    {
        // A typed channel is limited to 1 to 16 and then selected, so the box shows what is really
        // sent.
        value = getComboBoxValue (list, 1, 16);
        list.setSelectedId (itemOfValue (1, value), juce::dontSendNotification);
    }
    else
    {
        const auto selected = list.getSelectedId();
        // A chosen item is translated, so "Off" gives -1; typed text is read as a number from 0 to
        // 127, so "200" gives 127. A typed number therefore cannot switch a parameter off.
        value = selected != 0 ? valueOfParamItem (selected) : juce::jlimit (0, 127, list.getText().trim().getIntValue());
        list.setSelectedId (itemOfValue (field, value), juce::dontSendNotification);
    }
    // The model is not written here. The new values reach the elements when the program's messages
    // change and mirrorMessageField copies them.
    sendSectionMessages (edited.section, buildSectionMessages ({ edited.section, edited.row, field, value }));
}

// The row's box is set before updateRows, which reads the type from it. Label and buttons are
// refreshed for hidden sections too, as they sum up more than what is on screen.
void PresetMidiOutViewController::elementTypeChanged (MidiSection section, int row)
{
    if (section == getSelectedSection())
    {
        if (auto* cell = getRow (row))
            setItem (cell->getComboBox ("midiTypeComboBox").get(), itemOfValue (0, readModelInt (getListElement (section, row).get(), "Type")));
        updateRows (section);
    }
    updateSectionLabel (section);
    updateClearAllButton();
    updateTrashButton();
}

// The rows show just the selected section, so a change elsewhere has no box to set;
// loadMidiMappings brings it in when that section is shown.
void PresetMidiOutViewController::elementFieldChanged (MidiSection section, int row, int field)
{
    if (section != getSelectedSection())
        return;
    if (auto* cell = getRow (row))
        setItem (cell->getComboBox (listIds[field]).get(), itemOfValue (field, readModelInt (getListElement (section, row).get(), elementFields[field])));
}

//==============================================================================
void PresetMidiOutViewController::showDeleteConfirmationModal (std::function<void (velmo::mvc::ViewController&)> onConfirm, const juce::String& message)
{
    // The dialog may be one made earlier under this name, so its message and actions are given
    // again at each call.
    auto dialog = getOrCreateChild<velmo::mvc::GenericDialogViewController> (velmo::mvc::ModalWrapperControllerOptions()
                                                                                 .withName ("deleteConfirmation")
                                                                                 .withType ("genericDialogViewController")
                                                                                 .withView ("directoryDeleteWindow.xml")
                                                                                 .asModal());
    if (dialog == nullptr)
        return;
    // The texts can be set once the dialog's view exists, hence the callback. It keeps its own
    // copy of the message, because it runs after this method has returned.
    dialog->setAppearCallback ([message] (velmo::mvc::ViewController& shown) {
        auto* tree = shown.isViewLoaded() ? shown.getView()->getTree() : nullptr;
        if (tree == nullptr)
            return;
        if (auto title = tree->getComponent<velmo::layout::TextLabel> ("titleLabel1"))
            title->setText ("Are you sure?", juce::dontSendNotification);
        if (auto second = shown.getComponent ("titleLabel2"))
            second->setVisible (false);
        if (auto label = tree->getComponent<velmo::layout::TextLabel> ("messageLabel"))
        {
            label->setText (message, juce::dontSendNotification);
            // The label keeps its place and width from left to right, and is moved to 50 pixels
            // from the top with a height of 40.
            shown.getView()->setNodeBounds ("messageLabel", juce::String::formatted ("rx:%dpx, ry:50px, w:%dpx, h:40px", label->getX(), label->getWidth()));
        }
        // Focus can be taken only by a component that is on screen. It lets the keyboard confirm.
        if (auto yes = shown.getComponent ("deleteButton"); yes != nullptr && yes->isShowing())
            yes->grabKeyboardFocus();
    });
    const auto close = [] (velmo::mvc::ViewController& shown) { shown.closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel); };
    // The confirm action has to close the dialog itself, as both callers in registerActions do.
    // Cancel and the escape key share one action that just closes.
    dialog->setButtonAction ("deleteButton", std::move (onConfirm));
    dialog->setButtonAction ("cancelButton", close);
    dialog->addKeyPressAction (velmo::mvc::GenericDialogViewController::KeyPressSpec { juce::KeyPress::escapeKey, -1 }, close);
}
} // namespace velmo::malvor::common
