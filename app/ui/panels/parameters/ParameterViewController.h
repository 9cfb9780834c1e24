#pragma once

#include "app/program/ProgramNodes.h"
#include "app/ui/panels/BasePanelViewController.h"

#include <functional>
#include <memory>
#include <optional>

namespace velmo::mvc
{
class ListModelNode;
}

namespace velmo::malvor::common
{
/** The common base of the controls that show one parameter of the block their parent panel
    edits (knobs, sliders, number editors, switches, buttons). It is a panel bound to that one
    parameter: its value node, repository definition and program parameter (pedal and scene
    mode), and for captures the library entry's values. It tags every node of its view with the
    parameter's index, so that the value actions the view sends to the parent panel carry it,
    and keeps the parts every control shares: the name label, the scene-mode mark, the pedal
    button and toggle and the disabled mask. The concrete control installs the refresh
    callbacks that draw its own widgets. Message thread. */
class ParameterViewController : public BasePanelViewController
{
public:
    static constexpr const char* nameLabelId = "name";
    static constexpr const char* expressionButtonId = "expressionButton";
    static constexpr const char* expressionToggleId = "parameterExpressionToggle";
    static constexpr const char* disabledMaskId = "disabledMask";
    static constexpr const char* parameterTooltipId = "parameterTooltip";
    static constexpr const char* expressionToggleTooltip = "Click to change between X1 and X2";

    /** Binds to parameter parameterIndex of what the parent panel of that kind edits. */
    ParameterViewController (ModelType type, unsigned long parameterIndex, velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                             const juce::Identifier& identifier, const juce::String& viewFile);
    ~ParameterViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    bool isParameterEnabled() override;

    //==============================================================================
    // Operations the concrete controls override, in this order.
    /** Just before the scene-mode menu opens. */
    virtual void prepareSceneModeMenu();
    /** Shows or hides the control's scene-mode mark and recolours its widget. */
    virtual void updateSceneModeIndicator (bool shown);
    /** (Re)applies the range and double-click default of the control's main widget. */
    virtual void attachMainControl();
    /** True for a control that draws its enabled look itself (the disabled mask is left alone). */
    virtual bool handlesDisabledState();

    //==============================================================================
    void refreshControl (bool refreshValues);
    void updateSceneModeState();
    void updateDisabledMask();
    bool isExpAssignable() const;
    void updateExpressionToggle();
    void setDisabledMaskVisible (bool visible);
    /** The colour the control's widget takes while not in scene mode. */
    juce::Colour getAccentColour() const;
    /** The name the label shows: the repository name, in capitals except for the models that
        keep their names' case; empty without a repository parameter. */
    juce::String getDisplayName() const;

    unsigned long getParameterIndex() const noexcept { return parameterIndex; }
    std::shared_ptr<program::ParameterValue> getParameterValue() const noexcept { return parameterValue; }
    modelRepo::Parameter* getBoundRepositoryParameter() const noexcept { return repositoryParameter; }
    std::shared_ptr<program::Parameter> getExpressionParameter() const noexcept { return expressionParameter; }
    std::shared_ptr<program::Parameter> getProgramParameter() const noexcept { return programParameter; }
    std::shared_ptr<velmo::mvc::ListModelNode> getCaptureParameterValues() const noexcept { return captureParameterValues; }
    /** Dedicated panels fix the accent colour of their controls. */
    void setAccentColourOverride (std::optional<juce::Colour> colour) { accentColourOverride = colour; }
    /** Controls without a name label do not write the name. */
    bool getShowsName() const noexcept { return showsName; }
    void setShowsName (bool shows) noexcept { showsName = shows; }

    //==============================================================================
    std::function<bool()> showDefaultPredicate;
    std::function<bool()> enabledPredicate;
    std::function<bool (unsigned long index)> sceneModePredicate;
    std::function<void()> controlRefreshCallback;
    std::function<int()> expressionNumberCallback;

protected:
    /** The grid is in expression-assignment mode. */
    bool isExpAssignmentMode() const;
    /** The kept pedal parameter has a pedal assigned. */
    bool hasAssignedPedal() const;
    /** The pedal of the bound program parameter (0 without one). */
    int getAssignedPedal() const;
    /** The component of the loaded view of that id, null (quietly) without one. */
    juce::Component* viewComponent (const juce::String& id) const;
    void setComponentVisible (const juce::String& id, bool visible) const;
    /** The value's "value" read through showDefaultPredicate: the default when it says so. */
    bool useDefault() const { return showDefaultPredicate && showDefaultPredicate(); }
    /** willRefresh, the refresh callback and didRefresh for every entry of the value list. */
    void redrawValues();
    /** Sets one colour of the component's own style and repaints it. */
    static void setStyleColour (juce::Component* component, const juce::String& name, juce::Colour colour);
    /** Swaps an inline value editor and its label; a shown editor takes the focus with its
        whole text selected. */
    void showInlineEditor (const juce::String& editorId, const juce::String& labelId, bool show);

    /** The pedal marker and its text of the controls that draw them beside the widget: with a
        pedal on the parameter, the marker (showing it) in assignment mode, else the label
        ("X1" or "X2"); neither without a pedal. Only for a kept pedal parameter. */
    void showPedalMarker (const juce::String& markerId, const juce::String& labelId);
    /** A switch's scene-mode look: its mark, and its thumb in the scene-mode colour or the
        accent on a track of palette colour 0. */
    void showSwitchSceneMode (const juce::String& iconId, juce::Component* widget, bool shown);
    /** The step the value stands at (the default's when showDefaultPredicate says so), as on/off. */
    bool isStepOn() const;
    /** Assignment mode is on and the parameter may take a pedal. */
    bool isAssigningThis() const { return isExpAssignmentMode() && isExpAssignable(); }

    /** The widget's pedal display: whether assignment mode shows, whether a pedal is on the
        parameter and which (the number stays when none is). Only for a kept, assignable
        parameter. */
    template <typename Widget>
    void showExpressionOn (Widget* widget)
    {
        if (widget == nullptr || programParameters.empty() || programParameters.front() == nullptr || ! isExpAssignable())
            return;
        const int pedal = programParameters.front()->getExpression();
        widget->expAssignmentSelected = isExpAssignmentMode();
        widget->assignModeEnabled = pedal != noPedal;
        if (pedal != noPedal)
            widget->expressionNumber = pedal;
        widget->repaint();
    }
    /** The widget's pedal number, 0 without the widget. */
    template <typename Widget>
    static int expressionNumberOf (const std::shared_ptr<Widget>& widget)
    {
        return widget != nullptr ? widget->expressionNumber : noPedal;
    }

    unsigned long parameterIndex = 0;
    std::shared_ptr<program::ParameterValue> parameterValue;
    modelRepo::Parameter* repositoryParameter = nullptr;
    std::shared_ptr<program::Parameter> expressionParameter;
    std::shared_ptr<program::Parameter> programParameter;
    std::shared_ptr<velmo::mvc::ListModelNode> captureParameterValues;
    bool showsName = true;
    std::optional<juce::Colour> accentColourOverride;

private:
    bool isCaptureParameter() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterViewController)
};
} // namespace velmo::malvor::common
