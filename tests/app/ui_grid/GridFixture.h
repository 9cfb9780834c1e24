/*
 * Loads a real grid from a small layout and lets tests drive it without a window, a running drag
 * or real time. Calls made by the grid end up as text lines in the recording state, drags it
 * starts end up in the container's list, and its animations advance only when a test moves the
 * manual clock. The clock is installed before anything is built and removed after the grid, tree
 * and factory are gone. A test calls setup() first, which attaches the state and sizes the grid,
 * then sends events or calls handlers and compares the recorded lines.
 */
#pragma once

// A grid built by the layout factory from the shipped "grid" style, a state that records
// every call it receives, the stepped layout clock the grid's timers run on, and a drag
// container above the grid that records the drags started instead of running them.
#include "Product/Resources/ApplicationResources.h"
#include "app/ui/layout/grid/Grid.h"
#include "framework/layout_animation/ManualClock.h"
#include "support/LayoutTrees.h"
#include "support/LayoutTypes.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_core/gui/VelmoDragAndDropContainer.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/SkinManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace malvor::test
{
inline juce::String pathText (const velmo::IndexPath& p)
{
    return "(" + juce::String (p.first) + "," + juce::String (p.second) + ")";
}

// Writes the moves in list order, with slot numbers only, for example "1->0, 2->1, 0->2 drop". The
// chain is left out, so a move to another chain would look the same as one within a chain.
inline juce::String movesText (const velmo::layout::grid::State::Moves& moves)
{
    juce::StringArray parts;
    for (const auto& m : moves)
        parts.add (juce::String (m.from.second) + "->" + juce::String (m.to.second) + (m.isDropMove ? " drop" : ""));
    return parts.joinIntoString (", ");
}

/** A state that writes each call as one line and answers from its fields. */
struct RecordingState : velmo::layout::grid::State
{
    // Holds the calls in the order they arrive, including the questions asked through the can...
    // methods, so comparing the whole list also proves that nothing else was called. Clear it
    // between the steps of a test.
    juce::StringArray calls;
    // The answer to both moving and resetting a split or mix point. The request is recorded even
    // when the answer is false.
    bool answerMoves = true;
    bool allowSlotDrag = true;
    // One answer shared by the device, input and output drop questions.
    bool allowDrops = true;
    juce::String tooltip;

    void cancelAuditioning() override { calls.add ("cancelAuditioning"); }
    void clearHover() override { calls.add ("clearHover"); }
    void selectSlot (const velmo::IndexPath& p, bool toggle) override { calls.add ("selectSlot " + pathText (p) + (toggle ? " toggle" : "")); }
    void moveSlots (const Moves& moves, const velmo::IndexPath& target) override { calls.add ("moveSlots [" + movesText (moves) + "] " + pathText (target)); }
    // Of the dragged data only the model id is written; the rest has no influence on the recorded
    // line.
    void dropDevice (const Moves& moves, const DeviceDragAndDropData& data, const velmo::IndexPath& target) override
    {
        calls.add ("dropDevice [" + movesText (moves) + "] " + juce::String (data.modelId) + " " + pathText (target));
    }
    void selectPoint (const velmo::IndexPath& p) override { calls.add ("selectPoint " + pathText (p)); }
    bool moveSplitMixPoint (unsigned long chain, bool isSplit, int position) override
    {
        calls.add ("moveSplitMixPoint " + juce::String ((int) chain) + (isSplit ? " split " : " mix ") + juce::String (position));
        return answerMoves;
    }
    bool resetSplitMixPoint (unsigned long chain, bool isSplit) override
    {
        calls.add ("resetSplitMixPoint " + juce::String ((int) chain) + (isSplit ? " split" : " mix"));
        return answerMoves;
    }
    void selectChainSplit (unsigned long chain) override { calls.add ("selectChainSplit " + juce::String ((int) chain)); }
    void showSlotMenu (juce::Component&, const velmo::IndexPath& p, bool occupied) override
    {
        calls.add ("showSlotMenu " + pathText (p) + (occupied ? " occupied" : " empty"));
    }
    void toggleSlotBypass (const velmo::IndexPath& p) override { calls.add ("toggleSlotBypass " + pathText (p)); }
    void clearSlot (const velmo::IndexPath& p) override { calls.add ("clearSlot " + pathText (p)); }
    void showGlobalBypassSettings (const velmo::IndexPath& p) override { calls.add ("showGlobalBypassSettings " + pathText (p)); }
    // Not recorded, so asking for a tooltip leaves the list of calls untouched.
    juce::String getSlotTooltip (const velmo::IndexPath&) override { return tooltip; }
    bool canStartSlotDrag (const velmo::IndexPath& p) override
    {
        calls.add ("canStartSlotDrag " + pathText (p));
        return allowSlotDrag;
    }
    bool canDropDevice (const velmo::IndexPath& p, const DeviceDragAndDropData& data) override
    {
        calls.add ("canDropDevice " + pathText (p) + " " + juce::String (data.modelId));
        return allowDrops;
    }
    bool canDropInput (int chain, int input) override
    {
        calls.add ("canDropInput " + juce::String (chain) + " " + juce::String (input));
        return allowDrops;
    }
    bool canDropOutput (unsigned long chain, unsigned output) override
    {
        calls.add ("canDropOutput " + juce::String ((int) chain) + " " + juce::String ((int) output));
        return allowDrops;
    }
    void setChainInput (int chain, int input) override { calls.add ("setChainInput " + juce::String (chain) + " " + juce::String (input)); }
    void setChainOutput (int chain, int output) override { calls.add ("setChainOutput " + juce::String (chain) + " " + juce::String (output)); }
    void selectInputPort (int chain) override { calls.add ("selectInputPort " + juce::String (chain)); }
    void selectOutputPort (int chain) override { calls.add ("selectOutputPort " + juce::String (chain)); }
};

/** Records the drags it is asked to start. */
struct RecordingDragContainer : juce::Component, velmo::VelmoDragAndDropContainer
{
    std::vector<DragRequest> started;
    // Keeps the request and starts nothing, so a test plays the rest of the drag itself by calling
    // the target's handlers.
    void startDragging (const DragRequest& request) override { started.push_back (request); }
};

struct GridFixture : ::testing::Test
{
    GridFixture()
    {
        // Has to come before the layout is loaded, so that the grid's timers run on the stepped
        // clock from the start.
        velmo::layout::LayoutClock::setInterfaceClock (&clock);
        // Lets resources be found by name while the skins and the layout load.
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        factory = std::make_unique<velmo::layout::Factory> (rootView);
        factory->getSkinManager().loadSkins (juce::ValueTree::fromXml (
            sourceRoot().getChildFile ("Product/Resources/mvc/styles/styles.xml").loadFileAsString()));
        container.setBounds (0, 0, 784, 376);
        // Listens only while the tree loads; its lines are kept in loadLog, where a test can look
        // for load messages.
        LogCapture log;
        tree = loadTreeInto (container, "gridTest.xml", *factory, nullptr, juce::ValueTree::fromXml (R"(
            <layout><view name="root" styleName="transparentView" bounds="rx:0%, ry:0%, w:100%, h:100%"><subviews>
              <grid name="grid" styleName="grid" bounds="rx:0px, ry:0px, w:784px, h:376px"/>
            </subviews></view></layout>)"));
        loadLog = log.lines().joinIntoString ("\n");
        if (tree != nullptr)
            grid = tree->getComponent<velmo::layout::Grid> ("grid");
        // A failed load leaves grid null instead of crashing in the constructor, and loadLog can
        // then help to tell why.
        if (grid != nullptr)
        {
            // The root view is sized in percent of its parent, so it is given the container's area
            // directly before the grid gets its fixed size.
            if (auto* root = grid->getParentComponent(); root != nullptr && root != &container)
                root->setBounds (container.getLocalBounds());
            grid->setBounds (0, 0, 784, 376);
        }
    }

    // Tears down from the inside out: the grid and its tree go before the factory that built them,
    // and the clock is withdrawn last, while the member it points to still exists.
    ~GridFixture() override
    {
        grid.reset();
        tree.reset();
        factory.reset();
        velmo::layout::LayoutClock::setInterfaceClock (nullptr);
    }

    // Needs a loaded grid. The state is attached first so that it is in place when the chains are
    // built. May be called again within a test for another size, after which chains and slots must
    // be fetched anew.
    void setup (unsigned long chains, unsigned long slots)
    {
        grid->setState (&state);
        grid->setup (chains, slots);
    }

    // Builds a single-click event in the target's own coordinates. It counts as dragged exactly
    // when at differs from downAt; press and event share one timestamp, so no hold time is
    // simulated.
    static juce::MouseEvent mouse (juce::Component& target, juce::Point<float> at, juce::Point<float> downAt,
                                   juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, downAt, now, 1, at != downAt);
    }

    /** A drag as a target sees it: the description, its source and the position in the target. */
    static juce::DragAndDropTarget::SourceDetails dragOf (const juce::var& description, juce::Component* source, juce::Point<int> at)
    {
        return { description, source, at };
    }

    /** A drag of a point as the container sees it, at p in its coordinates. */
    juce::DragAndDropTarget::SourceDetails pointDrag (juce::Point<int> p, velmo::layout::grid::SplitMixPoint& source)
    {
        // The juce::var keeps the new data object alive by reference counting, so nobody deletes
        // it by hand. The source is passed by address and must outlive the details.
        return { juce::var (new velmo::layout::grid::State::DragAndDropData (1, source.getPosition())), &source, p };
    }

    LayoutTypes types;
    ManualClock clock;
    juce::Component rootView;
    std::unique_ptr<velmo::layout::Factory> factory;
    RecordingDragContainer container;
    // Declared before the grid, which is handed its address, so it is still alive when the grid is
    // destroyed.
    RecordingState state;
    std::unique_ptr<velmo::layout::Tree> tree;
    std::shared_ptr<velmo::layout::Grid> grid;
    juce::String loadLog;
};
} // namespace malvor::test
