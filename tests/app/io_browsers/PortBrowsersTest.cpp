// The input and output browsers over the simulated unit, on the root view: categories per
// chain, selection, plugged marks, FX-loop conflicts, clicks sent to the unit, collapsed
// categories kept per chain, the USB routing, and the lists going with the view.
#include "app/grid_editor/GridEditorFixture.h"

#include "support/simulated_unit/SimulatedSettingsFamily.h"

#include "app/ui/portBrowser/InputBrowserViewController.h"
#include "app/ui/portBrowser/OutputBrowserViewController.h"
#include "app/ui/layout/CategoryListCell.h"
#include "app/ui/layout/PortListCell.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

using namespace malvor::test;
using velmo::malvor::common::InputBrowserViewController;
using velmo::malvor::common::OutputBrowserViewController;
using velmo::malvor::common::PortBrowserViewController;
using velmo::malvor::common::layout::PortListCell;

namespace
{
// The helpers read the live cells of an open browser, so assertions cover what the view shows and
// not just the models. Each browser opened with openBrowser is handed back to closeBrowser before
// the next one opens, so that a later one is built afresh from the models.
struct PortBrowsers : GridEditorFixture
{
    // The chain number goes into the grid model before the child is created, because that is where
    // the browser finds out which chain it serves. A Browser type other than the input one writes
    // the output key. The result is null if the child has another type, so callers assert on it
    // before use.
    template <typename Browser>
    std::shared_ptr<Browser> openBrowser (int chain)
    {
        gridModel().set (std::is_same_v<Browser, InputBrowserViewController> ? "selectedInputPort" : "selectedOutputPort", chain);
        auto made = manager.getRootViewController()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition (Browser::defaultChildDefinition).attachedToRoot());
        flush();
        return std::dynamic_pointer_cast<Browser> (made);
    }

    // Accepts null, so a failed open can be closed too; the flush runs in both cases.
    void closeBrowser (const std::shared_ptr<velmo::mvc::ViewController>& browser)
    {
        if (browser != nullptr)
            manager.getRootViewController()->removeChild (browser);
        flush();
    }

    // Dereferences the list state without a check. That state is null once the view is unloaded,
    // so callers assert it first and do not use this helper after unloadView.
    static velmo::layout::MultiList& lists (PortBrowserViewController& browser) { return browser.getListState()->getMultiList(); }
    static velmo::layout::CollapsableList& list (PortBrowserViewController& browser, size_t index) { return *lists (browser).getList (index); }

    // Gives null when the cell is of another class. Only selection() tests for that; other callers
    // dereference the result directly and rely on the row being there.
    static PortListCell* cell (PortBrowserViewController& browser, size_t listIndex, size_t row)
    {
        return dynamic_cast<PortListCell*> (list (browser, listIndex).getCell (row));
    }

    /** Each list's header text (or "-") and the names of its cells. */
    static juce::String describe (PortBrowserViewController& browser)
    {
        juce::StringArray shown;
        for (size_t i = 0; i < lists (browser).getNumLists(); ++i)
        {
            auto& l = list (browser, i);
            auto* header = dynamic_cast<velmo::malvor::common::layout::CategoryListCell*> (l.getHeader());
            const auto headerText = header != nullptr ? header->getLabel().getText() : juce::String ("-");
            juce::StringArray names;
            // Rows are counted from the category table and not from the list, so the table's index
            // i has to mean the same category as list i.
            for (size_t row = 0; row < browser.getListState()->getCategoryTable().at (i).ports.size(); ++row)
                names.add (cell (browser, i, row)->getLabel().getText());
            shown.add (headerText + ": " + names.joinIntoString (","));
        }
        return shown.joinIntoString (" | ");
    }

    /** The selected rows, as "list:row". */
    static juce::String selection (PortBrowserViewController& browser)
    {
        juce::StringArray rows;
        for (size_t i = 0; i < lists (browser).getNumLists(); ++i)
            for (size_t row = 0; row < list (browser, i).getNumCells(); ++row)
                if (auto* c = cell (browser, i, row); c != nullptr && c->isSelected())
                    rows.add (juce::String (i) + ":" + juce::String (row));
        return rows.joinIntoString (" ");
    }

    // Renders a table as "index name ports" per category, with "-" for an empty name. Ports keep
    // their stored order, which is the order of the rows in the list: 19 comes before 1 in the
    // output's STEREO category.
    static juce::String portsOf (const PortBrowserViewController::CategoryTable& table)
    {
        juce::StringArray text;
        for (const auto& [index, category] : table)
        {
            juce::StringArray ports;
            for (auto p : category.ports)
                ports.add (juce::String (p));
            text.add (juce::String ((int) index) + " " + (category.name.isEmpty() ? juce::String ("-") : category.name) + " "
                      + ports.joinIntoString (","));
        }
        return text.joinIntoString (" | ");
    }
};
} // namespace

// Comparing whole tables as text pins category indices, names and port order at once. The other
// tests name cells by list and row, so a change of order here also changes the rows they expect.
TEST_F (PortBrowsers, TheCategoriesOfEachSideAndChain)
{
    EXPECT_EQ (portsOf (InputBrowserViewController::getCategoryTable()), "0 MONO 1,2,4,5,8,9,10,11 | 1 STEREO 3,6,12,13 | 2 - 0");
    const struct
    {
        int chain;
        const char* expected;
    } outputs[] = {
        { 0, "0 STEREO 19,1,2,3,22,14,15 | 1 MONO 4,5,6,7,8,9,20,21,10,11,12,13 | 2 OTHER 16,17,18 | 3 - 0" },
        { 1, "0 STEREO 19,1,2,3,22,14,15 | 1 MONO 4,5,6,7,8,9,20,21,10,11,12,13 | 2 OTHER 16,17,18 | 3 - 0" },
        { 2, "0 STEREO 19,1,2,3,22,14,15 | 1 MONO 4,5,6,7,8,9,20,21,10,11,12,13 | 2 - 0" },
        { 3, "0 STEREO 19,1,2,3,22,14,15 | 1 MONO 4,5,6,7,8,9,20,21,10,11,12,13 | 2 - 0" },
    };
    for (const auto& row : outputs)
        EXPECT_EQ (portsOf (OutputBrowserViewController::makeTable (row.chain)), row.expected) << row.chain;

    // Icon names come from a device's model: only plain names of embedded pictures.
    EXPECT_NE (PortBrowserViewController::getPortIcon ("usb"), nullptr);
    for (const char* bad : { "../usb", "icons/usb", "..", "a\\b" })
        EXPECT_EQ (PortBrowserViewController::getPortIcon (bad), nullptr) << bad;
}

// One browser stays open for all steps, and the checks after a model change come without a flush,
// so the observers must update the cells within the set call itself.
TEST_F (PortBrowsers, TheInputBrowserShowsTheChainsPortsMarksAndConflictsAndSendsAClick)
{
    ASSERT_NE (openEditor(), nullptr);
    // Set before the browser opens, so the first selection has to come from building the view and
    // not from an observer. Port 3 is the first entry of STEREO (3,6,12,13), hence list 1, row 0.
    program().getChain (0)->set ("input", 3);
    deviceSettings()->getSubModel ("input2Settings")->set ("plugged", true);
    auto browser = openBrowser<InputBrowserViewController> (0);
    ASSERT_NE (browser, nullptr);
    ASSERT_NE (browser->getListState(), nullptr);

    auto title = std::dynamic_pointer_cast<velmo::layout::TextLabel> (browser->getComponent ("titleLabel"));
    ASSERT_NE (title, nullptr);
    EXPECT_EQ (title->getText(), "INPUT");
    EXPECT_FALSE (browser->getComponent ("ioBrowserDisabledMask")->isVisible());
    EXPECT_EQ (lists (*browser).getNumLists(), 3u);
    EXPECT_EQ (list (*browser, 2).getHeader(), nullptr) << "the last list has no header";
    EXPECT_NE (list (*browser, 0).getHeader(), nullptr);
    EXPECT_EQ (cell (*browser, 0, 0)->getLabel().getText(), "Input 1");
    EXPECT_EQ (cell (*browser, 1, 0)->getLabel().getText(), "Input 1/2");
    EXPECT_EQ (cell (*browser, 2, 0)->getLabel().getText(), "Not In Use");
    EXPECT_EQ (cell (*browser, 0, 0)->getWidth(), 256);
    EXPECT_EQ (cell (*browser, 0, 0)->getHeight(), 34);
    EXPECT_EQ (selection (*browser), "1:0") << "the chain takes Input 1/2";

    // One plugged jack marks the stereo port it is part of.
    const struct
    {
        size_t list, row;
        bool plugged;
    } marks[] = { { 0, 0, false }, { 0, 1, true }, { 1, 0, true }, { 1, 1, false } };
    // By the input table these rows are ports 1, 2, 3 and 6. Only input 2 is plugged, so port 2
    // and the pair "Input 1/2" (port 3) carry the dot, while port 1 does not.
    for (const auto& m : marks)
        EXPECT_EQ (cell (*browser, m.list, m.row)->isDotVisible(), m.plugged) << m.list << ":" << m.row;
    deviceSettings()->getSubModel ("input2Settings")->set ("plugged", false);
    EXPECT_FALSE (cell (*browser, 1, 0)->isDotVisible()) << "the observer follows the jack";

    // An FX loop placed on the chain holds return 1: its ports are dimmed and disabled.
    program().getChain (0)->getModel (2)->set ("id", 13002);
    // Row 0:2 is port 4 and row 1:1 is port 6, the stereo port that shares the return. Port 5, the
    // next mono row, stays available, which shows that the conflict is judged per jack and not per
    // category.
    for (const auto& [l, row, available] : { std::tuple { 0, 2, false }, { 1, 1, false }, { 0, 3, true }, { 0, 0, true } })
    {
        EXPECT_EQ (cell (*browser, (size_t) l, (size_t) row)->isEnabled(), available) << l << ":" << row;
        EXPECT_NEAR (cell (*browser, (size_t) l, (size_t) row)->getAlpha(), available ? 1.0f : 0.7f, 0.005f) << l << ":" << row;
    }

    // "Not In Use" sets the chain's input to 0 and sends it; the selection follows.
    const auto since = gridMark();
    // Calls the list state's handler directly in place of a mouse event. List 2, row 0 is port 0,
    // the only entry of the nameless category.
    browser->getListState()->getCategoryListState().cellActivated (list (*browser, 2), 2, 0, true);
    EXPECT_EQ (program().getChain (0)->get<int> ("input"), 0);
    // Has to be an ASSERT: the next line takes back() of the received messages, which must not be
    // empty.
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_EQ ((int) gridSince (since).back().preset().chains (0).in_portid(), 0);
    EXPECT_EQ (selection (*browser), "2:0");

    // Hovering a port cell writes its value; the header clears it.
    browser->getListState()->getCategoryListState().cellMouseEntered (list (*browser, 1), 1, 1);
    EXPECT_EQ (gridModel().get<int> ("hoverInputPort"), 6);
    browser->getListState()->getCategoryListState().cellMouseEntered (list (*browser, 1), -1, -1);
    EXPECT_EQ (gridModel().get<int> ("hoverInputPort"), -1);
    closeBrowser (browser);
}

// Covers two things kept per chain: whether its input is taken over by another chain, and which
// categories are collapsed.
TEST_F (PortBrowsers, AChainFedByAnotherChainIsMaskedWithoutSelectionAndCategoriesCollapsePerChain)
{
    ASSERT_NE (openEditor(), nullptr);
    program().getChain (0)->set ("output", 16);
    // Chain 0's output 16 already feeds chain 2. Giving chain 2 an input of its own makes the
    // empty selection below meaningful: port 1 has a row in the list but must not be marked.
    program().getChain (2)->set ("input", 1);
    auto fed = openBrowser<InputBrowserViewController> (2);
    ASSERT_NE (fed, nullptr);
    ASSERT_NE (fed->getListState(), nullptr);
    EXPECT_TRUE (fed->getComponent ("ioBrowserDisabledMask")->isVisible());
    EXPECT_EQ (selection (*fed), "") << "the chain's own input is not shown";
    closeBrowser (fed);

    // Collapsing goes through the chain's port model; the list follows its observer.
    auto first = openBrowser<InputBrowserViewController> (0);
    ASSERT_NE (first, nullptr);
    // This reference points into the first browser's view, so it must not be used after that
    // browser is closed.
    auto& stereo = list (*first, 1);
    ASSERT_FALSE (stereo.isCollapsed());
    first->getListState()->getCategoryListState().collapseRequested (stereo);
    // Item 0 of the grid model belongs to chain 0. The cast is to a reference, so a model of
    // another type throws std::bad_cast and does not yield null.
    EXPECT_TRUE (dynamic_cast<velmo::mvc::ArrayModelNode&> (gridModel()).getItemUnchecked (0)
                     ->getSubModel ("gridInputPort")->get<bool> ("stereoCategoryCollapsed"));
    EXPECT_TRUE (stereo.isCollapsed());
    closeBrowser (first);

    auto second = openBrowser<InputBrowserViewController> (1);
    ASSERT_NE (second, nullptr);
    EXPECT_FALSE (list (*second, 1).isCollapsed()) << "each chain keeps its own categories";
    closeBrowser (second);
    // This browser is opened after the first one was removed, so the collapsed state can only come
    // from the chain's model.
    auto again = openBrowser<InputBrowserViewController> (0);
    ASSERT_NE (again, nullptr);
    EXPECT_TRUE (list (*again, 1).isCollapsed());
    closeBrowser (again);
}

// The steps build on each other: first a rename with live observers, then reconnecting and
// disconnecting, and last a connection whose view has gone. Moving one changes the state the next
// starts from.
TEST_F (PortBrowsers, TheOutputBrowserFollowsTheUsbRoutingWhileItsStateLivesAndTheListsGoWithTheView)
{
    ASSERT_NE (openEditor(), nullptr);
    // Port 22 stands fifth in STEREO (19,1,2,3,22,14,15), so its row is 0:4. It is also the row
    // whose text changes with the USB routing, from "USB Output 3/4" to "USB Output 1/2".
    program().getChain (0)->set ("output", 22);
    auto browser = openBrowser<OutputBrowserViewController> (0);
    ASSERT_NE (browser, nullptr);
    ASSERT_NE (browser->getListState(), nullptr);
    EXPECT_EQ (std::dynamic_pointer_cast<velmo::layout::TextLabel> (browser->getComponent ("titleLabel"))->getText(), "OUTPUT");
    EXPECT_FALSE (browser->getComponent ("ioBrowserDisabledMask")->isVisible());
    EXPECT_EQ (describe (*browser),
               "STEREO: Multiple Outputs,Output 1/2,Output 3/4,Send 1/2,USB Output 3/4,USB Output 5/6,USB Output 7/8"
               " | MONO: Output 1,Output 2,Output 3,Output 4,Send 1,Send 2,USB Output 3,USB Output 4,USB Output 5,USB Output 6,"
               "USB Output 7,USB Output 8 | OTHER: Row 3,Row 4,Row 3/4 | -: Not In Use");
    EXPECT_EQ (selection (*browser), "0:4");

    // The unit routes its first USB pair: the receiver renames the io model's outputs and the browser rebuilds.
    auto state = SimulatedSettingsFamily::factoryState();
    state.io.mutable_settings()->mutable_usb_port()->set_dry_wet (1.0f);
    unit->send (SimulatedSettingsFamily::report (velmo::malvor::usb::MalvorMessageType::IOSettings, state));
    // The cell is looked up again on each poll because the rebuild replaces the cells; a pointer
    // kept from before could refer to a deleted one.
    ASSERT_TRUE (until ([&] { return cell (*browser, 0, 4)->getLabel().getText() == "USB Output 1/2"; }));
    // The model's short name is "USB 1/2" while the cell reads "USB Output 1/2", so the two checks
    // look at different texts.
    EXPECT_EQ (mainModel().getSubModel ("io")->getSubModel<velmo::mvc::ArrayModelNode> ("outputs")->getItemUnchecked (22)->get<juce::String> (
                   "shortName"),
               "USB 1/2");
    EXPECT_EQ (selection (*browser), "0:4") << "the rebuild restores the selection";

    // Reconnecting replaces the browser state and its observers, the USB one with them.
    browser->connectToModel();
    // The second connect comes without a disconnect between. A state left over from the first
    // would make the live count 2.
    browser->connectToModel();
    EXPECT_EQ (PortBrowserViewController::BrowserState::countLiveInstances(), 1);
    browser->disconnectFromModel();
    EXPECT_EQ (PortBrowserViewController::BrowserState::countLiveInstances(), 0);
    // Taken after the disconnect and only compared, never dereferenced. A surviving USB observer
    // would rebuild the list on the change below and put another cell at this row.
    auto* before = cell (*browser, 0, 4);
    deviceSettings()->getSubModel ("usbSettings")->set ("dryWet", 0.0f);
    EXPECT_EQ (cell (*browser, 0, 4), before) << "no observer outlives its browser state";

    // The lists go with the view; observers of a new connection find none.
    browser->connectToModel();
    browser->unloadView();
    EXPECT_EQ (browser->getListState(), nullptr);
    program().getChain (0)->set ("output", 1);
    deviceSettings()->getSubModel ("usbSettings")->set ("dryWet", 1.0f);
    closeBrowser (browser);
}

// Checks the model behind the browsers: port numbers in the category tables serve as item indices
// here, as with output 22 in the USB test.
TEST_F (PortBrowsers, TheDeviceDefinitionFillsTheIoModel)
{
    ASSERT_NE (openEditor(), nullptr);
    auto io = mainModel().getSubModel ("io");
    ASSERT_NE (io, nullptr);
    EXPECT_EQ (io->get<juce::String> ("portsPanelLayoutFile"), "portsPanelPmView.xml");
    // The input categories list 13 ports, 0 to 13 without 7, so one of these 14 items is never
    // offered. The 23 outputs, 0 to 22, all appear in the tables of chains 0 and 1.
    EXPECT_EQ (io->getSubModel<velmo::mvc::ArrayModelNode> ("inputs")->getNumItems(), 14);
    EXPECT_EQ (io->getSubModel<velmo::mvc::ArrayModelNode> ("outputs")->getNumItems(), 23);
    const struct
    {
        const char* list;
        const char* ports;
    } jacks[] = { { "assignableInputs", "input1,input2,return1,return2" },
                  { "assignableOutputs", "output1,output2,output3,output4,send1,send2" } };
    for (const auto& row : jacks)
    {
        juce::StringArray names;
        // Names are joined in the collection's own order, so the order of the jacks is checked
        // along with their presence.
        for (const auto& item : io->getSubModel<velmo::mvc::CollectionModelNode> (row.list)->getItems())
            names.add (item->get<juce::String> ("port"));
        EXPECT_EQ (names.joinIntoString (","), row.ports) << row.list;
    }
}
