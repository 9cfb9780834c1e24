// The grid section over the simulated unit: the meters it asks for, the panel its host makes
// for each selection and where it places it, the browsers, the paste guard, the blink, the
// alerts, the delay panel's masks and the slot menu.
#include "app/grid_screen/GridScreenFixture.h"

#include "app/ui/modelBrowser/DeviceBrowserListsState.h"
#include "app/ui/modelBrowser/DeviceBrowserViewController.h"
#include "app/ui/layout/ModelListCell.h"
#include "app/ui/layout/grid/Grid.h"
#include "app/ui/layout/grid/SlotContent.h"
#include "app/ui/panels/FalkoDelayPanelViewController.h"
#include "support/LogCapture.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

using namespace malvor::test;
using velmo::IndexPath;

namespace
{
// Turns what the section shows into plain strings and sets, so that one comparison covers a whole
// menu or row of masks and a failure prints all of it. The helpers that go through host() need
// openScreen() to have succeeded.
struct GridScreen : GridScreenFixture
{
    // Pairs of chain and column; column -1 stands for the meter of the chain itself, so { 2, -1 }
    // is chain 2 and { 2, 0 } would be its first slot.
    std::set<std::pair<int, int>> streams() { return family().meterStreams(); }

    /** The open dialog of that name on the root, inside its wrapper. */
    std::shared_ptr<velmo::mvc::ViewController> dialog (const char* name) const
    {
        auto root = manager.getRootViewController();
        // A dialog is a child of its modal wrapper, not of the root, so the wrappers are searched
        // one by one. Null means that the dialog is closed, which the tests wait for.
        for (const auto& wrapper : root->getModalStack())
            if (auto found = wrapper->findChild (name))
                return found;
        return nullptr;
    }

    // Returns "(none)" when the view is not loaded or has no such label, which keeps a missing
    // label apart from one that is there with empty text.
    juce::String labelText (velmo::mvc::ViewController& shown, const char* name) const
    {
        auto* tree = shown.isViewLoaded() ? shown.getView()->getTree() : nullptr;
        auto label = tree != nullptr ? tree->getComponent<velmo::layout::TextLabel> (name) : nullptr;
        return label != nullptr ? label->getText() : juce::String ("(none)");
    }

    /** The menu's entries as "text" with " (off)" when disabled, "--" for a separator, "> title" for a sub-menu. */
    static juce::StringArray entries (const juce::PopupMenu& menu)
    {
        juce::StringArray texts;
        // The iterator stays on the top level, so a sub-menu gives its title but not its own
        // entries.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            if (item.isSeparator)
                texts.add ("--");
            else
                texts.add ((item.subMenu != nullptr ? "> " : "") + item.text + (item.isEnabled ? "" : " (off)"));
        }
        return texts;
    }

    /** The delay's panel, shown for its slot with its switch on and its division at 1. */
    std::shared_ptr<velmo::malvor::common::FalkoDelayPanelViewController> openDelayPanel()
    {
        // Both values are written before the slot is selected, so the panel starts from them:
        // switch on and division 1 give the masks "1100". Returns null when the host's panel is of
        // another class.
        auto delay = block ((int) delaySlot.first, (int) delaySlot.second);
        delay->getParameter (0)->getValue (0)->set ("value", true);
        delay->getParameter (10)->getValue (0)->set ("value", 1);
        select (delaySlot);
        return std::dynamic_pointer_cast<velmo::malvor::common::FalkoDelayPanelViewController> (host()->getPanel());
    }

    /** The disabled mask of the delay panel's parameter view. */
    static std::shared_ptr<juce::Component> delayMask (velmo::mvc::ViewController& panel, int view)
    {
        auto child = panel.findChild (juce::Identifier ("parameter" + juce::String (view) + "ViewController"));
        return child != nullptr ? child->getComponent ("disabledMask") : nullptr;
    }

    /** Which of the masks of views 3, 4, 8 and 9 show: "1" shown, "0" not. */
    static juce::String delayMasks (velmo::mvc::ViewController& panel)
    {
        // The digits follow the order of the views, so "1101" means that 3, 4 and 9 are masked and
        // 8 is not. A mask that cannot be found also reads as "0".
        juce::String shown;
        for (const int view : { 3, 4, 8, 9 })
        {
            auto mask = delayMask (panel, view);
            shown << (mask != nullptr && mask->isVisible() ? "1" : "0");
        }
        return shown;
    }

    // Runs the action of each top-level item with this text, without looking at whether it is
    // enabled. When nothing matches it does nothing, so callers must check the effect.
    static void choose (const juce::PopupMenu& menu, const juce::String& text)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == text && it.getItem().action)
                it.getItem().action();
    }
};
} // namespace

TEST_F (GridScreen, TheViewStreamsTheChainsMetersAndAPanelWithAMeterStreamsItsSlot)
{
    ASSERT_NE (openScreen(), nullptr);
    const std::set<std::pair<int, int>> chains { { 0, -1 }, { 1, -1 }, { 2, -1 }, { 3, -1 } };
    ASSERT_TRUE (until ([&] { return std::includes (streams().begin(), streams().end(), chains.begin(), chains.end()); }));

    // Selecting the block adds its stream, and leaving it must end that stream again. The checks
    // wait with until() because the unit's list of streams need not change at once.
    select (kindsSlot); // its fourth parameter is a meter
    ASSERT_TRUE (until ([&] { return streams().count ({ 0, kindsColumn }) == 1; }));
    select (ampSlot); // no meter: the kinds block's stream ends, none starts
    ASSERT_TRUE (until ([&] { return streams().count ({ 0, kindsColumn }) == 0; }));
    // Looked at after the wait above, when the change of selection has already shown its effect on
    // the streams.
    EXPECT_EQ (streams().count ({ 1, 5 }), 0u);

    // The section object stays alive in the fixture; unloading its view alone must end the chains'
    // streams as well as any slot's.
    screen->unloadView();
    ASSERT_TRUE (until ([&] { return streams().empty(); }));
}

TEST_F (GridScreen, TheHostMakesThePanelOfTheSelectionInItsContainer)
{
    ASSERT_NE (openScreen(), nullptr);
    // The last two rows keep a slot selected together with port 0, so they show which selection
    // wins and not merely that a port has a panel.
    const struct
    {
        IndexPath slot;
        int inputPort, outputPort;
        const char* panel; // empty: no panel of that class yet, one log line
        const char* missing;
    } cases[] {
        { ampSlot, -1, -1, "modelPanelViewController", "" },
        { minivoicerSlot, -1, -1, "minivoicerPanelViewController", "" },
        { delaySlot, -1, -1, "falkoDelayPanelViewController", "" },
        { odrinsSlot, -1, -1, "odrinsAmpPanelViewController", "" },
        { dualIrSlot, -1, -1, "irLoaderDualPanelViewController", "" },
        { cabinetSlot, -1, -1, "cabsimPanelViewController", "" },
        { looperSlot, -1, -1, "looperPanelViewController", "" },
        { ampSlot, 0, -1, "inputPanelViewController", "" }, // a port wins over a slot
        { ampSlot, -1, 0, "outputPanelViewController", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.panel) + c.missing);
        LogCapture log;
        // select() clears the ports the case before left behind, so this case's ports have to be
        // set after it; the other way round they would be lost.
        select (c.slot);
        gridController->setSelectedInputPort (c.inputPort);
        gridController->setSelectedOutputPort (c.outputPort);
        flush();
        EXPECT_EQ (shownPanel(), c.panel);
        if (*c.missing != 0)
        {
            // A showing says so and makes nothing: no document is looked for.
            log.clear();
            screen->hidePanels();
            screen->showPanels();
            EXPECT_GT (log.count (juce::String ("NO PANEL OF TYPE ") + c.missing + ": THE SELECTION SHOWS NO PANEL"), 0);
            EXPECT_EQ (log.linesWith ("Resource not found").size(), 0u);
            EXPECT_TRUE (host()->getChildren().empty());
            continue;
        }
        auto panel = host()->getPanel();
        ASSERT_NE (panel, nullptr);
        ASSERT_TRUE (panel->isViewAttached());
        // isParentOf() holds at any depth, so the panel may sit in further components inside the
        // container.
        EXPECT_TRUE (host()->getComponent (Host::containerId)->isParentOf (panel->getView()->getRootNode().get()));
    }
    // The comma operator runs select() before the panel is read. The cast checks the panel's
    // class, which the identifiers compared above do not prove.
    EXPECT_NE (std::dynamic_pointer_cast<velmo::malvor::common::FalkoDelayPanelViewController> (
                   (select (delaySlot), host()->getPanel())),
               nullptr);
}

TEST_F (GridScreen, TheHostPlacesItselfFromThePanelSizeSettings)
{
    ASSERT_NE (openScreen(), nullptr);
    select (ampSlot);
    auto grid = gridController->getGridModel();
    // The normal place is y 431 with height 247, so its bottom is at 678. A big panel keeps that
    // bottom: height 300 gives y 678 - 300 = 378, and height 0 gives y 678. The container is one
    // less than the root, 300 - 1 = 299, but stays at 0 for height 0. The gig view and the open
    // list keep the size and move the root up, by 431 - 214 = 217 and 431 - 48 = 383.
    const struct
    {
        bool big;
        int height;
        bool gigview, listOpen;
        juce::Rectangle<int> root;
        int container;
    } cases[] {
        { true, 300, false, false, { 271, 378, 785, 300 }, 299 },
        { true, 0, false, false, { 271, 678, 785, 0 }, 0 },
        { false, 0, false, false, { 271, 431, 785, 247 }, 246 },
        { false, 0, true, false, { 271, 214, 785, 247 }, 246 },
        { false, 0, false, true, { 271, 48, 785, 247 }, 246 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.root.toString());
        // Each case from the normal place and size.
        grid->set ("bigPanelVisible", false);
        grid->set ("irLoaderListVisible", false);
        mainModel().set ("gigviewSelected", false);
        flush();
        auto root = host()->getView()->getRootNode();
        auto container = host()->getComponent (Host::containerId);
        // Written after the flush, so that whatever the reset properties set off is over before
        // the starting bounds go in.
        root->setBounds (271, 431, 785, 247);
        container->setSize (785, 246);

        // The height is set before the panel is made visible, so the new height is already there
        // when the visibility changes.
        grid->set ("bigPanelHeight", c.height);
        grid->set ("bigPanelVisible", c.big);
        mainModel().set ("gigviewSelected", c.gigview);
        flush();
        // Fetched again after the flush, so the checks read the root node the host has now.
        root = host()->getView()->getRootNode();
        // Called by hand to make the host place itself for the big panel and the gig view. The
        // list is opened afterwards because the host must react to that property itself, with no
        // further layout call.
        host()->viewDidLayout();
        grid->set ("irLoaderListVisible", c.listOpen); // heard by the host
        EXPECT_EQ (root->getBounds(), c.root);
        EXPECT_EQ (host()->getComponent (Host::containerId)->getHeight(), c.container);
    }
    mainModel().set ("gigviewSelected", false);
}

TEST_F (GridScreen, ASelectionChangeRemovesTheOldBrowserBeforeTheNewOneOpens)
{
    ASSERT_NE (openScreen(), nullptr);
    EXPECT_EQ (screen->getBrowserPanel(), nullptr);
    // Input port, output port and expression assignment each bring their own browser. Looking for
    // the old identifier after each change shows that the old browser has left the section's
    // children, and not just that getBrowserPanel() points elsewhere.
    gridController->setSelectedInputPort (0);
    flush();
    auto input = screen->getBrowserPanel();
    ASSERT_NE (input, nullptr);
    EXPECT_EQ (input->getIdentifier().toString(), "inputBrowserViewController");

    // Both changes are made before one flush, so the section goes from the input browser to the
    // output browser in a single step.
    gridController->setSelectedInputPort (-1);
    gridController->setSelectedOutputPort (1);
    flush();
    ASSERT_NE (screen->getBrowserPanel(), nullptr);
    EXPECT_EQ (screen->getBrowserPanel()->getIdentifier().toString(), "outputBrowserViewController");
    EXPECT_EQ (screen->findChild ("inputBrowserViewController"), nullptr);

    gridController->setSelectedOutputPort (-1);
    gridController->setExpAssignmentSelected (true);
    flush();
    ASSERT_NE (screen->getBrowserPanel(), nullptr);
    EXPECT_EQ (screen->getBrowserPanel()->getIdentifier().toString(), "expressionBrowserViewController");
    EXPECT_EQ (screen->findChild ("outputBrowserViewController"), nullptr);
    gridController->setExpAssignmentSelected (false);
    flush();
    // With no port and no assignment selected there is no browser panel, as at the start.
    EXPECT_EQ (screen->getBrowserPanel(), nullptr);
}

TEST_F (GridScreen, APasteRebuildsThePanelsOnceAfterItEnds)
{
    ASSERT_NE (openScreen(), nullptr);
    select (ampSlot);
    // Holding the pointer keeps the old panel alive, so a new panel cannot be given the same
    // address and the later comparisons are reliable.
    const auto before = host()->getPanel();
    ASSERT_NE (before, nullptr);

    postNotification ("willPasteModelsNotification");
    EXPECT_TRUE (screen->isPasteInProgress());
    // select() flushes each time, so a section that did not hold back would have replaced the
    // panel by the check below.
    for (auto slot : { minivoicerSlot, delaySlot, kindsSlot })
        select (slot);
    EXPECT_EQ (host()->getPanel(), before) << "nothing rebuilds during the paste";

    postNotification ("didPasteModelsNotification");
    EXPECT_FALSE (screen->isPasteInProgress());
    EXPECT_NE (host()->getPanel(), before);
    EXPECT_EQ (host()->getPanel()->getIdentifier().toString(), "modelPanelViewController");
    // The kinds slot was the last of the three selected during the paste, so the rebuilt panel
    // must carry its model; the two slots before it leave nothing behind.
    EXPECT_EQ (std::dynamic_pointer_cast<velmo::malvor::common::BasePanelViewController> (host()->getPanel())->getModel(),
               block ((int) kindsSlot.first, (int) kindsSlot.second));
}

TEST_F (GridScreen, TheBlinkDimsTheSelectedSlotWhileHoveringTheBrowsersEntryWhileAuditioningAndLogsAMissingChildOncePerBlink)
{
    ASSERT_NE (openScreen(), nullptr);
    select (ampSlot);
    auto editor = std::dynamic_pointer_cast<velmo::malvor::common::GridEditorViewController> (screen->findChild ("gridEditorViewController"));
    auto browser = std::dynamic_pointer_cast<velmo::malvor::common::DeviceBrowserViewController> (screen->findChild ("deviceBrowserViewController"));
    ASSERT_NE (editor, nullptr);
    ASSERT_NE (browser, nullptr) << "the model browser is a child of the section";
    // These raw pointers are used for the rest of the test, so the grid must keep this slot's
    // content and the browser its cell. The cell is waited for because the browser's list and its
    // current entry may not be there yet, and any link in that chain can be null until then.
    auto* content = editor->getGrid()->getSlotContent (ampSlot);
    ASSERT_NE (content, nullptr);
    velmo::malvor::common::layout::ModelListCell* entry = nullptr;
    ASSERT_TRUE (until ([&] {
        auto* lists = browser->getListsState() != nullptr ? browser->getListsState()->getMultiList() : nullptr;
        auto* shownList = lists != nullptr ? lists->getSelectedList() : nullptr;
        entry = shownList != nullptr ? dynamic_cast<velmo::malvor::common::layout::ModelListCell*> (shownList->getCurrentCell()) : nullptr;
        return entry != nullptr;
    })) << "the slot's model is the browser's current entry";

    // value, hovering, auditioning -> the slot's opacity, the browser entry's level
    struct Step
    {
        float value;
        bool hovering, auditioning;
        float slot, entry;
    };
    // The slot dims when hovering or auditioning, the browser entry only when auditioning. So 0.5
    // while hovering gives 0.5 and 1.0, 0.6 while auditioning gives 0.6 for both, and in the last
    // step both stay at 1.0 although the value is 0.5.
    for (const auto& step : { Step { 0.5f, true, false, 0.5f, 1.0f }, Step { 0.6f, false, true, 0.6f, 0.6f }, Step { 0.75f, true, true, 0.75f, 0.75f },
                              Step { 0.5f, false, false, 1.0f, 1.0f } })
    {
        SCOPED_TRACE (juce::String (step.value) + (step.hovering ? " hovering" : "") + (step.auditioning ? " auditioning" : ""));
        // -1 stands for no device. Auditioning is set through the device and the model together,
        // and the check below makes sure that the controller reads the pair as meant before any
        // opacity is compared.
        gridController->getGridModel()->set ("hoverDevice", step.hovering ? 2 : -1);
        gridController->getGridModel()->set ("auditioningDevice", step.auditioning ? 0 : -1);
        gridController->getGridModel()->set ("auditioningModel", velmo::mvc::PropertyTypeModel::makeValue (step.auditioning ? block ((int) ampSlot.first, (int) ampSlot.second) : nullptr));
        EXPECT_EQ (gridController->isAuditioning(), step.auditioning);
        editor->getGrid()->setSlotBlinking (ampSlot, true); // the editor decides that it blinks, the section how far
        // Applied directly instead of waiting for the animation, so the opacity can be compared
        // with an exact value.
        screen->applyBlinkValue (step.value);
        EXPECT_FLOAT_EQ (content->getOpacity(), step.slot);
        EXPECT_FLOAT_EQ (entry->getBlinkLevel(), step.entry);
    }
    // The animation layer ends the blink on its own turn.
    EXPECT_TRUE (until ([&] { return ! screen->isBlinking(); }));
    EXPECT_FLOAT_EQ (content->getOpacity(), 1.0f) << "the blink ends at full opacity";

    // Without the model browser the editor's half goes on; the missing child is said once per blink.
    screen->removeChild (browser);
    // The capture begins after the browser is removed, so it counts only what the following blink
    // logs.
    LogCapture log;
    // The last step left hovering off, and without it the slot would stay at full opacity whatever
    // the value.
    gridController->getGridModel()->set ("hoverDevice", 2);
    editor->getGrid()->setSlotBlinking (ampSlot, true);
    const auto missing = "CANNOT FIND CHILD VIEW CONTROLLER: deviceBrowserViewController";
    for (float v : { 0.5f, 0.75f, 0.6f })
    {
        screen->applyBlinkValue (v);
        EXPECT_FLOAT_EQ (content->getOpacity(), v);
    }
    // Three values were applied within one blink, so one line shows that the message is not
    // repeated for each value.
    EXPECT_EQ (log.count (missing), 1);
    gridController->getGridModel()->set ("hoverDevice", -1);
    flush();
}

TEST_F (GridScreen, TheOutOfResourcesAlertTellsWhyAndClosesWithThePreset)
{
    ASSERT_NE (openScreen(), nullptr);
    postNotification ("showOutOfResourcesAlertNotification");
    auto alert = dialog ("okAlert");
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (screen->getOutOfResourcesAlert(), alert);
    // The empty string means that the label exists and is blank; a missing one would read
    // "(none)".
    EXPECT_EQ (labelText (*alert, "titleLabel1"), "");
    EXPECT_EQ (labelText (*alert, "titleLabel2"), "Out of resources");
    EXPECT_EQ (labelText (*alert, "messageLabel"), "The splitter/mixer you are trying to add will not fit.");

    // The section lets go of its alert at once, while the dialog may leave the modal stack later;
    // that is why the first check is direct and the second waits.
    gridController->getGridModel()->set ("presetLoaded", false);
    EXPECT_EQ (screen->getOutOfResourcesAlert(), nullptr);
    EXPECT_TRUE (until ([&] { return dialog ("okAlert") == nullptr; }));
    EXPECT_EQ (shownPanel(), "") << "the panels go with the preset";
}

TEST_F (GridScreen, TheResetLooperActionsDialogClosesOnEscapeAndCancelAndAcceptResets)
{
    ASSERT_NE (openScreen(), nullptr);
    postNotification ("openResetLooperActionsDialogNotification");
    auto shown = std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (dialog ("resetLooperActionsView"));
    ASSERT_NE (shown, nullptr);
    auto message = shown->getView()->getTree()->getComponent<velmo::layout::MultiTextLabel> ("message");
    ASSERT_NE (message, nullptr);
    EXPECT_EQ (message->getText(), "Are you sure you want to reset all footswitch assignments to factory defaults ?");

    // The key goes straight to the dialog, so the test does not depend on keyboard focus.
    shown->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), nullptr);
    ASSERT_TRUE (until ([&] { return dialog ("resetLooperActionsView") == nullptr; }));

    postNotification ("openResetLooperActionsDialogNotification");
    // The escape key closed the first dialog, so the pointer is fetched again for the one the
    // second notification opened.
    shown = std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (dialog ("resetLooperActionsView"));
    ASSERT_NE (shown, nullptr);
    auto accept = shown->getComponent ("acceptButton");
    ASSERT_NE (accept, nullptr);
    // triggerClick() only posts the click, so the dialog is still open when it returns and its
    // closing has to be waited for. The cast to a reference throws if the component is not a
    // button.
    dynamic_cast<juce::Button&> (*accept).triggerClick();
    ASSERT_TRUE (until ([&] { return dialog ("resetLooperActionsView") == nullptr; }));
}

// Needs no screen, since masksFor() is a static function of the switch and the division. The rows
// fit this rule: view 3 is masked with the switch on and view 8 with it off; view 4 with the
// switch on or the division at 0; view 9 with the switch off or the division at 0. For switch on
// and division 0 that gives 3, 4 and 9.
TEST (FalkoDelayPanelMasks, TheSwitchAndTheDivisionMaskTheViewsThatDoNotApply)
{
    using Panel = velmo::malvor::common::FalkoDelayPanelViewController;
    const struct
    {
        bool a;
        int b;
        bool v3, v4, v8, v9;
    } cases[] { { true, 1, true, true, false, false }, { false, 0, false, true, true, true }, { false, 2, false, false, true, true },
                { true, 0, true, true, false, true } };
    for (const auto& c : cases)
    {
        const auto masks = Panel::masksFor (c.a, c.b);
        EXPECT_EQ (masks.view3, c.v3) << c.a << c.b;
        EXPECT_EQ (masks.view4, c.v4) << c.a << c.b;
        EXPECT_EQ (masks.view8, c.v8) << c.a << c.b;
        EXPECT_EQ (masks.view9, c.v9) << c.a << c.b;
    }
}

TEST_F (GridScreen, TheDelayPanelMasksItsViewsOnTheFirstSectionOnly)
{
    ASSERT_NE (openScreen(), nullptr);
    auto panel = openDelayPanel();
    ASSERT_NE (panel, nullptr);
    // The same result as masksFor (true, 1), here read from the mask components of the open panel.
    EXPECT_EQ (delayMasks (*panel), "1100");
}

TEST_F (GridScreen, TheUnitsChangeOfTheDelaysSwitchItsFifthOrItsDivisionMasksAgain)
{
    ASSERT_NE (openScreen(), nullptr);
    auto panel = openDelayPanel();
    ASSERT_NE (panel, nullptr);
    auto delay = block ((int) delaySlot.first, (int) delaySlot.second);
    // The unit reports a parameter of the delay, the same normalised value in every scene.
    const auto report = [&] (int index, float normalised, double value) {
        // If the value were already the expected one, the wait below would succeed at once and
        // prove nothing about the report.
        EXPECT_NE ((double) delay->getParameter (index)->getValue (0)->get ("value"), value) << "a report that changes the value";
        // The report carries a normalised value while the model holds it in the parameter's range:
        // 0.25 over 0 to 4 becomes 1.0.
        unit->send (family().reportParameter ((std::uint32_t) delaySlot.first, (std::uint32_t) delaySlot.second, (std::uint32_t) index,
                                              std::vector<float> (8, normalised)));
        return until ([&] { return (double) delay->getParameter (index)->getValue (0)->get ("value") == value; });
    };
    ASSERT_EQ (delayMasks (*panel), "1100");

    // The switch is still on here, so division 0 adds only the mask of view 9. With the switch
    // then off and the division still 0, view 3 is freed and view 8 masked, which gives "0111".
    ASSERT_TRUE (report (10, 0.0f, 0.0)); // the division drops to 0
    EXPECT_EQ (delayMasks (*panel), "1101");
    ASSERT_TRUE (report (0, 0.0f, 0.0)); // the switch goes off
    EXPECT_EQ (delayMasks (*panel), "0111");

    // A mask put aside comes back with a change of parameter 5, not of parameter 1.
    auto mask = delayMask (*panel, 8);
    ASSERT_NE (mask, nullptr);
    // Hiding the mask by hand leaves a trace that only a new masking removes. Parameter 5 does not
    // alter which masks apply, so the return from "0101" to "0111" shows that its change makes the
    // panel mask again.
    mask->setVisible (false);
    ASSERT_TRUE (report (1, 0.25f, 1.0));
    EXPECT_EQ (delayMasks (*panel), "0101");
    ASSERT_TRUE (report (5, 0.25f, 1.0));
    EXPECT_EQ (delayMasks (*panel), "0111");
}

TEST_F (GridScreen, TheSlotMenuOffersItsItemsInOrderAndTheDefaultsReachTheUnit)
{
    ASSERT_NE (openScreen(), nullptr);
    auto editor = std::dynamic_pointer_cast<velmo::malvor::common::GridEditorViewController> (screen->findChild ("gridEditorViewController"));
    ASSERT_NE (editor, nullptr);
    using Flags = velmo::malvor::common::GridEditorViewController::SlotMenuFlags;

    juce::PopupMenu amp;
    // Without the first flag the slot's own items are left out, as the empty slot below shows.
    // Here the other three are off, so there is no paste entry at all.
    editor->fillSlotMenu (amp, ampSlot, Flags { true, false, false, false });
    EXPECT_EQ (entries (amp), (juce::StringArray { "Reset to Defaults", "Assign Expression Pedal", "> Assign footswitch", "--", "Copy Virtual Device" }));

    juce::PopupMenu capture;
    editor->fillSlotMenu (capture, captureSlot, Flags { true, true, true, false });
    EXPECT_EQ (entries (capture), (juce::StringArray { "Reset to Defaults", "Set Parameters as Defaults", "Assign Expression Pedal",
                                                       "> Assign footswitch", "--", "Copy Virtual Device", "Paste Virtual Device" }));
    // Messages are counted from this mark, so earlier ones of the same type do not matter; two
    // more must arrive, one for each chosen item.
    const auto since = mark (Type::DefaultParameters);
    choose (capture, "Reset to Defaults");
    choose (capture, "Set Parameters as Defaults");
    ASSERT_TRUE (unitReceived (Type::DefaultParameters, since + 2));
    const auto sent = received<pb::DefaultParametersMessage> (Type::DefaultParameters, since);
    // The order of the messages follows the order of the choices: resetting sends UPDATE and
    // storing the parameters sends CREATE, both with the slot's chain as row.
    EXPECT_EQ (sent[0].action(), pb::MessageAction::UPDATE);
    EXPECT_EQ (sent[1].action(), pb::MessageAction::CREATE);
    for (const auto& message : sent)
    {
        EXPECT_EQ (message.row(), captureSlot.first);
        EXPECT_EQ (message.column(), captureSlot.second);
    }

    // The pedal item: off on the selected slot while an assignment is being chosen.
    select (captureSlot);
    gridController->setExpAssignmentSelected (true);
    juce::PopupMenu selected;
    editor->fillSlotMenu (selected, captureSlot, Flags { true, false, false, false });
    EXPECT_TRUE (entries (selected).contains ("Assign Expression Pedal (off)"));
    juce::PopupMenu other;
    editor->fillSlotMenu (other, ampSlot, Flags { true, false, false, false });
    EXPECT_TRUE (entries (other).contains ("Assign Expression Pedal"));
    gridController->setExpAssignmentSelected (false);
    // Choosing the item for another slot must do two things: move the selection to that slot and
    // start the assignment there.
    choose (other, "Assign Expression Pedal");
    EXPECT_EQ (gridController->getSelectedSlot(), ampSlot);
    EXPECT_TRUE (gridController->isExpAssignmentSelected());
    gridController->setExpAssignmentSelected (false);

    // An empty slot: only the paste item, with why it cannot paste.
    const struct
    {
        Flags flags;
        const char* entry;
    } pastes[] { { { false, true, true, false }, "Paste Virtual Device" },
                 { { false, false, true, false }, "Not enough CPU to paste (off)" },
                 { { false, false, true, true }, "Only one 'Didovi D' block can be used per Preset (off)" } };
    for (const auto& p : pastes)
    {
        juce::PopupMenu empty;
        editor->fillSlotMenu (empty, { 3, 7 }, p.flags);
        EXPECT_EQ (entries (empty), juce::StringArray { p.entry });
    }
}

