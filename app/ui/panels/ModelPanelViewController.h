#pragma once

#include "app/ui/panels/BasePanelViewController.h"

#include <functional>

namespace velmo::malvor::common
{
/** The panel of the block in the selected grid slot when the block has no panel of its own,
    and the base of the dedicated block panels: every parameter but the repository's last two
    (mute and bypass) on pages of parameter views, the value and bypass actions, the section
    buttons, the disabled mask of a bypassed block, the scene-mode marks of the bypass control
    and, for the Freeze block, the mask of the control its looper footswitch takes over.
    Subclasses hear of parameter changes and of the gig view through the two callbacks.
    Message thread. */
class ModelPanelViewController : public BasePanelViewController
{
public:
    static constexpr const char* disabledMaskId = "disabledMask";
    static constexpr int freezeModelId = 26001;
    /** The parameter of a capture block that holds its capture. */
    static constexpr unsigned long captureSelectionParameter = 5;
    /** The parameter view the Freeze block's looper footswitch masks. */
    static constexpr unsigned long looperMaskedView = 1;

    ModelPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                              const juce::String& viewFile);
    ModelPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                              const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~ModelPanelViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void disconnectFromModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidLayout() override;

    //==============================================================================
    // Operations the dedicated panels override, after the panel base's, in this order.
    virtual void updateDisabledMask();
    /** Makes the parameter views of the selected page again. */
    virtual void rebuildParameterViews();
    /** After the grid's parameter-editor setting changed; nothing here. */
    virtual void onParameterEditorVisibilityChanged();

    //==============================================================================
    /** The panel menu's groups for this block. */
    unsigned getMenuOptions() const;
    /** The panel menu's groups for a block of that model: fewer for the freeze block and the captures. */
    static unsigned getMenuOptionsFor (const modelRepo::Model* model);
    void updateLooperStompMask();

    bool getIsCaptureModel() const noexcept { return isCaptureModel; }
    bool getIsFreezeModel() const noexcept { return isFreezeModel; }

protected:
    bool isCaptureModel = false;
    bool isFreezeModel = false;

public:
    std::function<void (unsigned long index)> parameterValueChangedCallback;
    std::function<void()> gigviewSelectedCallback;

private:
    void connectToSelectedModel();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelPanelViewController)
};
} // namespace velmo::malvor::common
