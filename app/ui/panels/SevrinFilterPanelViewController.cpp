/*
 * Keeps three band rows, their switches, labels, knobs and masks, in step with the parameter
 * values and with one integer in the grid model, the selected band. Actions write to the model,
 * and the observers set up in connectToModel then repaint from it, so the selection can also be
 * changed from outside this panel. A band's mask depends on its own switch, the section switch and
 * the bypass together, while its switch button follows its own parameter alone. viewDidAppear
 * builds the knobs before it colours them and paints the combined masks after the single ones.
 */
#include "app/ui/panels/SevrinFilterPanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc_controllers/controllers/View.h"

#include <algorithm>

namespace velmo::malvor::common
{
namespace
{
using Observation = velmo::mvc::ModelObserverSpec;

// Layout ids of one band's components. The position in bandParts is the band number, so the rows
// must keep the order of switchBandTable.
struct BandParts
{
    const char* switchId;
    const char* labelId;
    const char* sceneModeIconId;
    const char* maskId;
};
const BandParts bandParts[3] { { "lowSwitch", "lowLabel", "lowSwitchSceneModeIcon", "lowParametersDisabledMask" },
                               { "midSwitch", "midLabel", "midSwitchSceneModeIcon", "midParametersDisabledMask" },
                               { "highSwitch", "highLabel", "highSwitchSceneModeIcon", "highParametersDisabledMask" } };
} // namespace

// The keys are firstBandSwitch plus the band. The actions and updateSceneModeIcon work out the
// parameter by that sum instead of looking it up here, so the three numbers must stay consecutive.
const std::map<unsigned long, int> SevrinFilterPanelViewController::switchBandTable { { 34, 0 }, { 35, 1 }, { 36, 2 } };
// The band switches 34 to 36 are left out, so bandOfParameter gives -1 for them and selectBandOf
// ignores them. Their selection goes through switchBandTable in the refresh callback.
const std::map<int, std::vector<unsigned long>> SevrinFilterPanelViewController::bandParameterTable { { 0, { 0, 1, 2 } },
                                                                                                      { 1, { 3, 4 } },
                                                                                                      { 2, { 5, 6, 7 } } };
// updateKnobColours searches this table backwards to get from a parameter to its view, so each
// parameter in bandParameterTable needs an entry. Parameter 2 stands at position 6, so its knob is
// view 6.
const std::vector<unsigned long> SevrinFilterPanelViewController::viewParameterTable { 0, 1, 3, 5, 6, 41, 2, 4, 7, 44 };

// Searches the bands' lists in turn: 4 is found in band 1, while 41 has a view but no band and
// gives -1.
int SevrinFilterPanelViewController::bandOfParameter (unsigned long index)
{
    for (const auto& [band, parameters] : bandParameterTable)
        if (std::find (parameters.begin(), parameters.end(), index) != parameters.end())
            return band;
    return -1;
}

SevrinFilterPanelViewController::SevrinFilterPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
    setupController();
}

SevrinFilterPanelViewController::SevrinFilterPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile,
                                                                  std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupController();
}

SevrinFilterPanelViewController::~SevrinFilterPanelViewController() = default;

void SevrinFilterPanelViewController::setupController()
{
    // The panel source is set before repositoryModel is read for the parameter count; without a
    // repository model the count is 0 and no range is added.
    setPanelSource (SlotModel, true);
    connectToBypassParameter();
    const int count = repositoryModel != nullptr ? repositoryModel->getNumParameters() : 0;
    // The test keeps the subtraction from going negative: a count of 1 would give -1, which
    // becomes a huge number as an unsigned long. A count of 10 gives a range from 0 to 8.
    if (count > 2)
        addParameterRange ({ 0ul, (unsigned long) (count - 2) }, true);
    // Also called directly by the switch observers in connectToModel, so it must cope with an
    // index of any kind. The second argument is not used.
    parameterRefreshCallback = [this] (unsigned long index, bool)
    {
        selectBandOf (index);
        if (auto found = switchBandTable.find (index); found != switchBandTable.end())
        {
            if (gridModel != nullptr)
                gridModel->set<int> ("selectedSevrinEqBand", found->second);
            // A band is greyed out while it, or the whole section, is off.
            const bool on = flagOf (index) && flagOf (sectionSwitch);
            // The mask takes the combined state but the switch below takes the band's own flag.
            // With the section off and band 1 on, band 1 is greyed out while its switch still
            // shows the band's own setting.
            updateBandMask (index, on);
            updateBandSwitch (index, flagOf (index));
            updateBandStyles();
        }
        else if (index == sectionSwitch)
        {
            updateAllMasks();
        }
    };
}

//==============================================================================
bool SevrinFilterPanelViewController::flagOf (unsigned long index) const
{
    // A parameter that is absent reads as off, which leaves its band masked.
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
        return false;
    const auto value = parameterValues[index]->get ("value");
    // Values from 0.5 upwards count as on, so 0.5 is on and 0.49 is off.
    return ! value.isVoid() && static_cast<double> (value) >= 0.5;
}

int SevrinFilterPanelViewController::getSelectedBand() const
{
    const auto value = gridModel != nullptr ? gridModel->get ("selectedSevrinEqBand") : juce::var();
    // The stored number is not limited to 0 to 2. With any other value no band matches, and all of
    // them get the unselected look.
    return value.isVoid() ? 0 : static_cast<int> (value);
}

std::optional<unsigned long> SevrinFilterPanelViewController::parameterOf (const ActionArguments& arguments) const
{
    const auto index = parameterTagOf (arguments);
    // The list can hold empty entries, so the bound alone is not enough. The actions below do
    // nothing when they get no index.
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
        return std::nullopt;
    return index;
}

//==============================================================================
void SevrinFilterPanelViewController::registerActions()
{
    BasePanelViewController::registerActions();
    registerAction ("toggleParameterValue", [this] (const ActionArguments& arguments) {
        if (auto index = parameterOf (arguments))
            setParameterValue (*index);
    });
    registerAction ("setParameterValueOn", [this] (const ActionArguments& arguments) {
        if (auto index = parameterOf (arguments))
            setParameterValue (*index, juce::var (1));
    });
    registerAction ("setParameterValueOff", [this] (const ActionArguments& arguments) {
        if (auto index = parameterOf (arguments))
            setParameterValue (*index, juce::var (0));
    });
    // Selects the band before writing, so that handling a knob moves the selection even if the
    // value it sends equals the one already held.
    registerAction ("setParameterValue", [this] (const ActionArguments& arguments) {
        if (auto index = parameterOf (arguments))
        {
            selectBandOf (*index);
            setParameterValue (*index, arguments.value);
        }
    });
    registerAction ("setParameterValueFromText", [this] (const ActionArguments& arguments) {
        if (auto index = parameterOf (arguments))
            setParameterValue (*index, arguments.value.toString());
    });
    // The button state is turned round for the write: tag 1 with the toggle on writes 0 to
    // parameter 35. A missing source gives a null button and a tag of -1, and the action stops.
    registerAction ("filterSwitchToggled", [this] (const ActionArguments& arguments) {
        auto* button = dynamic_cast<velmo::layout::DrawableSwitch*> (arguments.source);
        const auto tag = arguments.source != nullptr ? getNodeTag (*arguments.source) : -1;
        if (button == nullptr || tag < 0 || tag > 2)
            return;
        // The switch shows "on" while the band is off.
        setParameterValue (firstBandSwitch + (unsigned long) tag, juce::var (button->getToggleState() ? 0 : 1));
    });
    registerAction ("setSwitchSceneMode", [this] (const ActionArguments& arguments) {
        const auto tag = arguments.source != nullptr ? getNodeTag (*arguments.source) : -1;
        // A null source leaves the tag at -1, so passing this test also means the source can be
        // dereferenced for the menu. While another model is auditioned, no menu opens.
        if (tag < 0 || tag > 2 || model == nullptr || auditionedModel != nullptr)
            return;
        const auto index = firstBandSwitch + (unsigned long) tag;
        // A switch driven by an expression pedal gets no scene mode menu, in line with
        // updateSceneModeIcon, which shows the icon only for a parameter without a pedal.
        if (model->getParameter ((int) index) != nullptr && ! hasExpressionPedal (index))
            handleParameterSceneModeMenu (*arguments.source, index);
    });
}

void SevrinFilterPanelViewController::connectToModel()
{
    BasePanelViewController::connectToModel();
    for (const auto& [index, band] : switchBandTable)
    {
        if (index >= parameterValues.size() || parameterValues[index] == nullptr)
            continue;
        // Wraps the callback in the same will and did refresh calls that a refresh needs around
        // it. The index is copied by an init capture because C++17 does not let a lambda capture a
        // structured binding by its plain name.
        observeModelNode (parameterValues[index].get(), Observation ("value", Observation::didChangeLate, [this, index = index] {
            selectBandOf (index);
            willRefreshParameter (index, false);
            if (parameterRefreshCallback)
                parameterRefreshCallback (index, false);
            didRefreshParameter (index, false);
        }), 0);
    }
    // The knob parameters of the three bands. A change of value selects the band whatever wrote
    // it, not just a touch on this panel.
    for (const unsigned long index : { 0ul, 1ul, 3ul, 5ul, 6ul, 2ul, 4ul, 7ul })
        if (index < parameterValues.size() && parameterValues[index] != nullptr)
            observeModelNode (parameterValues[index].get(), Observation ("value", Observation::didChangeLate, [this, index] { selectBandOf (index); }), 0);
    if (sectionSwitch < parameterValues.size() && parameterValues[sectionSwitch] != nullptr)
        observeModelNode (parameterValues[sectionSwitch].get(), Observation ("value", Observation::didChangeLate, [this] { updateAllMasks(); }), 0);
    // The selection may be written by another controller, so the knob colours and styles follow
    // the property and not the local action.
    if (gridModel != nullptr)
        observeModelNode (gridModel.get(), Observation ("selectedSevrinEqBand", Observation::didChangeLate, [this] {
            updateKnobColours();
            updateBandStyles();
        }), 0);
    // The bypass is part of each mask's condition, so a change of it has to work out all the masks
    // again.
    if (sceneBypass != nullptr)
        observeModelNode (sceneBypass.get(), Observation ("bypass", Observation::didChangeLate, [this] { updateAllMasks(); }), 0);
    if (auto source = getSourceModel())
        for (int band = 0; band < 3; ++band)
            if (auto parameter = source->getParameter ((int) firstBandSwitch + band))
                observeModelNode (parameter.get(), Observation ("sceneMode", Observation::didChangeLate, [this, band] { updateSceneModeIcon (band); }), 0);
}

void SevrinFilterPanelViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    // The knobs must exist before updateKnobColours looks them up, or they would keep their
    // default colour.
    makeParameterViews();
    updateKnobColours();
    updateBandStyles();
    for (const auto& [index, band] : switchBandTable)
    {
        updateBandMask (index, flagOf (index));
        updateBandSwitch (index, flagOf (index));
    }
    // Must follow the loop above, which looks at the band flags alone. Run the other way round, a
    // band that is on would lose its mask while the section is off.
    updateAllMasks();
    for (int band = 0; band < 3; ++band)
        updateSceneModeIcon (band);
}

//==============================================================================
void SevrinFilterPanelViewController::makeParameterViews()
{
    // Old views go first, so that appearing again does not add a second set. The ten slots are
    // then hidden, and views are created for the first nine table entries whose parameter exists.
    removeParameterViewControllers();
    for (unsigned long n = 0; n < getParametersPerPage(); ++n)
        setParameterComponentVisible (n, false);
    for (int n = 0; n < numViews; ++n)
        if (auto* parameter = repositoryParameterAt (viewParameterTable[(size_t) n]))
            createParameterViewController ((unsigned long) n, *parameter);
}

void SevrinFilterPanelViewController::selectBandOf (unsigned long index)
{
    const int band = bandOfParameter (index);
    // Stops needless writes when the band is already selected. An unset property reads as band 0,
    // so touching band 0 then leaves it unset.
    if (band < 0 || gridModel == nullptr || getSelectedBand() == band)
        return;
    gridModel->set<int> ("selectedSevrinEqBand", band);
    // Styles are repainted at once; the knob colours are left to the property's observer.
    updateBandStyles();
}

void SevrinFilterPanelViewController::updateKnobColours()
{
    const int selected = getSelectedBand();
    const auto highlight = juce::Colour::fromString (selectedKnobColour);
    for (const auto& [band, parameters] : bandParameterTable)
        for (const auto index : parameters)
        {
            const auto at = std::find (viewParameterTable.begin(), viewParameterTable.end(), index);
            const auto view = (unsigned long) (at - viewParameterTable.begin());
            // The result is null when the view was not created or is not a knob, and such a view
            // is passed over. A knob whose own view is not loaded yet is skipped too.
            auto knob = std::dynamic_pointer_cast<KnobViewController> (findChild (juce::Identifier (getParameterViewControllerId (view))));
            if (knob != nullptr && knob->isViewLoaded())
                knob->setKnobTrackColour (KnobViewController::knobId, 0, band == selected ? highlight : layout::paletteColour (14));
        }
}

void SevrinFilterPanelViewController::updateBandStyles()
{
    if (! isViewLoaded())
        return;
    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    if (skin == nullptr)
        return;
    const int selected = getSelectedBand();
    // A missing component or style leaves that part as it is, so a skin without one of the styles
    // still gets the others.
    const auto restyle = [&] (const char* id, const char* type, const char* styleName) {
        auto part = std::dynamic_pointer_cast<velmo::layout::NodeComponent> (getComponent (id));
        auto style = skin->getStyle (type, styleName);
        if (part != nullptr && style != nullptr)
            part->setStyle (*style);
    };
    for (int band = 0; band < 3; ++band)
    {
        const bool chosen = band == selected;
        restyle (bandParts[band].switchId, "drawableSwitch", chosen ? "sevrinFilterBypassSwitchSelected" : "cabsimChannelBypassSwitch");
        restyle (bandParts[band].labelId, "textLabel", chosen ? "sevrinSelectedBand" : "N90Label13Left");
    }
}

void SevrinFilterPanelViewController::updateBandMask (unsigned long switchIndex, bool on)
{
    if (! isViewLoaded())
        return;
    // Any index other than 35 and 36 falls to band 0, so callers must pass a band switch.
    const int band = switchIndex == 36 ? 2 : switchIndex == 35 ? 1 : 0;
    // The bypass wins over the flag: a band that is on is still masked while the block is
    // bypassed.
    if (auto mask = getComponent (bandParts[band].maskId))
        mask->setVisible (isBypassed() || ! on);
}

void SevrinFilterPanelViewController::updateAllMasks()
{
    if (! isViewLoaded())
        return;
    const bool section = flagOf (sectionSwitch);
    for (const auto& [index, band] : switchBandTable)
        updateBandMask (index, section && flagOf (index));
    // This mask covers the switches themselves and ignores the single bands, so a band that is off
    // can still be switched on while the section is on.
    if (auto mask = getComponent ("switchContainerDisabledMask"))
        mask->setVisible (! section || isBypassed());
}

void SevrinFilterPanelViewController::updateBandSwitch (unsigned long switchIndex, bool on)
{
    const int band = switchIndex == 36 ? 2 : switchIndex == 35 ? 1 : 0;
    // The state is set without a notification, so a repaint from the model does not come back as a
    // click and write the parameter again.
    if (auto button = isViewLoaded() ? std::dynamic_pointer_cast<juce::Button> (getComponent (bandParts[band].switchId)) : nullptr)
        button->setToggleState (! on, juce::dontSendNotification);
}

void SevrinFilterPanelViewController::updateSceneModeIcon (int band)
{
    if (band < 0 || band > 2 || ! isViewLoaded())
        return;
    auto source = getSourceModel();
    auto parameter = source != nullptr ? source->getParameter ((int) firstBandSwitch + band) : nullptr;
    // The null test comes first, so the later terms are not evaluated without a parameter and the
    // icon is simply hidden.
    if (auto icon = getComponent (bandParts[band].sceneModeIconId))
        icon->setVisible (parameter != nullptr && parameter->getExpression() == noPedal && static_cast<bool> (parameter->get ("sceneMode")));
}
} // namespace velmo::malvor::common
