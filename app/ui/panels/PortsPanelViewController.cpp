/*
 * Lets the user pick the input or output port of a grid chain on a drawing of the unit's jacks,
 * and shows which jacks are plugged, hovered, linked or unavailable. The constructor fixes the
 * direction and the chain from the grid's selected port and chooses the drawing; nearly everything
 * after depends on that one direction flag. Clicks and menu items become a direction and a port
 * id, which are sent over USB without changing a model here. Model observers repaint the jacks.
 * Enabling a button resets its look, so the plugged and hover looks are applied after it.
 */
#include "app/ui/panels/PortsPanelViewController.h"

#include "app/program/IOUtils.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/shell/InputState.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GridMessageSender.h"
#include "app/usb/senders/IOSettingsMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/BoundsShiftingSiblings.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    // The jacks whose tooltips change with Shift; updateOutputTooltips builds the component ids
    // from these names.
    const char* const outputJacks[] = { "output1", "output2", "output3", "output4" };
    // The jacks that lose their tooltip in the output panel; the list after this one does the same
    // for the input panel.
    const char* const inputSideJacks[] = { "input1", "input2", "return1", "return2" };
    const char* const outputSideJacks[] = { "send1", "send2", "output1", "output2", "output3", "output4" };
    constexpr int usbTag = 0;
    // The output id that Shift and Command together select on jack tags 1 to 4.
    constexpr int multipleOutputs = 19;
} // namespace

PortsPanelViewController::PortsPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                    const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
    // Done at construction so that the view file and the direction are settled before viewDidLoad
    // looks for the jacks.
    setupPortModels();
}

PortsPanelViewController::PortsPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                    const juce::Identifier& identifier, const juce::String& viewFile,
                                                    std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupPortModels();
}

PortsPanelViewController::~PortsPanelViewController() = default;

//==============================================================================
PortsPanelViewController::PortMenuTable PortsPanelViewController::buildPortMenuTable (bool inputPanel)
{
    // Each button id maps to menu sections with a heading, an item style and port ids. Ids belong
    // to a direction: 8 sits under USB for inputs but under the FX send for outputs, so an id must
    // always travel with its direction.
    if (inputPanel)
        return { { "usbButton", { { "MONO", "portsPanelUsbMenuItem", { 8, 9, 10, 11 } }, { "STEREO", "portsPanelUsbMenuItem", { 12, 13 } } } },
                 { "return1Button",
                   { { "MONO", "portsPanelFxReturnMenuItem", { 4, 5 } }, { "STEREO", "portsPanelFxReturnMenuItem", { 6 } } } } };
    return { { "usbButton",
               { { "MONO", "portsPanelUsbMenuItem", { 20, 21, 10, 11, 12, 13 } }, { "STEREO", "portsPanelUsbMenuItem", { 22, 14, 15 } } } },
             { "send1Button", { { "MONO", "portsPanelFxSendMenuItem", { 8, 9 } }, { "STEREO", "portsPanelFxSendMenuItem", { 3 } } } } };
}

std::optional<PortsPanelViewController::PortSelection> PortsPanelViewController::getPortSelection (int tag, bool inputPanel, bool shift,
                                                                                                  bool command)
{
    struct Row
    {
        bool input;
        int plain;
        int shifted;
    };
    // By tag: the message and the id without and with Shift. Tag 0 goes by the panel's direction.
    static constexpr Row rows[] = { { false, 0, 0 }, { false, 5, 1 }, { false, 4, 1 }, { false, 7, 2 }, { false, 6, 2 },
                                    { true, 5, 6 },  { true, 4, 6 },  { false, 9, 3 }, { false, 8, 3 }, { true, 2, 3 },
                                    { true, 1, 3 },  { true, 6, 6 },  { false, 3, 3 } };
    // The table covers tags 0 to 12; any other tag selects nothing.
    if (tag < 0 || tag >= (int) std::size (rows))
        return std::nullopt;
    // USB is settled before the table is read, so its row only holds the place and the modifier
    // keys have no effect on it.
    if (tag == usbTag)
        return PortSelection { inputPanel, inputPanel ? 8 : 22 };
    // In the output panel, tag 3 gives id 7 plainly, 2 with Shift and 19 with Shift and Command.
    // Command without Shift changes nothing.
    if (! inputPanel && shift && command && tag >= 1 && tag <= 4)
        return PortSelection { false, multipleOutputs };
    // The direction comes from the row, not from the panel. Selections stay within the panel's
    // direction because selectPort ignores disabled jacks and viewDidLoad enables only that
    // direction's jacks and USB. Tags 11 and 12 have equal ids in both columns, so Shift makes no
    // difference to them.
    const auto& row = rows[tag];
    return PortSelection { row.input, shift ? row.shifted : row.plain };
}

std::optional<PortsPanelViewController::PortSelection> PortsPanelViewController::getPortStateSource (int tag, bool inputPanel)
{
    // The same ids as a USB click selects; updatePortState then keeps only the first port listed
    // for them.
    if (tag == usbTag)
        return PortSelection { inputPanel, inputPanel ? 8 : 22 };
    // Tags with a single jack use the id that a plain click selects. Tags 11 and 12 select 6 and 3
    // but take their state from 4 and 8, the same ids as tags 6 and 8.
    static const std::map<int, int> outputs { { 1, 5 }, { 2, 4 }, { 3, 7 }, { 4, 6 }, { 7, 9 }, { 8, 8 }, { 12, 8 } };
    static const std::map<int, int> inputs { { 5, 5 }, { 6, 4 }, { 11, 4 }, { 9, 2 }, { 10, 1 } };
    const auto& table = inputPanel ? inputs : outputs;
    const auto found = table.find (tag);
    // A tag of the other direction is not in the chosen table, so its state is left untouched.
    if (found == table.end())
        return std::nullopt;
    return PortSelection { inputPanel, found->second };
}

//==============================================================================
void PortsPanelViewController::setupPortModels()
{
    auto* main = mainModel();
    deviceSettingsModel = main != nullptr ? main->getSubModel ("deviceSettings") : nullptr;
    auto* grid = gridState();
    const int input = grid != nullptr ? grid->getSelectedInputPort() : -1;
    // A selected input port, anything but -1, makes this an input panel; the output port is
    // consulted only when there is none. The direction is not worked out again later, so observers
    // and menus can capture it by value.
    isInputPanel = input != -1;
    const int chainIndex = isInputPanel ? input : grid != nullptr ? grid->getSelectedOutputPort() : -1;
    program = grid != nullptr ? grid->getProgram() : nullptr;
    // With no port selected the index is -1 and the chain stays null, which the methods using it
    // check for.
    chain = program != nullptr && chainIndex >= 0 ? program->getChain (chainIndex) : nullptr;
    ioModel = main != nullptr ? main->getSubModel ("io") : nullptr;

    // The unit names the rear panel to draw; only the two diagrams we ship are loaded.
    const auto file = ioModel != nullptr ? ioModel->get<juce::String> ("portsPanelLayoutFile") : juce::String();
    // A refused file name leaves the view file and document as they were and sets layoutRefused.
    // The models above are already assigned by then.
    if (! isEmbeddedLayout (file))
    {
        VELMO_LOG_ERROR ("PortsPanelViewController: UNKNOWN LAYOUT FILE \"" << file << "\"");
        layoutRefused = true;
        return;
    }
    // When the unit asks for the drawing already in use, the existing document is kept.
    if (file != viewFile)
        replaceViewFile (file);
}

bool PortsPanelViewController::isEmbeddedLayout (const juce::String& file)
{
    return file == defaultViewFile || file == compactViewFile;
}

void PortsPanelViewController::replaceViewFile (const juce::String& file)
{
    // The file name and the document are replaced together so that they keep describing the same
    // drawing.
    viewFile = file;
    vmlDocument = std::make_unique<velmo::mvc::vml::DynamicVMLDocument> (interpreter.get(), file, [] (const juce::ValueTree&) {});
}

int PortsPanelViewController::getChainIndex() const
{
    // A missing chain gives row 0. A negative index is raised to 0 as well, since sendSelection
    // casts it to unsigned and -1 would become 4294967295.
    return chain != nullptr ? std::max (0, chain->get<int> ("index")) : 0;
}

// The id is looked up in the table of the given direction, so a wrong flag would silently name
// other jacks.
juce::StringArray PortsPanelViewController::portsOf (bool inputs, int id) const
{
    return inputs ? IOUtils::getInputPorts (ioModel.get(), id) : IOUtils::getOutputPorts (ioModel.get(), id);
}

std::vector<std::pair<int, juce::String>> PortsPanelViewController::assignable (bool inputs) const
{
    // Pairs of port id and jack name. A missing list gives an empty result, so callers that loop
    // over it do nothing.
    std::vector<std::pair<int, juce::String>> jacks;
    auto list = ioModel != nullptr ? ioModel->getSubModel<velmo::mvc::CollectionModelNode> (inputs ? "assignableInputs" : "assignableOutputs") : nullptr;
    if (list != nullptr)
        for (const auto& item : list->getItems())
            if (item != nullptr)
                jacks.emplace_back (item->get<int> ("index"), item->get<juce::String> ("port"));
    return jacks;
}

std::shared_ptr<velmo::mvc::ModelNode> PortsPanelViewController::portSettings (const juce::String& port) const
{
    // The settings node is found by name: "output1" reads "output1Settings". Callers must expect
    // null.
    if (deviceSettingsModel == nullptr || port.isEmpty())
        return nullptr;
    return deviceSettingsModel->getSubModel (port + "Settings");
}

//==============================================================================
void PortsPanelViewController::registerActions()
{

    registerAction ("showSelectPortMenu", [this] (const ActionArguments& arguments)
    {
        // The clicked component's name doubles as the key of the menu table, such as "usbButton".
        if (arguments.source != nullptr)
            showSelectPortMenu (arguments.source->getName());
    });
    registerAction ("updateIOSettingsUSB", [this] (const ActionArguments& arguments)
    {
        // The control passes the reference of the property it wrote, relative to the unit's settings.
        auto* main = mainState();
        if (main != nullptr && deviceSettingsModel != nullptr)
            IOSettingsMessageSender (main->getUsbController()).updateIOSettings (*deviceSettingsModel, arguments.value.toString());
    });
    registerAction ("selectPort", [this] (const ActionArguments& arguments)
    {
        // The modifiers are read when the click is handled, not taken from the arguments.
        if (arguments.source != nullptr)
            selectPort (*arguments.source, InputState::getCurrentModifiers());
    });
    registerAction ("updatePortState", [this] (const ActionArguments& arguments) { updatePortState (getSourceTag (arguments)); });
    registerAction ("modifierKeysChanged", [this] (const ActionArguments&)
    {
        // Shift changes the wording of the output jacks' tooltips only, so an input panel has
        // nothing to refresh.
        if (! isInputPanel)
            updateOutputTooltips (InputState::getCurrentModifiers().isShiftDown());
    });
}

void PortsPanelViewController::selectPort (juce::Component& jack, juce::ModifierKeys modifiers)
{
    // A jack the panel cannot assign (the other direction's, or one an FX loop holds) does nothing.
    if (! jack.isEnabled())
        return;
    // A tag without a selection sends nothing.
    if (auto selection = getPortSelection ((int) getNodeTag (jack), isInputPanel, modifiers.isShiftDown(), modifiers.isCommandDown()))
        sendSelection (*selection);
}

// Only a message goes out; the panel does not mark the new port itself. The chain index is the
// grid row, and inputs and outputs have separate messages.
void PortsPanelViewController::sendSelection (const PortSelection& selection) const
{
    auto* main = mainState();
    if (main == nullptr)
        return;
    GridMessageSender sender (main->getUsbController());
    const auto row = (std::uint32_t) getChainIndex();
    if (selection.input)
        sender.updateInput (row, (std::uint32_t) selection.id);
    else
        sender.updateOutput (row, (std::uint32_t) selection.id);
}

void PortsPanelViewController::updatePortState (int tag)
{
    const auto source = getPortStateSource (tag, isInputPanel);
    if (! source)
        return;
    auto ports = portsOf (source->input, source->id);
    // The USB id can stand for several ports but only the first is refreshed. With 2 ports the
    // call removes 1 entry starting at index 1.
    if (tag == usbTag && ports.size() > 1)
        ports.removeRange (1, ports.size() - 1);
    for (const auto& port : ports)
        updatePortButtonState (port);
}

void PortsPanelViewController::showSelectPortMenu (const juce::String& buttonId)
{
    auto button = jackPart<velmo::layout::DrawableButton> (buttonId);
    if (button == nullptr)
        return;
    const auto table = buildPortMenuTable (isInputPanel);
    const auto found = table.find (buttonId);
    // The groups are copied out because the table is local to this method, while the menu callback
    // keeps its own copy. A button without an entry gets no groups, so no items are added.
    const auto groups = found != table.end() ? found->second : std::vector<PortMenuGroup>();
    const bool inputs = isInputPanel;
    std::weak_ptr<bool> alive = std::make_shared<bool>();

    showMenu (juce::PopupMenu::Options().withTargetComponent (button.get()), menuStyle,
              [this, groups, inputs] (juce::PopupMenu& menu)
              {
                  for (const auto& group : groups)
                  {
                      menu.addSectionHeader (group.heading);
                      for (const int id : group.ids)
                      {
                          const auto text = inputs ? IOUtils::getInputLongName (ioModel.get(), id) : IOUtils::getOutputLongName (ioModel.get(), id);
                          // The item carries the direction together with the id, because the id
                          // alone is ambiguous between inputs and outputs.
                          layout::addMalvorMenuItem (menu, getMenuItemStyle (group.itemStyle), text, false, true,
                                                     [this, inputs, id] { sendSelection ({ inputs, id }); });
                      }
                  }
              },
              [] (int) {});
}

//==============================================================================
void PortsPanelViewController::connectToModel()
{
    BasePanelViewController::connectToModel();
    if (deviceSettingsModel != nullptr)
        observeModelNodeWithSpecs (deviceSettingsModel.get(),
                                   { Observation ("output12Linked", Observation::didChangeLate, [this] { updateLinked12Button(); }),
                                     Observation ("output34Linked", Observation::didChangeLate, [this] { updateLinked34Button(); }) },
                                   0);

    const bool inputs = isInputPanel;
    // The pair relies on order: before the change the model still holds the old port, so its jacks
    // go back to their plugged look; after it the new port's jacks are highlighted. Going from
    // output 5 to 4 restores the jacks of 5, then lights those of 4. Restoring only after the
    // change would leave the old ones lit.
    if (gridModel != nullptr)
        observeModelNodeWithSpecs (gridModel.get(),
                                   { Observation (inputs ? "hoverInputPort" : "hoverOutputPort", Observation::willChangeLate,
                                           [this, inputs] { inputs ? restoreHoveredInputPorts() : restoreHoveredOutputPorts(); }),
                                     Observation (inputs ? "hoverInputPort" : "hoverOutputPort", Observation::didChangeLate,
                                           [this, inputs] { inputs ? highlightHoveredInputPorts() : highlightHoveredOutputPorts(); }) },
                                   0);

    // The list holds shared pointers to the observed settings nodes. Clearing it first keeps a
    // second connection from piling up entries.
    observedSettings.clear();
    for (const auto& [id, jack] : assignable (inputs))
    {
        const auto ports = portsOf (inputs, id);
        if (ports.isEmpty())
            continue;
        // The first port stands for the id, here and in viewDidLoad. Its name is captured by
        // value, since the array ends with this pass of the loop.
        const auto port = ports[0];
        if (auto settings = portSettings (port))
        {
            observeModelNode (settings.get(), Observation ("plugged", Observation::didChangeLate, [this, port] { updatePortButtonState (port); }), 0);
            observedSettings.push_back (settings);
        }
    }

    // A block whose id changes can alter which ports the chain may use, so every assignable jack
    // of this direction is checked again.
    if (chain != nullptr)
        for (int i = 0; i < chain->getNumModels(); ++i)
            if (auto block = chain->getModel (i))
                observeModelNode (block.get(), Observation ("id", Observation::didChangeLate, [this, inputs] { updateAssignableButtons (inputs); }), 0);
}

void PortsPanelViewController::disconnectFromModel()
{
    observedSettings.clear();
    BasePanelViewController::disconnectFromModel();
}

void PortsPanelViewController::viewDidLoad()
{
    BasePanelViewController::viewDidLoad();
    const bool inputs = isInputPanel;

    // Only the panel's own jacks (and USB, which both directions have) can be picked; the FX-loop
    // rule then disables the ones a loop holds, and that wins.
    for (const auto* jack : { "input1", "input2", "return1", "return2", "send1", "send2", "output1", "output2", "output3", "output4" })
        enableJack (jack, false);
    for (const auto& [id, jack] : assignable (inputs))
        enableJack (jack, true);
    // USB is enabled apart from the list, so it stays available even when no jack is assignable.
    enableJack ("usb", true);

    // The looks after the enabling, which gives a button back its normal look.
    for (const auto& [id, jack] : assignable (inputs))
    {
        const auto ports = portsOf (inputs, id);
        if (! ports.isEmpty())
            updatePortButtonState (ports[0]);
    }

    if (inputs)
    {
        // This may enable and repaint the jacks again, so the hover look has to come last or it
        // would be overwritten.
        updateInputPortButtons();
        restoreHoveredInputPorts();
        highlightHoveredInputPorts();
    }
    else
    {
        // The link buttons are enabled here only for outputs, though their toggle state is set at
        // the end for both directions.
        for (const auto* id : { "linked12Button", "linked34Button" })
            if (auto button = jackPart<velmo::layout::DrawableButton> (id))
                button->setEnabled (true);
        updateOutputPortButtons();
        restoreHoveredOutputPorts();
        highlightHoveredOutputPorts();
    }

    // The other direction's jacks say nothing when pointed at.
    if (inputs)
        for (const auto* jack : outputSideJacks)
            if (auto button = jackPart<velmo::layout::DrawableButton> (juce::String (jack) + "Button"))
                button->setTooltip ({});
    if (! inputs)
        for (const auto* jack : inputSideJacks)
            if (auto button = jackPart<velmo::layout::DrawableButton> (juce::String (jack) + "Button"))
                button->setTooltip ({});

    updateLinked12Button();
    updateLinked34Button();
}

void PortsPanelViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    // Sets the wording for a Shift key that is already held when the panel appears; later changes
    // arrive through the modifierKeysChanged action.
    if (! isInputPanel)
        updateOutputTooltips (InputState::getCurrentModifiers().isShiftDown());
}

//==============================================================================
void PortsPanelViewController::enableJack (const juce::String& port, bool enabled)
{
    // Button and label are looked up separately, so a drawing that has only one of them still gets
    // that one set.
    if (auto button = jackPart<velmo::layout::DrawableButton> (port + "Button"))
        button->setEnabled (enabled);
    if (auto label = jackPart<velmo::layout::TextLabel> (port + "Label"))
        label->setEnabled (enabled);
}

void PortsPanelViewController::updatePortButtonState (const juce::String& port)
{
    auto button = jackPart<velmo::layout::DrawableButton> (port + "Button");
    if (button == nullptr)
        return;
    auto settings = portSettings (port);
    // A missing settings node or a missing property counts as unplugged.
    const bool plugged = settings != nullptr && settings->hasProperty ("plugged") && settings->get<bool> ("plugged");
    // The pressed look stands for a plugged jack, so it says nothing about the mouse. Calling this
    // also removes a hover look set by setPortButtonsState.
    button->setState (plugged ? juce::Button::buttonDown : juce::Button::buttonNormal);
}

void PortsPanelViewController::setPortButtonsState (const juce::StringArray& ports, juce::Button::ButtonState state)
{
    // The given look replaces the plugged look without regard to the settings;
    // updatePortButtonState brings it back. Ports without a button are skipped.
    for (const auto& port : ports)
        if (auto button = jackPart<velmo::layout::DrawableButton> (port + "Button"))
            button->setState (state);
}

void PortsPanelViewController::restoreHoveredInputPorts()
{
    // Reads the port from the model at the time of the call, so it must run before the hover value
    // changes to reach the jacks that were lit. Without a grid model it falls back to id 0.
    const int hovered = gridModel != nullptr ? gridModel->get<int> ("hoverInputPort") : 0;
    for (const auto& port : portsOf (true, hovered))
        updatePortButtonState (port);
}

void PortsPanelViewController::highlightHoveredInputPorts()
{
    const int hovered = gridModel != nullptr ? gridModel->get<int> ("hoverInputPort") : 0;
    setPortButtonsState (portsOf (true, hovered), juce::Button::buttonOver);
}

// The output counterpart, with the same need to run while the old hover value is still in place.
void PortsPanelViewController::restoreHoveredOutputPorts()
{
    const int hovered = gridModel != nullptr ? gridModel->get<int> ("hoverOutputPort") : 0;
    for (const auto& port : portsOf (false, hovered))
        updatePortButtonState (port);
}

void PortsPanelViewController::highlightHoveredOutputPorts()
{
    const int hovered = gridModel != nullptr ? gridModel->get<int> ("hoverOutputPort") : 0;
    setPortButtonsState (portsOf (false, hovered), juce::Button::buttonOver);
}

void PortsPanelViewController::updateAssignableButtons (bool inputs)
{
    // Without a program there is nothing to check against, and the jacks stay as viewDidLoad
    // enabled them.
    if (program == nullptr)
        return;
    for (const auto& [id, jack] : assignable (inputs))
    {
        juce::String message;
        // The check also fills in a message, which is not used here; only the result decides
        // whether the jack is enabled.
        const bool free = inputs ? IOUtils::canSelectInputPort (id, *program, message) : IOUtils::canSelectOutputPort (id, *program, message);
        // The enabling goes first because it gives the button back its normal look, which would
        // wipe out the plugged look set below.
        enableJack (jack, free);
        const auto ports = portsOf (inputs, id);
        if (! ports.isEmpty())
            updatePortButtonState (ports[0]);
    }
}

void PortsPanelViewController::updateInputPortButtons() { updateAssignableButtons (true); }
void PortsPanelViewController::updateOutputPortButtons() { updateAssignableButtons (false); }

void PortsPanelViewController::updateLinkedButton (const juce::String& buttonId, const juce::String& property)
{
    // Missing settings or a missing property show the pair as unlinked.
    const bool linked = deviceSettingsModel != nullptr && deviceSettingsModel->hasProperty (property) && deviceSettingsModel->get<bool> (property);
    if (auto button = jackPart<velmo::layout::DrawableButton> (buttonId))
        button->setToggleState (linked, juce::dontSendNotification);
}

void PortsPanelViewController::updateLinked12Button() { updateLinkedButton ("linked12Button", "output12Linked"); }
void PortsPanelViewController::updateLinked34Button() { updateLinkedButton ("linked34Button", "output34Linked"); }

void PortsPanelViewController::updateOutputTooltips (bool shift)
{
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    // Without a view or its tree there are no tooltips to size yet; viewDidAppear calls this
    // again.
    if (tree == nullptr)
        return;
    const auto component = [tree] (const juce::String& id) -> std::shared_ptr<juce::Component>
    { return tree->hasComponent (id) ? tree->findComponent (id) : nullptr; };

    // Widths go into the layout's bounds, so that later layout passes keep them.
    const auto setWidth = [tree] (const juce::String& id, int width)
    {
        // An id the drawing lacks is skipped before its bounds are asked for.
        if (! tree->hasComponent (id))
            return;
        tree->setNodeBounds (id, tree->getNodeBounds (id).withWidth (width).toString());
    };

    for (const auto* jack : outputJacks)
    {
        const juce::String o (jack);
        // The Command icon is collapsed to no width without Shift, and its neighbours move along
        // with the change.
        if (auto icon = component (o + "ttCmd"))
            velmo::layout::setBoundsShiftingSiblings (*icon, icon->getX(), icon->getY(), shift ? 21 : 0, icon->getHeight());
        if (auto label = jackPart<velmo::layout::TextLabel> (o + "TooltipLabel"))
            label->setText (shift ? "Multiple outputs" : "Stereo pair", juce::dontSendNotification);
        // The label grows by 109 - 75 = 34 and the icon by 21, which together make the 55 that the
        // whole tooltip gains, 298 - 243. Changing one of these widths means adjusting the others.
        setWidth (o + "TooltipLabel", shift ? 109 : 75);
        setWidth (o + "Tooltip", shift ? 298 : 243);
    }
    // A hint shown while Shift goes down or up takes its new size at once.
    getManager().updateTooltip();
}
} // namespace velmo::malvor::common
