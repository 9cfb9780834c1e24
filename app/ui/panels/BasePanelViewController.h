#pragma once

#include "app/state/GridStateController.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc_controllers/controllers/View.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velmo::mvc
{
class ArrayModelNode;
class ModelNode;
} // namespace velmo::mvc

namespace velmo::layout
{
class TextButton;
class DrawableSwitch;
class ComboBox;
class Style;
} // namespace velmo::layout

namespace velmo::malvor::program
{
class Program;
class Chain;
class Model;
class Parameter;
class ParameterValue;
class ColBypass;
} // namespace velmo::malvor::program

namespace velmo::malvor::modelRepo
{
class Model;
class Parameter;
} // namespace velmo::malvor::modelRepo

namespace velmo::malvor::common
{
class MainStateController;

/** The base of every block panel and of every single-parameter control: it binds to what
    the grid has selected (a block, a split or mix point, an input or output port), keeps the
    panel's ordered parameter list, writes each edit into the program and sends it to the
    unit with the grid message of its kind, keeps dependent parameters' enabled state, and
    carries the header's bypass, mute, pedal and scene-mode controls. Panels override the
    virtual operations below (keep their order: later panels rely on it). Message thread. */
class BasePanelViewController : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    /** What a panel edits. */
    enum ModelType : unsigned
    {
        SlotModel = 0,
        Splitter = 1,
        Mixer = 2,
        InputPort = 3,
        OutputPort = 4,
        None = 5
    };

    struct PanelTitle
    {
        juce::String category;
        juce::String name;
        juce::Colour colour;
        juce::String suffix;
    };

    /** The panel menu's item groups, one bit each. */
    enum MenuOptions : unsigned
    {
        modelsMenuItems = 1,
        resetToDefaultsMenuItem = 2,
        setParametersAsDefaultsMenuItem = 4,
        assignExpressionPedalMenuItem = 8,
        footswitchMenuItem = 16,
        muteBypassMenuItem = 32,
        copyPasteMenuItems = 64,
        saveCurrentParametersMenuItem = 128,
        virtualDevicePresetsMenuItem = 256
    };

    /** What the footswitch assignment item shows. */
    struct StompsItemInfo
    {
        juce::String text;
        int stompIndex = -1;
        bool momentary = false;
        bool notLooper = true;
        bool hasMomentaryFootswitches = false;
    };

    /** One entry of the panel menu's model versions: a styled item, or a separator. A
        model id above 0 is what choosing the entry puts into the slot. */
    struct ModelMenuItem
    {
        juce::String text;
        juce::String style;
        bool ticked = false;
        bool enabled = false;
        int modelId = 0;
        bool separator = false;
    };

    struct PanelSection
    {
        juce::String title;
        int buttonWidth = 0;
    };

    using ParameterValues = std::vector<std::shared_ptr<program::ParameterValue>>;
    using ProgramParameters = std::vector<std::shared_ptr<program::Parameter>>;

    /** Nothing of a pedal: 0; pedals are 1 ("X1") and 2 ("X2"). */
    static constexpr int noPedal = 0;
    /** How far the bypass control moves left while the header is laid out for pedal assignment. */
    static constexpr int expressionHeaderShift = 35;

    BasePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                             const juce::String& viewFile);
    BasePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                             const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~BasePanelViewController() override;

    void registerActions() override;

    //==============================================================================
    // Virtual operations, in this order.
    virtual PanelTitle getPanelTitle();
    /** The stomp type a footswitch assignment from this panel uses (0 primary, 1 secondary). */
    virtual int getPanelVariant();
    virtual unsigned long getNumberOfPages();
    virtual unsigned long getParametersPerPage();
    virtual ParameterValues getDisplayParameters();
    virtual juce::String getParameterViewFileName();
    /** Before every value write; may change the value. */
    virtual void willSetParameterValue (unsigned long index, juce::var& value);
    /** After the write, before the send. */
    virtual void didSetParameterValue (unsigned long index);
    virtual void willRefreshParameter (unsigned long index, bool useDefault);
    virtual void didRefreshParameter (unsigned long index, bool useDefault);
    virtual juce::String getParameterViewId (unsigned long index);
    virtual juce::String getParameterViewControllerId (unsigned long index);
    virtual bool isParameterEnabled();
    virtual bool showsHeaderButtons();
    virtual bool showsBypassControls();
    virtual bool showsHeaderExtras();
    virtual bool hasHeaderLayout (juce::Component* component);
    virtual bool placesCategoryAndModelName();
    virtual int getSectionButtonsOffset();
    /** 0 normal, 1 pedal assignment with no pedal on the bypass, 2 with a pedal on it. */
    virtual void applyLayoutMode (int mode);
    /** Height a panel needs beyond its parameter pages; none in the base. */
    virtual int getExtraHeight();

    //==============================================================================
    // Binding and the parameter list.
    void setPanelSource (ModelType type, bool bindBypass);
    std::shared_ptr<program::Model> getSourceModel() const;
    juce::String getSelectedModelCaptureKey() const;
    int getSelectedInputPort() const;
    int getSelectedOutputPort() const;
    /** Appends the parameters of index first (included) to last (excluded), then rebuilds the
        display order, the enabled-state dependencies and the coupling logic. */
    void addParameterRange (std::pair<unsigned long, unsigned long> range, bool keepProgramParameters);
    /** Appends one parameter only; the display order is not rebuilt. */
    void addParameterValue (unsigned long index, bool keepProgramParameter);
    /** A sub-panel's binding: the block in the grid's selected slot with its bypass, and its
        parameters but the repository's last two, their program parameters kept. */
    void bindToSelectedBlockParameters();
    void connectToBypassParameter();
    /** Observes the bypass parameter, when the panel has one: a new pedal on it sets the header's
        pedal controls up again ("expressionBypassButton", "expressionBypassComboBox"), a change
        of its scene mode runs the callback (the panel's scene-mode icons). */
    void observeBypassParameter (std::function<void()> sceneModeChanged);
    /** Observes what bypasses the block: the slot's mute and the scene's bypass run the
        callback (the panel's mask) and refresh the bypass scene-mode icons; the bypass parameter
        as observeBypassParameter, refreshing those icons. */
    void observeBypassStates (std::function<void()> bypassChanged);
    /** Observes the "value" of the list entry: each change refreshes it as the panel's
        parameterRefreshCallback draws it, between its two value hooks. */
    void observeParameterValue (unsigned long index);
    /** Points the special-preset browser at this block's stored presets, then closes an open
        block presets window and opens it again. */
    void showVirtualDevicePresetsMenu();
    /** The title the last opening of the block presets window asked it to show. */
    const std::optional<PanelTitle>& getRequestedPresetsWindowTitle() const noexcept { return requestedPresetsWindowTitle; }
    void clearParameters();
    void releaseModels();

    ModelType getModelType() const noexcept { return modelType; }
    const ParameterValues& getParameterValues() const noexcept { return parameterValues; }
    const ProgramParameters& getProgramParameters() const noexcept { return programParameters; }
    std::shared_ptr<program::Model> getModel() const noexcept { return model; }
    std::shared_ptr<program::Chain> getChain() const noexcept { return chain; }
    std::shared_ptr<program::Parameter> getBypassParameter() const noexcept { return bypassParameter; }
    modelRepo::Model* getRepositoryModel() const noexcept { return repositoryModel; }
    std::shared_ptr<modelRepo::Model> getAuditionedModel() const noexcept { return auditionedModel; }
    const std::map<unsigned long, std::vector<unsigned long>>& getToggleDependents() const noexcept { return toggleDependents; }
    bool hasParametersLogic() const noexcept { return parametersLogic != nullptr; }
    bool isExpressionLayoutActive() const noexcept { return expressionLayoutActive; }

    //==============================================================================
    // Values. Every entry point answers false, with an ERROR line, for an index outside the
    // parameter list, and writes nothing then.
    juce::var getParameterDefaultValue (unsigned long index) const;
    juce::var getParameterNormalisedValue (unsigned long index) const;
    juce::var getParameterIntValue (unsigned long index) const;

    bool writeParameterValue (unsigned long index, juce::var value);
    bool setParameterValue (unsigned long index, juce::var value);
    bool setParameterNormalisedValue (unsigned long index, juce::var position);
    bool setParameterStep (unsigned long index, juce::var step);
    bool setParameterLegalValue (unsigned long index, juce::var value);
    /** Typed text: text that gives no value restores the control and shows the out-of-range toast. */
    bool setParameterValue (unsigned long index, const juce::String& text);
    /** Flips a switch parameter; in pedal-assignment mode one with a pedal stays as it is. */
    bool setParameterValue (unsigned long index);

    void updateToggledStates (unsigned long index);
    bool computeToggledState (unsigned long index) const;
    void refreshParameterViewController (unsigned long index);
    void showValueOutOfRangeToast (const modelRepo::Parameter& parameter);
    void showValueOutOfRangeToast (float min, float max);

    //==============================================================================
    // Widgets kept in step with parameters (no change notifications).
    void syncSwitchWithParameter (const juce::String& switchId, unsigned long index, bool useDefault);
    void syncThreeWaySwitchWithParameter (const juce::String& componentId, unsigned long index, bool useDefault);
    void syncKnobWithParameter (const juce::String& knobId, unsigned long index, bool useDefault);
    void syncSliderWithParameter (const juce::String& sliderId, unsigned long index, bool useDefault);
    void syncComboBoxWithParameter (const juce::String& comboBoxId, unsigned long index);
    void syncTextEditorWithParameter (const juce::String& textEditorId, unsigned long index, bool useDefault);
    void syncValueLabelWithParameter (const juce::String& labelId, unsigned long index, bool useDefault);
    std::pair<juce::String, juce::String> getParameterDisplayText (unsigned long index, bool useDefault) const;
    void setTwoWaySwitchLabels (const juce::String& label0, const juce::String& label1, unsigned long index);
    void setThreeWaySwitchLabels (const juce::String& label0, const juce::String& label1, const juce::String& label2, unsigned long index);
    void highlightTwoWaySwitchLabels (const juce::String& label0, const juce::String& label1, juce::Colour normal, juce::Colour selected,
                                      unsigned long index, bool useDefault);
    void highlightThreeWaySwitchLabels (const juce::String& label0, const juce::String& label1, const juce::String& label2,
                                        juce::Colour normal, juce::Colour selected, unsigned long index, bool useDefault);
    void fillComboBoxWithStepNames (const juce::String& comboBoxId, unsigned long repositoryParameterIndex);
    void setupSliderRangeAndDefault (juce::Slider& slider, unsigned long index);
    void setLabelText (const juce::String& labelId, const juce::String& text, bool appendCurrent);
    /** The characters a number editor of the parameter accepts; empty for an index outside the list. */
    juce::String getNumberEditorInputFilter (unsigned long index) const;
    void setNumberEditorInputFilter (const juce::String& textEditorId, unsigned long index);
    void setBarMeterRangeAndValue (const juce::String& meterId, juce::Range<float> range, float value);
    void setDecibelLabel (const juce::String& labelId, float level);
    void setKnobTrackColour (const juce::String& knobId, unsigned long index, juce::Colour colour);
    /** The slider's track and thumb ring in the colour (the pedal's colour while a pedal is on it). */
    void setSliderColours (const juce::String& sliderId, unsigned long index, juce::Colour colour);
    void setTextEditorColour (const juce::String& textEditorId, unsigned long index, juce::Colour colour);
    void setValueLabelColours (const juce::String& labelId, unsigned long index);
    void setButtonPairState (const juce::String& textButtonId, const juce::String& drawableButtonId, juce::Button::ButtonState state);
    /** Whether the kept program parameter at the index has a pedal (none without one). */
    bool hasExpressionPedal (unsigned long index) const;

    //==============================================================================
    // Bypass, mute, pedals and scene modes.
    bool isBypassed() const;
    void toggleBypass();
    bool isMuted() const;
    void toggleMute();
    bool updateBypassExpressionControls();
    void updateBypassButtons (bool show, bool bypassed);
    void updateExpressionBypassButtons (bool show, bool bypassed);

    void setupBypassExpressionTypeComboBox (const juce::String& comboBoxId);
    void applySwitchWithComboValue (const juce::String& buttonId, const juce::String& comboBoxId);
    void sendExpressionBypassAssignment (int pedal);
    void updateExpressionButton (const juce::String& buttonId, unsigned long index);
    void applyExpressionButton (const juce::String& buttonId, unsigned long index, int pedal);
    void swapExpressionPedal (unsigned long index);
    void sendExpressionAssignment (const program::Parameter& programParameter, int pedal);
    void applyExpressionSoloMuteButton (const juce::String& buttonId, const program::Parameter& programParameter, int pedal);
    void sendExpressionSoloMuteAssignment (const program::Parameter& programParameter, int pedal);

    /** The scene-mode menu's items for the parameter: (item text, scene mode it sets). Empty
        when the panel has no model or the index is not below its parameter count. */
    std::vector<std::pair<juce::String, bool>> getParameterSceneModeMenuItems (unsigned long index) const;
    void handleParameterSceneModeMenu (juce::Component& component, unsigned long index);
    void setParameterSceneMode (unsigned long index, bool on);

    void setupPanelChrome (const juce::String& expressionBypassButtonId, const juce::String& comboBoxId);
    void updateBypassExpressionState (const juce::String& expressionBypassButtonId, const juce::String& comboBoxId);
    /** "bypassButton": a text button on block panels, a drawable switch on the others. */
    juce::Component* getBypassComponent() const;

    //==============================================================================
    // Header: title, missing capture, update marker, menu.
    void updateCategoryAndModelName (const juce::String& category, const juce::String& name, juce::Colour colour, const juce::String& suffix);
    void setGloballyBypassed (bool bypassed);
    /** The descendant controller of that identifier, depth first; none without one. */
    std::shared_ptr<velmo::mvc::ViewController> getChildPanelController (const juce::String& identifier) const;
    void updateMissingCaptureView();
    void updateModelUpdateMarker();
    void updateMenuButton();
    void updateParameterEditorButton();
    /** In the gig view, shows or hides its parameter editor ("toggleParamEditorInGigview");
        nothing outside it. */
    void toggleParameterEditorInGigview();
    /** Puts the definition's "categoryAndModelNameViewController" child into the header's
        "categoryAndModelNameContainer", when the view has one. */
    void placeCategoryAndModelNameView();
    /** Shows "bypassSceneModeIcon" and "bypassMuteSceneModeIcon" exactly while the bypass
        parameter follows the scenes and has no pedal. */
    void updateBypassSceneModeIcons();
    /** Whether the block has a newer model whose mark the user has not yet seen. */
    bool hasUnseenModelUpdate() const;

    using velmo::mvc::ViewController::showMenu;
    /** The panel menu on the button with the groups of the mask, the extra items last. */
    void showMenu (juce::Button& button, unsigned options, const std::function<void (juce::PopupMenu&)>& extraItems);
    /** Fills the panel menu: the groups of the mask in bit order, then the extra items. */
    void fillPanelMenu (juce::PopupMenu& menu, unsigned options, bool marked, const std::function<void (juce::PopupMenu&)>& extraItems);
    /** The block's versions, newer above legacy, the one in the slot ticked; a version the
        repository lacks is left out. Empty for a block of one version. */
    std::vector<ModelMenuItem> getModelVersionMenuItems (bool marked) const;
    StompsItemInfo getStompsMenuItemInfo (int stompType) const;
    /** "Assigned to footswitch " and the footswitch's name, then a space and its icon when it has one. */
    static juce::String getFootswitchItemText (const juce::String& name, const juce::String& icon);
    void addStompsMenuItem (juce::PopupMenu& menu, int stompType);

    /** A level meter's range: from "min" to "max", an empty range at "min" when "max" is lower. */
    static juce::Range<float> getMeterRange (const modelRepo::Parameter& parameter);
    /** Sets the opacity of the drawable switch of that id while the view is attached; nothing
        once the panel is gone. For transport buttons that blink. */
    std::function<void (float)> makeBlinkCallback (const juce::String& switchId);

    //==============================================================================
    // Parameter tooltips (BasePanelViewControllerTooltip.cpp).
    /** Shows the image of that id with the parameter's tooltip, outside expression-assignment
        mode and only when the parameter has one: as the view's "multiTextTooltip" runs when
        the view has that label, else as the image's own tooltip. */
    void setParameterTooltip (const modelRepo::Parameter& parameter, const juce::String& imageId);

    //==============================================================================
    // Pages, section buttons and parameter views (BasePanelViewControllerPages.cpp).
    /** The page the slot shows: its grid slot model's "selectedPanelSection" (0 without one). */
    int getSelectedPanelSection() const;
    /** Shows or hides the container of page position n and the divider to its right (the
        fifth view of a row and the last of a page have none). */
    void setParameterComponentVisible (unsigned long n, bool visible);
    /** Makes the control that fits the parameter's kind, for page position n, in its container. */
    std::shared_ptr<velmo::mvc::ViewController> createParameterViewController (unsigned long n, const modelRepo::Parameter& parameter);
    /** Removes every child controller that is a panel (the parameter views). */
    void removeParameterViewControllers();
    void updateSectionButtons();
    void layoutBypassAndSectionControls (int mode);
    /** Places the header's info icon, gig-view editor toggle and name view right to left, left
        of the reference. */
    void layoutHeaderControls (juce::Component* reference);
    /** Places the header button of that id (the EQ panels' "RESET") just left of the bypass
        control, or of the pedal controls when they show, then the header items left of it. */
    void layoutTopBar (const juce::String& buttonId);
    void updateHeaderPosition();
    /** Whether a panel's IR list may lay the panel host out now: the grid's IR list is open, or
        the parent host's "gridModelParametersView" stands at the open bounds, or the gig view
        is not shown (nor known), or else the gig view shows the parameter editor. */
    bool shouldUpdateIrLoaderLayout() const;

    //==============================================================================
    std::function<void (unsigned long index, bool useDefault)> parameterRefreshCallback;
    std::function<void (unsigned long index, bool flag)> toggledStateCallback;

protected:
    GridStateController* gridState() const;
    MainStateController* mainState() const;
    velmo::mvc::ModelNode* mainModel() const;
    /** The parameter at the index, or an ERROR line naming the operation and null. */
    program::ParameterValue* valueAt (unsigned long index, const char* operation) const;
    modelRepo::Parameter* repositoryParameterAt (unsigned long index) const;
    /** The component of the loaded view with that identifier and exactly that class; null otherwise. */
    template <typename T>
    std::shared_ptr<T> findComponent (const juce::String& id) const;
    juce::var readValue (unsigned long index, bool useDefault) const;
    /** The selected point's chain as the split and mix messages address it (the even chain of a pair). */
    int getPointChainNumber() const;
    /** (chain, column) of the block the pedal messages address. */
    std::pair<int, int> getExpressionPosition() const;
    void buildToggleDependents();
    juce::Colour getBlockColour() const;
    /** The "malvorMenuItem" style of that name; null when the skin has none. */
    std::shared_ptr<const velmo::layout::Style> getMenuItemStyle (const juce::String& name) const;
    /** A header component of the loaded view, null (quietly) when the view has none of that id. */
    juce::Component* headerComponent (const juce::String& id) const;
    bool isViewRootedAt (const juce::String& name) const;
    /** A cabinet panel's name view takes the header's layout mode. */
    void tellCabinetNameView (int mode);
    /** The port panels' common actions: "showMenu" (pedal assignment only), "toggleParamEditorInGigview",
        "setParameterValue" and "setParameterValueFromText", by the sending component's tag. */
    void registerPortPanelActions();
    /** The parameter actions of a plain sub-panel, by the sending component's tag:
        "toggleParameterValue", "setParameterValue" (the action's value) and
        "setParameterValueFromText"; with the switches and scene mode also "setParameterValueOn"
        (1), "setParameterValueOff" (0) and "setParameterSceneMode" (the scene-mode menu of a
        parameter without a pedal). */
    void registerSubPanelParameterActions (bool withSwitchesAndSceneMode);
    /** The scene-mode menu of the parameter the sender is tagged with, when the block has it
        and no pedal is on it; nothing otherwise. */
    void showSceneModeMenuOfSender (const ActionArguments& arguments);
    /** The header's menu actions: "showMenu" (the panel menu of the groups the function gives
        when it opens) and "toggleParamEditorInGigview" (only while the gig view shows). */
    void registerMenuActions (std::function<unsigned()> menuOptions);
    /** The header's bypass pedal actions: "toggleBypassExpression" (only for a panel with a
        bypass parameter) and "setBypassSceneMode", which opens the bypass's scene-mode menu
        while no pedal is on it, after the panel's refresh of what the bypass masks. */
    void registerBypassActions (std::function<void()> refreshBeforeSceneModeMenu);
    /** The parameter index a value action's component is tagged with; none (~0) without a tag. */
    unsigned long parameterTagOf (const ActionArguments& arguments) const;
    /** The menu button a "showMenu" action came from; null, with an ERROR line, when the sender
        is no drawable switch. */
    static velmo::layout::DrawableSwitch* menuButtonOf (const ActionArguments& arguments);
    /** "selectStomp": the sending component's tag is the footswitch (0 to 7) whose assignment
        of the selected slot, of that stomp type, is toggled; any other tag sends nothing. */
    void toggleStompOfSender (juce::Component& sender, int stompType);

    /** Where the parameter pages sit in the grid's panel host: the whole area, and the lower
        part that is left while the parameter editor shares it. */
    juce::Rectangle<int> fullParametersViewBounds { 271, 48, 785, 630 };
    juce::Rectangle<int> secondParametersViewBounds { 271, 431, 785, 246 };
    ModelType modelType = None;
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel;
    std::shared_ptr<velmo::mvc::ModelNode> directoryModel;
    std::shared_ptr<velmo::mvc::ArrayModelNode> gridModel;
    std::shared_ptr<velmo::mvc::ModelNode> gridSlotModel;
    std::shared_ptr<program::Program> program;
    std::shared_ptr<program::Chain> chain;
    std::shared_ptr<program::ColBypass> columnBypass;
    std::shared_ptr<velmo::mvc::ModelNode> sceneBypass;
    std::shared_ptr<modelRepo::Model> auditionedModel;
    std::shared_ptr<program::Model> model;
    modelRepo::Model* repositoryModel = nullptr;
    ParameterValues parameterValues;
    std::shared_ptr<program::Parameter> bypassParameter;
    ProgramParameters programParameters;
    unsigned long selectedSection = 0;
    std::vector<PanelSection> sections;
    int sectionLayoutMode = 0;
    ParameterValues displayParameters;
    std::map<unsigned long, std::vector<unsigned long>> toggleDependents;
    std::unique_ptr<GridStateController::ModelParametersLogic> parametersLogic;
    /** The parameter list as the coupling logic reads it. */
    GridStateController::ModelParametersLogic::Parameters parameterNodes;
    bool expressionLayoutActive = false;
    juce::String titleColourText;
    int headerOffset = 0;
    /** Whether the bypass control stands moved left for pedal assignment. */
    bool bypassShifted = false;
    std::shared_ptr<velmo::mvc::ViewController> missingCaptureController;
    /** The panel parameter a single-parameter control stands for; none on a panel. */
    std::optional<unsigned long> boundParameterIndex;
    std::optional<PanelTitle> requestedPresetsWindowTitle;

private:
    void takeModels();
    void appendParameterValue (unsigned long index, bool keep, bool auditioning);
    void sendValue (unsigned long index, const program::ParameterValue& node, const juce::var& value);
    void logOutOfRange (const char* operation, unsigned long index) const;
    void setSwitchLabels (const juce::StringArray& labelIds, unsigned long index);
    void highlightSwitchLabels (const juce::StringArray& labelIds, juce::Colour normal, juce::Colour selected, unsigned long index,
                                bool useDefault);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BasePanelViewController)
};

/** Gives the controller's script object "controller" a "disabledOverlayBinding" of "false"
    when it has none, for views that bind their disabled overlay to it. */
void ensureDisabledOverlayBinding (velmo::mvc::ViewController& controller);

template <typename T>
std::shared_ptr<T> BasePanelViewController::findComponent (const juce::String& id) const
{
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    return tree != nullptr ? tree->template getComponent<T> (id) : nullptr;
}
} // namespace velmo::malvor::common
