#pragma once

#include "app/ui/layout/PatternTremoloStep.h"
#include "velmo_layout/TreeComponent.h"

#include <array>
#include <memory>
#include <vector>

namespace velmo::malvor::common::layout
{
/** The "patternTremoloSteps" layout widget: the pattern tremolo's row of step columns
    (PatternTremoloStep). The user sets each step's level with its stack of bars, groups
    neighbouring steps by dragging across their headers, ungroups a group with its unlink
    button and, in expression-assignment mode, marks steps as expression targets. Steps past
    the active count lie under a mask.

    It never touches a model: the owning panel feeds it through a DataSource (what to show)
    and hears the user through a StateSource (what was done), then writes levels and
    assignments back with the setters. Everything it draws comes from its style:

    - numSteps (int, 0): columns made, at most 16; stepWidth, stepMargin (int, 0): column width
      and gap (pitch = width + gap); numStepIntervals (0): bars per step (slider maximum);
      borderCorner (0): header corner and pressed outline;
    - icons unlinkIcon, unlinkIconOn (unlink button), expAssignmentIcon, expAssignmentIconOn
      (expression toggle, off and on/hover), sceneModeIcon (scene-mode mark);
    - colours backgroundColour (expression holder), disabledColour (mask), expAssignmentColour
      (header and lit bars of an assigned step), barColour, barInactiveColour, draggingColour
      (pressed header and outline, assignment dots), headerBackgroundColour,
      headerOverBackgroundColour, headerTextColour, headerExpAssignmentTextColour.

    The columns are made again on every style application; until updateSteps runs (the panel
    calls it, and every resize does) they have no bounds or labels. A header drag lasts from a
    press on a header to the next release inside any column. Message thread only. */
class PatternTremoloSteps final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    /** The pattern's step count: the link flags and the most columns a style may ask for. */
    static constexpr int numPatternSteps = 16;

    /** What the widget shows; the owning panel implements it. */
    class DataSource
    {
    public:
        virtual ~DataSource() = default;
        /** The number of steps that play; the ones after them are masked. */
        virtual int getNumberOfActiveSteps() = 0;
        /** Fills the first 15 of the 16 flags: flag i set groups step i with step i + 1. */
        virtual void getLinkedSteps (bool* linkFlags) = 0;
        /** Whether that step's level is in scene mode (the column shows the mark). */
        virtual bool isStepInSceneMode (int stepIndex) = 0;
    };

    /** What the user did; the owning panel implements it. Step indexes are 0-based. */
    class StateSource
    {
    public:
        virtual ~StateSource() = default;
        /** The step's level slider moved to that level (0 to the interval count). */
        virtual void stepLevelChanged (int stepIndex, float level) = 0;
        /** A header drag passed over that step: the panel toggles the grouping there. */
        virtual void headerDraggedOverStep (int stepIndex) = 0;
        virtual void headerDragEnded() = 0;
        /** A press on a header, with the step under it (-1 when none). */
        virtual void headerDragStarted (int stepIndex) = 0;
        /** The unlink button of the group headed by that step was clicked. */
        virtual void unlinkStep (int stepIndex) = 0;
        /** The expression toggle was clicked: the state it should take. */
        virtual void setStepExpressionAssigned (int stepIndex, bool assigned) = 0;
        /** An assigned step was clicked in expression-assignment mode. */
        virtual void toggleStepExpressionTarget (int stepIndex) = 0;
        /** A popup-menu click on the step's header. */
        virtual void showStepMenu (juce::Component& step, int stepIndex) = 0;
    };

    explicit PatternTremoloSteps (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~PatternTremoloSteps() override;

    /** Neither is owned; either may be null (then nothing is read or reported). */
    void setDataSource (DataSource* source) noexcept { dataSource = source; }
    void setStateSource (StateSource* source) noexcept { stateSource = source; }
    DataSource* getDataSource() const noexcept { return dataSource; }
    StateSource* getStateSource() const noexcept { return stateSource; }

    /** With a DataSource: reads the link flags, the active count and each step's scene mode,
        and lays the columns out, a group as one wide column at its first step (the steps it
        covers hidden). Nothing without a DataSource. */
    void updateSteps();

    // The per-step setters; an index outside the columns is ignored with an ERROR line.
    /** The step's level, without notification. */
    void setStepValue (int stepIndex, float level);
    /** The step's assignment flag and text ("X1" or "X2"); the toggle's state follows. */
    void setStepExpressionAssignment (int stepIndex, bool assigned, const juce::String& text);
    void setStepSceneMode (int stepIndex, bool inSceneMode);
    /** For every column: the mode, and its expression holder shown or hidden. */
    void setExpAssignmentMode (bool on);

    int getNumSteps() const noexcept { return (int) steps.size(); }
    /** The column at that index, null outside them. */
    PatternTremoloStep* getStep (int stepIndex) const noexcept;
    int getNumberOfActiveSteps() const noexcept { return activeStepCount; }
    const std::array<bool, numPatternSteps>& getLinkFlags() const noexcept { return linkFlags; }
    int getStepWidth() const;
    int getStepMargin() const;
    int getStepPitch() const { return getStepWidth() + getStepMargin(); }
    /** Where the mask of the steps after the active ones starts: pitch * active count - half
        a gap (whole pixels). */
    int getMaskStart() const;
    bool isDragging() const noexcept { return dragging; }
    const juce::Drawable* getSceneModeIcon() const noexcept { return sceneModeIcon.get(); }

    // ---- node ----
    /** Paints nothing under the columns and the mask over them. */
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    /** Makes the columns again and gives them the style's colours and icons. */
    void styleApplied (bool usesDefaultPainter) override;

    // ---- JUCE ----
    void resized() override;

private:
    void setupSteps();
    void applyStyleToSteps();
    bool isStepIndex (int stepIndex, const char* operation) const;
    /** The nearest visible column at or before the step: the head of its group. */
    int headOf (int stepIndex) const;
    float widgetX (const juce::MouseEvent& e) const;

    void headerPressed (const juce::MouseEvent& e);
    void headerDragged (const juce::MouseEvent& e);
    void mouseReleasedInStep();

    std::array<bool, numPatternSteps> linkFlags {};
    std::vector<std::unique_ptr<PatternTremoloStep>> steps;
    int activeStepCount = 0;
    DataSource* dataSource = nullptr;
    StateSource* stateSource = nullptr;
    int lastDragStepIndex = -1, dragGroupEnd = -1, currentStepIndex = 0;
    bool dragging = false;
    std::unique_ptr<juce::Drawable> unlinkIcon, unlinkIconHover, expressionIcon, expressionIconOn, sceneModeIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternTremoloSteps)
};
} // namespace velmo::malvor::common::layout
