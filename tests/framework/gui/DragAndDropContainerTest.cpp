/*
 * Checks a drag container's start and end hooks, its parent lookup, and what the end of a drag
 * does to keyboard focus. The tests build the source details and call the hooks themselves, so no
 * mouse drag is needed. At the end of a drag the focus strategy runs first and the end callback
 * second. The last test needs a real window and is skipped without a display.
 */
#include "velmo_core/gui/VelmoDragAndDropContainer.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using velmo::VelmoDragAndDropContainer;

namespace
{
// The using-declarations make both hooks public, so a test can call them directly.
struct ContainerComponent : juce::Component, VelmoDragAndDropContainer
{
    using VelmoDragAndDropContainer::dragOperationEnded;
    using VelmoDragAndDropContainer::dragOperationStarted;
};

struct PlainContainerComponent : juce::Component, juce::DragAndDropContainer
{
};

struct CountingStrategy : velmo::DragDropFocusStrategy
{
    // The count lives in the test and is held by reference, because the container owns the
    // strategy and may destroy it before the count is read.
    explicit CountingStrategy (int& c) : calls (c) {}
    void applyFocus (const juce::DragAndDropTarget::SourceDetails&) override { ++calls; }
    int& calls;
};

struct Focusable : juce::Component
{
    Focusable() { setWantsKeyboardFocus (true); }
};

bool haveDisplay()
{
    // An unset variable gives the empty default and so counts as no display.
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}

} // namespace

TEST (DragAndDropContainer, CallbacksAndStrategyOrder)
{
    ContainerComponent container;
    Focusable source;
    container.addChildComponent (source);

    std::vector<std::string> calls;
    int strategyCalls = 0;
    container.setFocusStrategy (std::make_unique<CountingStrategy> (strategyCalls));
    container.onDragStarted = [&] (const auto& d) { calls.push_back ("started:" + d.description.toString().toStdString()); };
    // Records the strategy count at the moment of the call: "ended:1" shows that the strategy had
    // already run, while a callback run first would give "ended:0".
    container.onDragEnded = [&] (const auto&) { calls.push_back ("ended:" + std::to_string (strategyCalls)); };

    const juce::DragAndDropTarget::SourceDetails details ("cell", &source, {});
    container.dragOperationStarted (details);
    container.dragOperationEnded (details);
    EXPECT_EQ (calls, (std::vector<std::string> { "started:cell", "ended:1" })); // focus first, then the callback

    // With the strategy taken away the count stays at 1, yet the end callback still adds a third
    // entry.
    container.setFocusStrategy (nullptr);
    container.dragOperationEnded (details);
    EXPECT_EQ (strategyCalls, 1);
    EXPECT_EQ (calls.size(), 3u);

    // No callbacks set: nothing to call, nothing breaks.
    ContainerComponent quiet;
    quiet.dragOperationStarted (details);
    quiet.dragOperationEnded (details);
}

TEST (DragAndDropContainer, DeletedSourceChangesNoFocusButStillReports)
{
    ContainerComponent container;
    auto source = std::make_unique<Focusable>();
    container.addAndMakeVisible (*source);
    const juce::DragAndDropTarget::SourceDetails details ("x", source.get(), {});
    // The details hold the source by weak reference, which turns null here, before the drag ends.
    source.reset();

    int ended = 0;
    container.onDragEnded = [&] (const auto& d) {
        EXPECT_EQ (d.sourceComponent.get(), nullptr);
        ++ended;
    };
    container.dragOperationEnded (details);
    EXPECT_EQ (ended, 1);
}

TEST (DragAndDropContainer, FindsOnlyContainersOfItsOwnClass)
{
    ContainerComponent ours;
    PlainContainerComponent plain;
    juce::Component inOurs, inPlain, alone;
    ours.addChildComponent (inOurs);
    plain.addChildComponent (inPlain);

    EXPECT_EQ (VelmoDragAndDropContainer::findParentDragContainerFor (&inOurs), &ours);
    // This parent is a drag container too, but of JUCE's own class, so the lookup does not return
    // it.
    EXPECT_EQ (VelmoDragAndDropContainer::findParentDragContainerFor (&inPlain), nullptr);
    EXPECT_EQ (VelmoDragAndDropContainer::findParentDragContainerFor (&alone), nullptr);
    EXPECT_EQ (VelmoDragAndDropContainer::findParentDragContainerFor (nullptr), nullptr);
}

TEST (DragAndDropContainer, FocusReturnsToAShowingSourceOnly)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    ContainerComponent window;
    Focusable source, other;
    window.setBounds (0, 0, 200, 100);
    source.setBounds (0, 0, 50, 50);
    other.setBounds (60, 0, 50, 50);
    window.addAndMakeVisible (source);
    window.addAndMakeVisible (other);
    window.addToDesktop (0);
    window.setVisible (true);
    window.toFront (true);

    other.grabKeyboardFocus();
    // Focus may arrive only after window events are handled, so the message loop runs for up to
    // 3000 ms. Without focus on the other component the checks below would prove nothing.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return other.hasKeyboardFocus (false); }, 3000))
        << "the test window got no keyboard focus";

    const juce::DragAndDropTarget::SourceDetails details ("x", &source, {});
    window.dragOperationEnded (details);
    EXPECT_TRUE (source.hasKeyboardFocus (false));

    other.grabKeyboardFocus();
    ASSERT_TRUE (other.hasKeyboardFocus (false));
    source.setVisible (false);
    window.dragOperationEnded (details);
    EXPECT_TRUE (other.hasKeyboardFocus (false)); // a hidden source leaves the focus where it is
    window.removeFromDesktop();
}
