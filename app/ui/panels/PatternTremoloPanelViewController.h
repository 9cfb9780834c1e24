#pragma once

#include "app/ui/layout/PatternTremoloSteps.h"
#include "app/ui/layout/PatternTremoloVisualization.h"
#include "app/ui/panels/ModelPanelViewController.h"

namespace velmo::malvor::common
{
/** The panel of the pattern tremolo (7040): its 16 volume steps, set one by one, grouped by
    dragging across the step tops and assigned step by step to a pedal or to scene mode, the
    step count with its two buttons, a preview of the pattern's shape, and the block's other
    parameters under them. The panel is the steps widget's and the preview's source: it reads
    the block's parameters for them and writes what the user does through the panel base.
    While shown it is a big panel (459, collapsed 32). Message thread. */
class PatternTremoloPanelViewController final : public ModelPanelViewController,
                                                public layout::PatternTremoloSteps::StateSource,
                                                public layout::PatternTremoloSteps::DataSource,
                                                public layout::PatternTremoloVisualization::DataSource
{
public:
    static constexpr unsigned long switchParameter = 0;
    static constexpr unsigned long stepCountParameter = 10;
    static constexpr unsigned long firstStepParameter = 11;
    static constexpr unsigned long firstLinkParameter = 27;
    static constexpr int numSteps = 16;
    static constexpr int numLinks = 15;
    static constexpr int expandedHeight = 459;
    static constexpr int collapsedHeight = 32;
    /** The height of each of the two pages in the gig view. */
    static constexpr int gigviewPageHeight = 245;

    PatternTremoloPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                       const juce::String& viewFile);
    PatternTremoloPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                       const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~PatternTremoloPanelViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    unsigned long getNumberOfPages() override;
    void updateDisabledMask() override;
    /** The section buttons, then in the gig view the two pages: the steps, or the parameters. */
    void rebuildParameterViews() override;

    // The steps widget's state source.
    /** Writes the level to the step and to the steps grouped to its right. */
    void stepLevelChanged (int stepIndex, float level) override;
    /** Groups or ungroups the step the drag reached with the one it came from. */
    void headerDraggedOverStep (int stepIndex) override;
    void headerDragEnded() override;
    void headerDragStarted (int stepIndex) override;
    void unlinkStep (int stepIndex) override;
    void setStepExpressionAssigned (int stepIndex, bool assigned) override;
    void toggleStepExpressionTarget (int stepIndex) override;
    void showStepMenu (juce::Component& step, int stepIndex) override;

    // The steps widget's data source.
    int getNumberOfActiveSteps() override;
    void getLinkedSteps (bool* linkFlags) override;
    bool isStepInSceneMode (int stepIndex) override;

    // The preview's data source.
    void getStepLevels (float* levels) override;
    /** Parameters 5, 3 and 4 normalised, and the step count. */
    void getShapeValues (float* smoothing, float* swing, float* depth, juce::int64* activeSteps) override;

    /** The step the header drag started on or last reached; -1 with no drag. */
    int getDragSourceStep() const noexcept { return dragSourceStep; }
    /** "X1" for pedal 1, "X2" for any other. */
    static juce::String expressionLabel (int expression);

private:
    void setupController();
    void parameterChanged (unsigned long index);
    juce::var valueOf (unsigned long index) const;
    bool linkIsSet (int link) const;
    /** The block's program parameter of that index, kept by the panel base; null without one. */
    std::shared_ptr<program::Parameter> programParameterAt (unsigned long index) const;
    std::shared_ptr<program::Parameter> sourceParameterAt (unsigned long index) const;
    layout::PatternTremoloSteps* steps() const;
    void refreshPreview();
    void updateCountLabel();
    void updateStepCountSceneModeIcon();
    void updateStepSceneModeIcon (int step);
    void updateAlternateParameterViews();
    void createParameterViews();

    int dragSourceStep = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternTremoloPanelViewController)
};
} // namespace velmo::malvor::common
