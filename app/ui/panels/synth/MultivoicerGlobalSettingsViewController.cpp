/*
 * Ties a page of global parameters to a quantize button, combo boxes, sliders and a sidechain box.
 * Changes arrive through one refresh callback set in connectToModel; viewDidAppear fills the
 * menus, makes the missing controls and then runs the same updates once for the state it starts
 * with. The voicing menu comes from the parameter's step names: getVoicingEntries sorts them into
 * groups and buildVoicingMenu turns the groups into submenus. The grid's expression assignment
 * mode decides whether the expression controls are shown and where the quantize marker sits.
 */
#include "app/ui/panels/synth/MultivoicerGlobalSettingsViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/ui/layout/ExpAssignmentMarker.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/panels/parameters/ComboBoxViewController.h"
#include "app/ui/panels/parameters/TwoToneSliderViewController.h"
#include "app/ui/panels/synth/MultivoicerVoicePanelViewController.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/Style.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    struct SliderRow
    {
        unsigned long parameter;
        const char* container;
    };
    constexpr SliderRow sliderRows[] { { 31, "toneContainer" }, { 3, "tuningContainer" }, { 34, "widthContainer" },
                                       { 33, "unisonContainer" }, { 35, "outputContainer" } };
    const char* const voicingBoxId = "voicingComboBox";
    const char* const markerId = "quantizeExpAssignmentMarker";

    const juce::String& separator()
    {
        // Built on the first call and then shared, so splitting a list of step names does not
        // decode the UTF-8 text each time.
        static const juce::String text { juce::CharPointer_UTF8 (MultivoicerGlobalSettingsViewController::voicingSeparator) };
        return text;
    }

    /** The group a voicing step names: the text before the separator, the whole name without one. */
    juce::String groupOf (const juce::String& step)
    {
        const int at = step.indexOf (separator());
        return (at < 0 ? step : step.substring (0, at)).toUpperCase();
    }

    /** The item a voicing step names: the text after the separator, nothing without one. */
    juce::String itemOf (const juce::String& step)
    {
        const int at = step.indexOf (separator());
        // length() counts characters, not UTF-8 bytes, so the whole separator is skipped even when
        // it holds characters outside ASCII.
        return at < 0 ? juce::String() : step.substring (at + separator().length()).toUpperCase();
    }
} // namespace

MultivoicerGlobalSettingsViewController::MultivoicerGlobalSettingsViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                                  const juce::Identifier& identifier, const juce::String& viewFile)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile)
{
}

MultivoicerGlobalSettingsViewController::MultivoicerGlobalSettingsViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                                  const juce::Identifier& identifier, const juce::String& viewFile,
                                                                                  std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile, std::move (definition))
{
}

MultivoicerGlobalSettingsViewController::~MultivoicerGlobalSettingsViewController() = default;

// This table also decides which parameters connectToModel observes for scene mode and which icons
// viewDidAppear refreshes, so a new entry is picked up in both places.
std::unordered_map<int, juce::String> MultivoicerGlobalSettingsViewController::getSceneModeIcons()
{
    return { { (int) quantizeParameter, "quantizeSceneModeIcon" },
             { (int) keyParameter, "keySceneModeIcon" },
             { (int) scaleParameter, "scaleSceneModeIcon" },
             { (int) voicingParameter, "voicingSceneModeIcon" } };
}

// Without a grid state the answer is false, and the page keeps its normal layout.
bool MultivoicerGlobalSettingsViewController::isAssigningExpressions() const
{
    auto* grid = gridState();
    return grid != nullptr && grid->isExpAssignmentSelected();
}

void MultivoicerGlobalSettingsViewController::registerActions()
{
    MonosynthBaseViewController::registerActions();
    registerAction ("toggleQuantizeExpression", [this] (const ActionArguments&)
    {
        applyExpressionButton ("quantizeExpressionButton", quantizeParameter, 1);
    });
    registerAction ("toggleQuantizeExpressionType", [this] (const ActionArguments&)
    {
        // Outside assignment mode the click does nothing.
        if (isAssigningExpressions() && quantizeParameter < programParameters.size())
            swapExpressionPedal (quantizeParameter);
    });
    registerAction ("setParameterSceneMode", [this] (const ActionArguments& arguments)
    {
        const auto index = parameterTagOf (arguments);
        auto parameter = programParameterAt (index);
        // A parameter that already has an expression gets no scene mode menu.
        if (arguments.source != nullptr && parameter != nullptr && parameter->hasNoExpression())
            handleParameterSceneModeMenu (*arguments.source, index);
    });
}

void MultivoicerGlobalSettingsViewController::connectToModel()
{
    MonosynthBaseViewController::connectToModel();
    parameterRefreshCallback = [this] (unsigned long index, bool)
    {
        if (index == quantizeParameter)
            updateQuantizeButton();
        if (index == midiChannelParameter)
            updateMidiMasks();
        for (const auto& [box, parameter] : comboBoxParameters)
            if (index == parameter)
            {
                // Scale 0 disables the key and voicing boxes, so a change of scale has to update
                // them as well as its own box.
                if (index == scaleParameter)
                    updateKeyAndVoicingEnabled();
                syncComboBoxWithParameter (box, parameter);
            }
    };
    for (auto index : { quantizeParameter, midiChannelParameter, keyParameter, scaleParameter, voicingParameter })
        observeParameterValue (index);
    // The mode is read once, while connecting. Layout and appearance refresh the marker in either
    // mode, so it does not depend on this observer alone.
    if (isAssigningExpressions())
        if (auto quantize = programParameterAt (quantizeParameter))
            observeModelNode (quantize.get(), Observation ("expression", Observation::didChangeLate, [this] { updateQuantizeExpressionMarker(); }), 0);
    for (const auto& [index, icon] : getSceneModeIcons())
    {
        // A plain copy for the callback: the map is a temporary that ends with the loop, and a
        // C++17 lambda cannot capture a structured binding.
        const int shown = index;
        observeSceneMode ((unsigned long) index, [this, shown]
        {
            updateSceneModeIcon (shown);
            if (shown == (int) quantizeParameter)
                updateQuantizeSceneMode();
        });
    }
}

void MultivoicerGlobalSettingsViewController::viewDidAppear()
{
    MonosynthBaseViewController::viewDidAppear();
    // The boxes get their items first, since syncComboBoxWithParameter further down can only show
    // a step that is in the list.
    fillComboBoxWithStepNames ("keyComboBox", keyParameter);
    fillComboBoxWithStepNames ("scaleComboBox", scaleParameter);
    buildVoicingMenu();
    addControls();
    updateQuantizeButton();
    updateMidiMasks();
    updateKeyAndVoicingEnabled();
    for (const auto& [box, parameter] : comboBoxParameters)
        if (parameter < parameterValues.size())
            syncComboBoxWithParameter (box, parameter);
    updateQuantizeExpressionMarker();
    for (const auto& entry : getSceneModeIcons())
        updateSceneModeIcon (entry.first);
    updateQuantizeSceneMode();
}

void MultivoicerGlobalSettingsViewController::addControls()
{
    for (const auto& row : sliderRows)
    {
        // The name is built from the container, "toneContainerViewController" for the first row,
        // and serves as the key that keeps a control from being made twice.
        const juce::Identifier id (juce::String (row.container) + "ViewController");
        // A second appearance finds its controls in place.
        if (row.parameter >= parameterValues.size() || findChild (id) != nullptr)
            continue;
        auto slider = std::make_shared<TwoToneSliderViewController> (modelType, row.parameter, getManager(), this, id,
                                                                     MultivoicerVoicePanelViewController::sliderViewFile,
                                                                     MultivoicerVoicePanelViewController::sliderStyles, false, false);
        slider->setContainer (row.container);
        addAndShowChild (slider, {});
    }
    const juce::Identifier sidechainId ("sidechainViewController");
    if (sidechainParameter < parameterValues.size() && findChild (sidechainId) == nullptr)
    {
        auto box = std::make_shared<ComboBoxViewController> (SlotModel, sidechainParameter, getManager(), this, sidechainId, "comboboxView.xml");
        box->setContainer ("sidechainContainer");
        addAndShowChild (box, {});
    }
}

void MultivoicerGlobalSettingsViewController::viewDidLayout()
{
    MonosynthBaseViewController::viewDidLayout();
    // In assignment mode the quantize button takes the bounds of the expression toggle. This
    // follows the base class's layout and is repeated on each pass, so the bounds match the
    // toggle's current place.
    if (isAssigningExpressions())
    {
        showComponent ("quantizeExpressionToggle", true);
        showComponent ("quantizeExpressionButton", true);
        auto* toggle = headerComponent ("quantizeExpressionToggle");
        if (auto* button = headerComponent ("quantizeButton"); button != nullptr && toggle != nullptr)
            button->setBounds (toggle->getBounds());
    }
    updateQuantizeExpressionMarker();
}

// Cuts the flat step list into groups by voicingGroupSizes. Ids count from 1, so the step for an
// id is steps[id - 1], and they run on across the groups. If the sizes add up to 9 and there are
// ten names, the loops end with id 10, which goes to the last name as an entry of its own.
std::vector<MultivoicerGlobalSettingsViewController::VoicingEntry>
    MultivoicerGlobalSettingsViewController::getVoicingEntries (const juce::StringArray& steps) const
{
    std::vector<VoicingEntry> entries;
    int id = 1;
    for (size_t g = 0; g < voicingGroupSizes.size() && id <= steps.size(); ++g)
    {
        VoicingEntry group;
        // The title comes from the group's first step alone; the steps after it are grouped by
        // count, not by comparing their text, so the sizes must fit the order of the names.
        group.title = groupOf (steps[id - 1]);
        group.style = g == 0 ? "voicingMenuItemFirstSubMenu" : "voicingMenuItemSubMenu";
        // A short step list fills the groups it reaches, and no item past its end.
        const int size = std::min (voicingGroupSizes[g], steps.size() - (id - 1));
        for (int k = 0; k < size; ++k, ++id)
        {
            group.items.emplace_back (id, itemOf (steps[id - 1]));
            // The test for the last item comes first, so a group with a single item gets the
            // "Last" style.
            group.itemStyles.push_back (k == size - 1 ? "voicingMenuItemLast" : k == 0 ? "voicingMenuItemFirst" : "voicingMenuItem");
        }
        entries.push_back (std::move (group));
    }
    // The closing entry has no items, which is how buildVoicingMenu tells a plain row from a
    // submenu. An empty step list yields no entries at all.
    if (! steps.isEmpty())
    {
        VoicingEntry last;
        last.title = steps[steps.size() - 1].toUpperCase();
        last.style = "voicingMenuItemLast";
        last.itemId = id;
        entries.push_back (std::move (last));
    }
    return entries;
}

void MultivoicerGlobalSettingsViewController::buildVoicingMenu()
{
    auto box = findComponent<velmo::layout::ComboBox> (voicingBoxId);
    auto* parameter = repositoryParameterAt (voicingParameter);
    if (box == nullptr || parameter == nullptr)
        return;
    // A view shown again keeps its box: the menu is filled afresh, not doubled.
    box->clear (juce::dontSendNotification);
    auto* root = box->getRootMenu();
    // Returns null when the style is not found; each caller then adds a plain item with the same
    // id and title, so the menu still works without its styling.
    const auto makeRow = [this] (const juce::String& style, const layout::MalvorMenuItem::Overrides& overrides = {})
    {
        auto found = getMenuItemStyle (style);
        return found != nullptr ? std::make_unique<layout::MalvorMenuItem> (*found, overrides) : nullptr;
    };
    for (const auto& entry : getVoicingEntries (parameter->getStepNames()))
    {
        if (entry.items.empty())
        {
            // The override holds the identifier's address, so the identifier is static and stays
            // valid for as long as the row is kept. The width makes this row as wide as the box.
            static const juce::Identifier preferredWidth ("preferredWidth");
            auto row = makeRow (entry.style, { { &preferredWidth, juce::String (box->getWidth()) } });
            if (row != nullptr)
                root->addCustomItem (entry.itemId, std::move (row), nullptr, entry.title);
            else
                root->addItem (entry.itemId, entry.title);
            continue;
        }
        juce::PopupMenu submenu;
        for (size_t k = 0; k < entry.items.size(); ++k)
        {
            auto row = makeRow (entry.itemStyles[k]);
            if (row != nullptr)
                submenu.addCustomItem (entry.items[k].first, std::move (row), nullptr, entry.items[k].second);
            else
                submenu.addItem (entry.items[k].first, entry.items[k].second);
        }
        auto row = makeRow (entry.style);
        // The row that opens a submenu has id 0, which JUCE keeps for "nothing chosen"; only the
        // items inside carry step ids. The custom row gets its own copy of the submenu, as the
        // local one ends with this pass.
        if (row != nullptr)
            root->addCustomItem (0, std::move (row), std::make_unique<const juce::PopupMenu> (submenu), entry.title);
        else
            root->addSubMenu (entry.title, submenu);
    }
}

void MultivoicerGlobalSettingsViewController::updateQuantizeButton()
{
    // No notification is sent, so showing the parameter's value does not act like a click and
    // write it back.
    if (auto* button = dynamic_cast<juce::Button*> (headerComponent ("quantizeButton")))
        button->setToggleState (roundedValueOf (quantizeParameter) != 0, juce::dontSendNotification);
}

void MultivoicerGlobalSettingsViewController::updateMidiMasks()
{
    // With a nonzero MIDI channel value both the voicing and the key/scale areas are covered; at 0
    // both masks go.
    const bool midi = roundedValueOf (midiChannelParameter) != 0;
    showComponent ("voicingDisabledMask", midi);
    showComponent ("keyScaleDisabledMask", midi);
}

void MultivoicerGlobalSettingsViewController::updateKeyAndVoicingEnabled()
{
    const bool scale = roundedValueOf (scaleParameter) != 0;
    for (const char* id : { "keyComboBox", voicingBoxId })
        if (auto* box = headerComponent (id))
        {
            box->setEnabled (scale);
            box->repaint();
        }
}

// An expression of 0 means no pedal, and a missing parameter is treated the same way, so the
// marker is hidden. With no program parameters at all the marker is left untouched.
void MultivoicerGlobalSettingsViewController::updateQuantizeExpressionMarker()
{
    if (programParameters.empty())
        return;
    auto quantize = programParameterAt (quantizeParameter);
    const int pedal = quantize != nullptr ? quantize->getExpression() : 0;
    if (auto marker = findComponent<layout::ExpAssignmentMarker> (markerId))
    {
        marker->setVisible (pedal != 0);
        // Only x depends on the mode, because the quantize button moves in viewDidLayout; y stays
        // where the layout put it.
        marker->setTopLeftPosition (isAssigningExpressions() ? markerXAssigning : markerX, marker->getY());
        marker->setExpression (pedal);
    }
}

void MultivoicerGlobalSettingsViewController::updateQuantizeSceneMode()
{
    auto* button = headerComponent ("quantizeButton");
    auto* node = dynamic_cast<velmo::layout::NodeComponent*> (button);
    auto* style = node != nullptr ? node->getComponentStyle() : nullptr;
    // A null style covers a missing button, a component that is not a NodeComponent and one
    // without a style, so past this point button is not null.
    if (style == nullptr)
        return;
    // The colour goes into the style only, so the button has to be repainted to show it.
    style->setColour ("selectedBackgroundColour", getColour (showsSceneMode (quantizeParameter) ? "N100" : "success"));
    button->repaint();
}
} // namespace velmo::malvor::common
