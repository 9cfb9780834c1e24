/*
 * Covers two parts of the focus debugger. A FocusListener turns the focused component into four
 * texts: the component itself, its neighbours in focus order and the closest ancestor that wants
 * focus. The highlight button switches two outline settings of the Configuration together, and the
 * second test follows them through an on click and an off click for both starting values.
 */
#include "DebugPanelsFixture.h"

#include "velmo_mvc_controllers/debug/FocusDebugger.h"

#include "velmo_mvc/mvc/configuration/Configuration.h"

using namespace velmo::mvc;
using namespace malvor::test;

TEST (FocusDebugger, DescribesTheFocusedComponentItsNeighboursAndItsFocusWantingParent)
{
    FocusListener listener;
    // Called directly, so the test needs no window and no real keyboard focus.
    listener.globalFocusChanged (nullptr);
    for (auto* value : { &listener.currentlyFocused, &listener.previousInFocusOrder, &listener.nextInFocusOrder, &listener.closestFocusWantingParent })
        EXPECT_EQ (value->toString(), "NULLPTR");

    // c gets neither a name nor an ID. The text form is the name, a space and the ID in brackets,
    // which leaves " ()" for it.
    juce::Component top ("top"), box ("box"), a ("a"), b ("b"), c;
    top.setSize (300, 100);
    top.addAndMakeVisible (box);
    box.setBounds (0, 0, 300, 100);
    juce::Component* children[] = { &a, &b, &c };
    for (int i = 0; i < 3; ++i)
    {
        box.addAndMakeVisible (children[i]);
        // The children sit side by side at x 0, 100 and 200, so the default order from left to
        // right is a, b, c.
        children[i]->setBounds (i * 100, 0, 90, 20);
        children[i]->setWantsKeyboardFocus (true);
    }
    b.setComponentID ("bid");
    box.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);

    // Neither box nor top wants the focus yet, so b has no ancestor to report.
    listener.globalFocusChanged (&b);
    EXPECT_EQ (listener.currentlyFocused.toString(), "b (bid)");
    EXPECT_EQ (listener.previousInFocusOrder.toString(), "a ()");
    EXPECT_EQ (listener.nextInFocusOrder.toString(), " ()"); // neither name nor id
    EXPECT_EQ (listener.closestFocusWantingParent.toString(), "NULLPTR");

    // A disabled ancestor that wants focus does not count; an enabled one does.
    box.setWantsKeyboardFocus (true);
    box.setEnabled (false);
    listener.globalFocusChanged (&b);
    EXPECT_EQ (listener.closestFocusWantingParent.toString(), "NULLPTR");
    box.setEnabled (true);
    listener.globalFocusChanged (&b);
    EXPECT_EQ (listener.closestFocusWantingParent.toString(), "box ()");
}

TEST (FocusDebugger, HighlightingTurnsBothOutlinesOnAndRestoresTheFirstSetting)
{
    auto* configuration = Configuration::resetInstance (juce::ValueTree::fromXml ("<configuration><window/></configuration>"));
    ASSERT_NE (configuration->getWindowSettings(), nullptr);
    // A reference, so the checks after a click read the current settings and not a copy.
    const auto& settings = *configuration->getWindowSettings();

    for (bool initial : { false, true })
    {
        // Has to precede the FocusDebugger, whose second click must bring showFocusOutline back to
        // this value.
        configuration->setShowFocusOutline (initial);
        configuration->setAlwaysShowFocusOutline (false);
        FocusDebugger debugger;
        auto& button = debugger.getHighlightButton();
        // Only one of the two on reads False.
        EXPECT_EQ (button.getButtonText(), "Highlight Focused Component: False");

        button.onClick();
        EXPECT_TRUE (settings.showFocusOutline && settings.alwaysShowFocusOutline);
        EXPECT_EQ (button.getButtonText(), "Highlight Focused Component: True");

        button.onClick();
        EXPECT_FALSE (settings.alwaysShowFocusOutline);
        EXPECT_EQ (settings.showFocusOutline, initial);
        EXPECT_EQ (button.getButtonText(), "Highlight Focused Component: False");
    }
    // The last pass ends with showFocusOutline on, so it is switched off for whatever uses the
    // configuration next.
    configuration->setShowFocusOutline (false);
}
