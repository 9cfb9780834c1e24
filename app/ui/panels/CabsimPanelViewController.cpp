#include "app/ui/panels/CabsimPanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/MicBackground.h"
#include "app/ui/layout/MicSlider.h"
#include "app/ui/panels/CabsimChannelPanelViewController.h"
#include "app/ui/panels/CustomIrBrowserViewController.h"
#include "app/ui/panels/IrLoaderPanelViewController.h"
#include "app/ui/panels/cabsim/DefaultCabsimPanelStrategy.h"
#include "app/ui/panels/cabsim/MerrowXCabsimPanelStrategy.h"
#include "app/ui/panels/cabsim/SevrinCabsimPanelStrategy.h"
#include "app/ui/panels/cabsim/TolvarCabsimPanelStrategy.h"
#include "app/ui/panels/parameters/ComboBoxViewController.h"
#include "app/ui/panels/parameters/DistanceButtonsViewController.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "app/ui/panels/parameters/TwoWaySwitchViewController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc_controllers/controllers/View.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    constexpr unsigned blockMenu = 507;
    constexpr int switchKind = 2;
    constexpr int comboBoxKind = 11;
    constexpr int sharedKnobColour = 14;
    constexpr float graphLowestFrequency = 20.0f, graphHighestFrequency = 20000.0f;
    constexpr float graphLowestGain = -12.0f, graphHighestGain = 12.0f;
    constexpr float filterQ = 0.1f;

    const char* const expressionBypassButtonId = "expressionBypassButton";
    const char* const expressionBypassComboBoxId = "expressionBypassComboBox";

    juce::String keyOf (const std::shared_ptr<velmo::mvc::ModelNode>& item)
    {
        return item != nullptr && item->hasProperty ("key") ? item->get ("key").toString() : juce::String();
    }

    juce::String sideOf (int channel) { return channel == 1 ? "cabsimRight" : "cabsimLeft"; }

    /** A cabinet belongs to a plug-in family when the repository linked it to a plug-in
        subcategory, or when the catalogue gives it a plug-in id. */
    bool hasPluginFamily (const modelRepo::Model& model)
    {
        return model.getPluginSubCategory() != nullptr || (model.hasProperty ("pluginId") && model.getPluginId() >= 0);
    }

    std::unique_ptr<CabsimPanelStrategy> strategyFor (const modelRepo::Model* model)
    {
        if (model == nullptr || ! hasPluginFamily (*model))
            return std::make_unique<DefaultCabsimPanelStrategy>();
        if (model->isSevrin() || model->isSevrinCab())
            return std::make_unique<SevrinCabsimPanelStrategy>();
        if (model->isMerrowXCab())
            return std::make_unique<MerrowXCabsimPanelStrategy>();
        if (model->isTolvarCab())
            return std::make_unique<TolvarCabsimPanelStrategy>();
        return std::make_unique<PluginCabsimPanelStrategy>();
    }
} // namespace

CabsimPanelViewController::CabsimPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
    setupController();
}

CabsimPanelViewController::CabsimPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupController();
}

CabsimPanelViewController::~CabsimPanelViewController()
{
    if (auto graph = isViewLoaded() ? findComponent<layout::EqResponse> ("cabEqResponse") : nullptr)
    {
        graph->setDataSource (nullptr);
        graph->setStateSource (nullptr);
    }
    if (auto browser = getIrBrowser())
        browser->setBrowserStateSource (nullptr);
}

void CabsimPanelViewController::setupController()
{
    setPanelSource (SlotModel, true);
    // The block's last two parameters (mute and bypass) have no view.
    const auto block = getSourceModel();
    const auto count = block != nullptr ? (unsigned long) block->getNumParameters() : 0ul;
    if (count > 2)
        addParameterRange ({ 0ul, count - 2 }, false);
    connectToBypassParameter();

    parameterRefreshCallback = [this] (unsigned long index, bool animated)
    {
        const auto o = (unsigned long) getChannelParameterOffset();
        const auto e = (unsigned long) getEqParameterOffset();
        if (index == o + 1)
        {
            updateMicState (0);
            refreshIrBrowser();
            return;
        }
        if (index == getChannelBypassIndex (0))
            return updateDisabledMasks();
        if (index == o + 4)
            return updateMicSlider (0, MicAxis::distance);
        if (index == o + 5)
            return updateMicSlider (0, MicAxis::position);
        if (index == e + 16 || index == e + 17)
        {
            updateEqBand (index == e + 16 ? 0 : 1);
            refreshEqResponse();
        }
        if (index == o + 9)
        {
            updateMicState (1);
            refreshIrBrowser();
            return;
        }
        if (index == getChannelBypassIndex (1))
            return updateDisabledMasks();
        if (index == o + 12)
            return updateMicSlider (1, MicAxis::distance);
        if (index == o + 13)
            return updateMicSlider (1, MicAxis::position);
        handleExtraParameterChange (index, animated);
    };

    eqCalculator = std::make_unique<EqResponseCalculator> (0, (std::size_t) 2);
    strategy = strategyFor (repositoryModel);
    strategy->configurePanel (*this);
}

int CabsimPanelViewController::getChannelParameterOffset() const { return 0; }
int CabsimPanelViewController::getEqParameterOffset() const { return 0; }
void CabsimPanelViewController::handleExtraParameterChange (unsigned long, bool) {}

unsigned long CabsimPanelViewController::getNumberOfPages()
{
    return strategy != nullptr ? (unsigned long) std::max (1, strategy->getNumberOfSections (*this)) : 1ul;
}

unsigned long CabsimPanelViewController::getChannelBypassIndex (int channel) const
{
    return (unsigned long) (getChannelParameterOffset() + channelBypassParameters[channel == 1 ? 1 : 0]);
}

bool CabsimPanelViewController::getParameterFlag (unsigned long index) const
{
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
        return false;
    const auto value = parameterValues[index]->get ("value");
    return ! value.isVoid() && static_cast<double> (value) >= 0.5;
}

juce::String CabsimPanelViewController::getParameterText (unsigned long index) const
{
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
        return {};
    const auto value = parameterValues[index]->get ("value");
    return value.isString() ? value.toString() : juce::String();
}

bool CabsimPanelViewController::isChannelBypassed (int channel) const { return getParameterFlag (getChannelBypassIndex (channel)); }
bool CabsimPanelViewController::isRoomOn (int side) const { return getParameterFlag ((unsigned long) roomActiveParameters[side == 1 ? 1 : 0]); }

juce::String CabsimPanelViewController::gridText (const char* property) const
{
    const auto value = gridModel != nullptr ? gridModel->get (property) : juce::var();
    return value.isVoid() ? juce::String() : value.toString();
}

void CabsimPanelViewController::setGridText (const char* property, const juce::String& text)
{
    if (gridModel != nullptr)
        gridModel->set<juce::String> (property, text);
}

std::optional<unsigned long> CabsimPanelViewController::getIrTargetParameter() const
{
    const auto value = gridModel != nullptr ? gridModel->get ("cabsimChannelToLoadIrOn") : juce::var();
    const int index = value.isVoid() ? -1 : static_cast<int> (value);
    const int o = getChannelParameterOffset();
    if ((index == o + 1 || index == o + 9) && index < (int) parameterValues.size() && parameterValues[(size_t) index] != nullptr)
        return (unsigned long) index;
    return std::nullopt;
}

std::optional<unsigned long> CabsimPanelViewController::getIrTargetToLoad() const
{
    const auto target = getIrTargetParameter();
    if (! target)
        VELMO_LOG_WARN ("Cabinet panel: \"cabsimChannelToLoadIrOn\" is " << gridText ("cabsimChannelToLoadIrOn")
                                                                      << ", no IR parameter of the block; the IR list loads nothing");
    return target;
}

void CabsimPanelViewController::showPart (const juce::String& id, bool visible) const
{
    if (auto part = getComponent (id))
        part->setVisible (visible);
}

//==============================================================================
std::shared_ptr<ParameterViewController> CabsimPanelViewController::addCabsimParameterView (const juce::String& label,
                                                                                            const juce::String& containerName,
                                                                                            unsigned long index, std::function<bool()> enabled)
{
    auto* parameter = repositoryParameterAt (index);
    if (parameter == nullptr || index >= parameterValues.size())
        return nullptr;
    const juce::Identifier id (containerName + "ViewController");
    auto& manager = getManager();
    const int kind = parameter->get<int> ("type");
    const int own = parameter->get<int> ("index");
    const bool merrowDistance = repositoryModel != nullptr && repositoryModel->isMerrowXCab() && (own == 24 || own == 25);

    std::shared_ptr<ParameterViewController> made;
    if (kind == switchKind)
        made = std::make_shared<TwoWaySwitchViewController> (SlotModel, index, manager, this, id, "cabsimSwitchView.xml");
    else if (merrowDistance)
        made = std::make_shared<DistanceButtonsViewController> (SlotModel, index, manager, this, id, "cabsimDistanceButtonsView.xml");
    else if (kind == comboBoxKind)
        made = std::make_shared<ComboBoxViewController> (SlotModel, index, manager, this, id, "cabsimComboBoxView.xml");
    else
        made = std::make_shared<KnobViewController> (SlotModel, index, manager, this, id, "cabsimKnobView.xml");

    made->setContainer (containerName);
    made->setAccentColourOverride (layout::paletteColour (sharedKnobColour));
    if (enabled)
        made->enabledPredicate = std::move (enabled);
    addAndShowChild (made, {});
    showPart (containerName, true);
    if (label.isNotEmpty())
        if (auto name = made->getComponent ("name"))
            if (auto* text = dynamic_cast<juce::Label*> (name.get()))
                text->setText (label, juce::dontSendNotification);
    if (std::dynamic_pointer_cast<KnobViewController> (made) == nullptr)
        if (auto view = made->getView())
            if (view->getTree() != nullptr && view->getTree()->hasComponent ("switchSceneModeIcon"))
            {
                if (auto icon = view->getTree()->findComponent ("switchSceneModeIcon"))
                    if (auto* skin = getManager().getLayoutFactory())
                        if (auto current = skin->getSkinManager().getSkin())
                            if (auto style = current->getStyle ("drawableImage", "parameterSceneModeMicro"))
                                if (auto* node = dynamic_cast<velmo::layout::NodeComponent*> (icon.get()))
                                    node->setStyle (*style);
                view->setNodeBounds ("switchSceneModeIcon", "x:0%, y:30px, w:7px, h:7px");
            }
    made->updateSceneModeState();
    made->updateDisabledMask();
    return made;
}

//==============================================================================
void CabsimPanelViewController::registerActions()
{
    BasePanelViewController::registerActions();

    registerAction ("cancelSelection", [this] (const ActionArguments&) { cancelSelection(); });
    registerAction ("saveSelection", [this] (const ActionArguments&) { saveSelection(); });
    registerAction ("showMenu", [this] (const ActionArguments& arguments) {
        if (auto* button = menuButtonOf (arguments))
            showMenu (*button, blockMenu, {});
    });
    registerAction ("toggleParamEditorInGigview", [this] (const ActionArguments&) { toggleParameterEditorInGigview(); });
    registerAction ("setModelBypass", [this] (const ActionArguments&) { toggleBypass(); });
    registerAction ("setMic", [this] (const ActionArguments& arguments) {
        auto* slider = dynamic_cast<layout::MicSlider*> (arguments.source);
        if (slider == nullptr)
        {
            VELMO_LOG_ERROR ("CANNOT CAST COMPONENT: " << (arguments.source != nullptr ? arguments.source->getName() : juce::String()));
            return;
        }
        setMicPosition ((int) getNodeTag (*slider), slider->getPosition());
    });
    if (bypassParameter != nullptr && showsBypassControls())
        registerAction ("toggleBypassExpression",
                        [this] (const ActionArguments&) { applySwitchWithComboValue (expressionBypassButtonId, expressionBypassComboBoxId); });
    registerAction ("setBypassSceneMode", [this] (const ActionArguments& arguments) {
        if (bypassParameter == nullptr || bypassParameter->getExpression() != noPedal || arguments.source == nullptr)
            return;
        updateDisabledMasks();
        handleParameterSceneModeMenu (*arguments.source, (unsigned long) std::max (0, bypassParameter->get<int> ("index")));
    });
    registerAction ("selectPanelSection", [this] (const ActionArguments& arguments) {
        if (gridSlotModel != nullptr && arguments.source != nullptr)
            gridSlotModel->set ("selectedPanelSection", (int) getNodeTag (*arguments.source));
    });
    registerAction ("setParameterSceneMode", [this] (const ActionArguments& arguments) {
        if (arguments.source != nullptr)
            handleParameterSceneModeMenu (*arguments.source, parameterTagOf (arguments));
    });
    registerAction ("setParameterValue", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value); });
    registerAction ("setParameterValueFromText",
                    [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value.toString()); });
    registerAction ("toggleParameterValue", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments)); });
    registerAction ("setParameterValueOn", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), juce::var (1)); });
    registerAction ("setParameterValueOff", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), juce::var (0)); });
    registerAction ("setResponse", [this] (const ActionArguments& arguments) {
        const auto x = arguments.value.isArray() && arguments.value.size() > 0 ? static_cast<double> (arguments.value[0])
                                                                                : static_cast<double> (arguments.value);
        setEqFrequencyFromGraph (x);
    });
}

void CabsimPanelViewController::setMicPosition (int channel, juce::Point<float> position)
{
    if (channel != 0 && channel != 1)
        return;
    const auto b = (unsigned long) (getChannelParameterOffset() + 8 * channel);
    setParameterNormalisedValue (b + 5, 1.0 - (double) position.x);
    setParameterNormalisedValue (b + 4, (double) position.y);
}

void CabsimPanelViewController::cancelSelection()
{
    if (gridText ("irLoaderAuditionedIr").isNotEmpty())
    {
        setGridText ("irLoaderAuditionedIr", {});
        if (const auto target = getIrTargetToLoad())
            setParameterValue (*target, juce::var (gridText ("irLoaderIrToReplace")));
        setGridText ("irLoaderIrToReplace", {});
    }
    IrLoaderPanelViewController::setIrListVisible (false);
    refreshIrBrowser();
}

void CabsimPanelViewController::saveSelection()
{
    setGridText ("irLoaderAuditionedIr", {});
    setGridText ("irLoaderIrToReplace", {});
    IrLoaderPanelViewController::setIrListVisible (false);
    refreshIrBrowser();
}

void CabsimPanelViewController::hideIrList() { IrLoaderPanelViewController::setIrListVisible (false); }

//==============================================================================
bool CabsimPanelViewController::observesParameter (unsigned long) const { return true; }

void CabsimPanelViewController::refreshParameter (unsigned long index, bool animated)
{
    willRefreshParameter (index, animated);
    if (parameterRefreshCallback)
        parameterRefreshCallback (index, animated);
    didRefreshParameter (index, animated);
}

void CabsimPanelViewController::connectToModel()
{
    BasePanelViewController::connectToModel();

    if (model != nullptr)
        observeModelNode (model.get(), Observation ("notify_flag", Observation::didChangeLate, [this] { updateModelUpdateMarker(); }), 0);
    observeBypassStates ([this] { updateDisabledMasks(); });

    if (gridModel != nullptr)
    {
        observeModelNode (gridModel.get(), Observation ("irLoaderListVisible", Observation::didChangeLate, [this] { updateIrListLayout(); }), 0);
        observeModelNode (gridModel.get(), Observation ("cabsimChannelToLoadIrOn", Observation::didChangeLate, [this] { refreshIrBrowser(); }), 0);
        observeModelNode (gridModel.get(), Observation ("parameterEditorVisibleSetting", Observation::didChangeLate,
                                                        [this] { updateParameterEditorButton(); }),
                          0);
    }
    if (deviceSettingsModel != nullptr)
        if (auto* grid = gridState(); grid != nullptr && grid->getSelectedSlot().first >= 0)
        {
            const auto name = juce::String::formatted ("row%dCabBypassed", (int) grid->getSelectedSlot().first + 1);
            observeModelNode (deviceSettingsModel.get(), Observation (name, Observation::didChangeLate, [this, name] {
                                  const auto value = deviceSettingsModel->get (name);
                                  setGloballyBypassed (! value.isVoid() && static_cast<bool> (value));
                              }),
                              0);
        }
    for (unsigned long index = 0; index < parameterValues.size(); ++index)
    {
        if (parameterValues[index] == nullptr || ! observesParameter (index))
            continue;
        observeModelNode (parameterValues[index].get(), Observation ("value", Observation::didChangeLate, [this, index] {
                              refreshParameter (index, false);
                              if ((int) index == roomActiveParameters[0] || (int) index == roomActiveParameters[1])
                                  if (strategy != nullptr)
                                      strategy->setupExtraParameters (*this);
                          }),
                          0);
    }
    if (gridSlotModel != nullptr)
        observeModelNode (gridSlotModel.get(), Observation ("selectedPanelSection", Observation::didChangeLate, [this] {
                              if (strategy != nullptr)
                                  strategy->setupSectionButtons (*this, getSelectedPanelSection());
                          }),
                          0);
}

//==============================================================================
void CabsimPanelViewController::viewDidLoad()
{
    BasePanelViewController::viewDidLoad();
    if (showsBypassControls())
        setupBypassExpressionTypeComboBox (expressionBypassComboBoxId);
    placeCategoryAndModelNameView();
    updateThirdSectionButton();
    strategy->setupSectionButtons (*this, getSelectedPanelSection());
    if (auto graph = findComponent<layout::EqResponse> ("cabEqResponse"))
    {
        graph->setDataSource (this);
        graph->setStateSource (this);
        graph->reloadBands();
    }
}

void CabsimPanelViewController::createChannelPanels()
{
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto name = sideOf (channel) + "Channel";
        if (auto old = findChild (juce::Identifier (name + "PanelViewController")))
            removeChild (old);
        auto made = std::make_shared<CabsimChannelPanelViewController> (channel, getManager(), this, juce::Identifier (name + "PanelViewController"),
                                                                        name + "PanelView.xml");
        made->setContainer (name + "ContainerView");
        addAndShowChild (made, {});
        updateMicState (channel);
    }
}

void CabsimPanelViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    placeCategoryAndModelNameView();
    if (auto browser = getIrBrowser())
        browser->setBrowserStateSource (this);
    createChannelPanels();
    if (repositoryModel != nullptr && repositoryModel->isSevrin())
    {
        auto* factory = getManager().getLayoutFactory();
        auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
        auto style = skin != nullptr ? skin->getStyle ("view", "N34View") : nullptr;
        for (int channel = 0; channel < 2 && style != nullptr; ++channel)
            if (auto container = getComponent (sideOf (channel) + "ChannelContainerView"); container != nullptr && container->getNumChildComponents() > 0)
                if (auto* first = container->getChildComponent (0); first != nullptr && first->getNumChildComponents() > 0)
                    if (auto* root = dynamic_cast<velmo::layout::NodeComponent*> (first->getChildComponent (0)))
                        root->setStyle (*style);
    }

    addCabsimParameterView ("HPF", "hpfParameter", 16);
    addCabsimParameterView ("OUTPUT VOLUME", "outputParameter", 18);
    addCabsimParameterView ("LPF", "lpfParameter", 17);
    strategy->setupReverbParameters (*this);

    if (showsHeaderButtons())
        updateMenuButton();
    updateMissingCaptureView();
    updateModelUpdateMarker();
    for (unsigned long index = 0; index < parameterValues.size(); ++index)
        if (parameterValues[index] != nullptr)
            refreshParameter (index, false);
    if (showsBypassControls())
    {
        updateBypassSceneModeIcons();
        setupPanelChrome (expressionBypassButtonId, expressionBypassComboBoxId);
        updateBypassExpressionState (expressionBypassButtonId, expressionBypassComboBoxId);
    }
    updateDisabledMasks();

    updateEqBand (0);
    refreshEqResponse();
    updateEqBand (1);
    refreshEqResponse();
    if (auto graph = findComponent<layout::EqResponse> ("cabEqResponse"))
    {
        graph->setBandLabel (0, "H");
        graph->setBandLabel (1, "L");
    }
    refreshEqResponse();
    viewDidLayout();
    updateParameterEditorButton();
}

void CabsimPanelViewController::viewDidLayout()
{
    BasePanelViewController::viewDidLayout();
    if (showsBypassControls())
    {
        updateHeaderPosition();
        layoutBypassAndSectionControls (sectionLayoutMode);
    }
    updateIrListLayout();
    layoutEqLabels();
}

void CabsimPanelViewController::viewWillDisappear()
{
    // Leaving the panel keeps the IR that was tried last.
    IrLoaderPanelViewController::setIrListVisible (false);
    setGridText ("irLoaderIrToReplace", {});
    setGridText ("irLoaderAuditionedIr", {});
    BasePanelViewController::viewWillDisappear();
}

void CabsimPanelViewController::viewDidDisappear()
{
    if (auto browser = getIrBrowser())
        browser->clearSearchString();
    BasePanelViewController::viewDidDisappear();
}

//==============================================================================
void CabsimPanelViewController::updateThirdSectionButton()
{
    const int sections = strategy != nullptr ? strategy->getNumberOfSections (*this) : 1;
    if (sections == 1)
        return;
    for (const char* id : { "section2Button", "section2ButtonVerticalLine", "section2ButtonTopHorizontalLine", "section2ButtonBottomHorizontalLine" })
        if (auto* part = headerComponent (id))
            part->setVisible (sections == 3 && (juce::String (id) == "section2Button" || juce::String (id) == "section2ButtonVerticalLine"
                                                 || getSelectedPanelSection() == 2));
}

void CabsimPanelViewController::updateMicState (int channel)
{
    const bool dimmed = isBypassed() || isChannelBypassed (channel);
    const bool custom = IrUtils::isUserIrKey (getParameterText ((unsigned long) (getChannelParameterOffset() + 8 * channel + 1)));
    const float alpha = dimmed || custom ? 0.5f : 1.0f;
    if (auto slider = findComponent<layout::MicSlider> (sideOf (channel) + "Mic"))
    {
        slider->setEnabled (! custom);
        slider->setAlpha (alpha);
    }
    if (auto background = findComponent<layout::MicBackground> (sideOf (channel) + "MicBackground"))
        background->setAlpha (alpha);
}

void CabsimPanelViewController::updateMicSlider (int channel, MicAxis axis)
{
    auto slider = findComponent<layout::MicSlider> (sideOf (channel) + "Mic");
    if (slider == nullptr)
        return;
    const auto b = (unsigned long) (getChannelParameterOffset() + 8 * channel);
    auto position = slider->getPosition();
    const auto read = [this] (unsigned long index) {
        const auto value = index < parameterValues.size() ? getParameterNormalisedValue (index) : juce::var();
        return value.isVoid() ? 0.0f : (float) static_cast<double> (value);
    };
    if (axis == MicAxis::position)
        position.x = 1.0f - read (b + 5);
    else
        position.y = read (b + 4);
    slider->setPosition (position.x, position.y);
}

void CabsimPanelViewController::updateDisabledMasks()
{
    updateMicState (0);
    updateMicState (1);
    if (strategy != nullptr)
        strategy->setupExtraParameters (*this);
    if (showsBypassControls())
    {
        const bool bypassed = updateBypassExpressionControls();
        showPart ("cabsimEqDisabledMask", bypassed);
        showPart ("cabRoomReverbDisabledMask", bypassed);
    }
}

//==============================================================================
void CabsimPanelViewController::updateEqBand (int band)
{
    const auto index = (unsigned long) (getEqParameterOffset() + (band == 0 ? 16 : 17));
    auto* parameter = index < parameterValues.size() ? repositoryParameterAt (index) : nullptr;
    if (parameter == nullptr || parameterValues[index] == nullptr)
        return;
    const auto value = parameterValues[index]->get ("value");
    const auto text = parameter->getText (value, false).first;
    eqCalculator->setBand ((std::size_t) (band == 0 ? 0 : 1), text != "OFF", band == 0 ? eqFilterTypes::highPass : eqFilterTypes::lowPass, 0.0f,
                           (float) static_cast<double> (value), filterQ);
}

void CabsimPanelViewController::refreshEqResponse()
{
    if (auto graph = isViewLoaded() ? findComponent<layout::EqResponse> ("cabEqResponse") : nullptr)
        graph->refreshBandStates();
}

juce::Point<float> CabsimPanelViewController::getBandPoint (int band)
{
    return band == 0 || band == 1 ? eqCalculator->getBandPoint ((std::size_t) band) : juce::Point<float>();
}

std::vector<juce::Point<float>> CabsimPanelViewController::getResponseData() { return eqCalculator->getResponsePoints(); }

void CabsimPanelViewController::setGraphSize (int width, int height)
{
    eqCalculator->setGraphArea ((float) width, (float) height, graphLowestFrequency, graphHighestFrequency, graphLowestGain, graphHighestGain);
    graphSized = width > 0 && height > 0;
    refreshEqResponse();
}

void CabsimPanelViewController::setSelectedBand (int band, bool) { selectedEqBand = band; }

void CabsimPanelViewController::setEqFrequencyFromGraph (double x)
{
    const auto points = eqCalculator->getNumPoints();
    // Before the graph has told its size the calculator has no frequencies of its own.
    if (! graphSized || points == 0)
        return;
    const auto proportion = std::isfinite (x) ? juce::jlimit (0.0, 1.0, x) : 0.0;
    const auto gridIndex = juce::jmin (points - 1, (std::size_t) std::trunc (proportion * (double) (points - 1)));
    const auto index = (unsigned long) (getEqParameterOffset() + (selectedEqBand == 0 ? 16 : 17));
    auto* parameter = index < parameterValues.size() ? repositoryParameterAt (index) : nullptr;
    if (parameter == nullptr)
        return;
    const auto range = parameter->getRange();
    const auto frequency = juce::jlimit ((double) range.getStart(), (double) juce::jmax (range.getStart(), range.getEnd()),
                                         (double) eqCalculator->getFrequencyAt (gridIndex));
    setParameterValue (index, juce::var (frequency));
}

void CabsimPanelViewController::layoutEqLabels()
{
    for (const char* container : { "hpfParameter", "outputParameter", "lpfParameter" })
    {
        auto child = findChild (juce::Identifier (juce::String (container) + "ViewController"));
        auto place = getComponent (container);
        if (child == nullptr || place == nullptr || ! child->isViewLoaded())
            continue;
        auto knob = child->getComponent ("knob");
        auto name = child->getComponent ("name");
        auto* label = dynamic_cast<juce::Label*> (name.get());
        if (knob == nullptr || label == nullptr)
            continue;
        const int k = knob->getWidth();
        const int half = place->getWidth() / 2;
        const int t = (int) label->getFont().getStringWidthFloat (label->getText());
        const auto moveX = [&child] (const char* id, int x) {
            if (auto part = child->getComponent (id))
                part->setTopLeftPosition (x, part->getY());
        };
        if (k / 2 < t)
        {
            moveX ("knobSceneModeIcon", half - 37);
            label->setBounds (half + t / 2 - t - 18, label->getY(), t + 12, label->getHeight());
            moveX ("knobValue", label->getRight() - 4);
            moveX ("knobValueLabel", label->getRight() - 4);
        }
        else
        {
            const int s = juce::String (container) == "lpfParameter" ? 0 : 4;
            label->setBounds (half - t + s - 8, label->getY(), t + 12, label->getHeight());
            moveX ("knobValue", half + s - 2);
            moveX ("knobValueLabel", half + s - 2);
        }
    }
}

//==============================================================================
bool CabsimPanelViewController::isItemAuditioned (std::shared_ptr<velmo::mvc::ModelNode> item)
{
    const auto auditioned = gridText ("irLoaderAuditionedIr");
    return auditioned.isNotEmpty() && keyOf (item) == auditioned;
}

bool CabsimPanelViewController::isItemSelected (std::shared_ptr<velmo::mvc::ModelNode> item)
{
    const auto key = keyOf (item);
    const auto target = getIrTargetParameter();
    if (key.isEmpty() || ! target)
        return false;
    auto reference = gridText ("irLoaderAuditionedIr");
    if (reference.isEmpty())
        reference = getParameterText (*target);
    return key == reference || key == gridText ("irLoaderIrToReplace");
}

void CabsimPanelViewController::irSelected (std::shared_ptr<velmo::mvc::ModelNode> item, bool confirmed)
{
    const auto target = getIrTargetToLoad();
    if (! target)
        return;
    const auto key = keyOf (item);
    const auto current = getParameterText (*target);
    const auto closeLater = [this] {
        safeCallAfterDelay (listCloseDelayMs, [this] {
            if (isViewAttached())
                hideIrList();
        });
    };
    if (confirmed)
    {
        setGridText ("irLoaderIrToReplace", {});
        setGridText ("irLoaderAuditionedIr", {});
        refreshIrBrowser();
        setParameterValue (*target, juce::var (key));
        closeLater();
        return;
    }
    if (key == current)
    {
        setGridText ("irLoaderIrToReplace", {});
        setGridText ("irLoaderAuditionedIr", {});
        closeLater();
    }
    else if (current.isNotEmpty())
    {
        if (gridText ("irLoaderIrToReplace").isEmpty())
            setGridText ("irLoaderIrToReplace", current);
        setGridText ("irLoaderAuditionedIr", key);
    }
    refreshIrBrowser();
    setParameterValue (*target, juce::var (key));
}

std::shared_ptr<CustomIrBrowserViewController> CabsimPanelViewController::getIrBrowser() const
{
    return std::dynamic_pointer_cast<CustomIrBrowserViewController> (findChild (CustomIrBrowserViewController::defaultChildType));
}

void CabsimPanelViewController::refreshIrBrowser()
{
    if (auto browser = getIrBrowser())
        browser->updateCellStates();
}

juce::Component* CabsimPanelViewController::hostComponent (const juce::String& id) const
{
    auto* host = findAncestor ("gridModelPanelViewController");
    auto view = host != nullptr && host->isViewLoaded() ? host->getView() : nullptr;
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    return tree != nullptr && tree->hasComponent (id) ? tree->findComponent (id).get() : nullptr;
}

void CabsimPanelViewController::fitMasksToPanel()
{
    // The corner mask rounds the panel's own corners: it follows the panel's height, so that
    // no corner of the closed panel stands at the open list's edges.
    auto panelView = getView()->getRootNode();
    if (panelView == nullptr)
        return;
    for (const char* id : { "irLoaderMask", "parametersMask" })
        if (auto mask = getComponent (id))
            mask->setBounds (panelView->getLocalBounds());
}

void CabsimPanelViewController::updateIrListLayout()
{
    if (! isViewLoaded() || ! shouldUpdateIrLoaderLayout())
        return;
    const bool open = static_cast<bool> (gridModel != nullptr ? gridModel->get ("irLoaderListVisible") : juce::var (false));
    auto panelView = getView()->getRootNode();
    auto container = getComponent ("cabsimPanelContainer");
    auto list = getComponent ("customIrView");
    if (open)
    {
        if (auto* parameters = hostComponent ("gridModelParametersView"))
        {
            parameters->setBounds (fullParametersViewBounds);
            parameters->toFront (false);
        }
        if (auto* hostContainer = hostComponent ("gridModelContainerView"))
            hostContainer->setBounds (0, 1, fullParametersViewBounds.getWidth(), fullParametersViewBounds.getHeight());
        if (list != nullptr)
            list->setVisible (true);
        showPart ("cancelSelection", true);
        showPart ("saveSelection", true);
        if (panelView != nullptr)
            panelView->setSize (panelView->getWidth(), std::max (0, fullParametersViewBounds.getHeight()));
        if (container != nullptr)
            container->setTopLeftPosition (container->getX(), openContainerY);
        fitMasksToPanel();
        if (list != nullptr)
            list->setBounds (list->getX(), 0, list->getWidth(), openListHeight);
        return;
    }
    if (auto browser = getIrBrowser())
        browser->clearSearchString();
    // The host and the panel back at the panel's own size. A cabinet that is a section of a
    // bigger panel (the Sevrin's) leaves the host where that panel has it.
    const bool ownsHost = getParent() != nullptr && getParent() == findAncestor ("gridModelPanelViewController");
    if (auto* parameters = ownsHost ? hostComponent ("gridModelParametersView") : nullptr)
        parameters->setBounds (secondParametersViewBounds.withHeight (closedPanelHeight));
    if (auto* hostContainer = ownsHost ? hostComponent ("gridModelContainerView") : nullptr)
        hostContainer->setBounds (0, 1, fullParametersViewBounds.getWidth(), closedPanelHeight);
    if (panelView != nullptr)
        panelView->setSize (panelView->getWidth(), closedPanelHeight);
    showPart ("cancelSelection", false);
    showPart ("saveSelection", false);
    if (container != nullptr)
        container->setTopLeftPosition (container->getX(), 0);
    fitMasksToPanel();
    if (list != nullptr)
    {
        list->setSize (list->getWidth(), 0);
        list->setVisible (false);
    }
}
} // namespace velmo::malvor::common
