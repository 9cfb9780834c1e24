// The expression-pedal browser over the simulated unit, on the root view: the two pedals'
// assignments collected from the preset, kept in step with it, edited and removed on the
// unit, and the items outliving a rebuild of the repository.
#include "app/grid_editor/GridEditorFixture.h"
#include "app/core/constants/ModelCategoryTable.h"
#include "velmo_layout/LayoutImages.h"

#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/ui/expressionBrowser/ExpressionBrowserViewController.h"
#include "app/ui/layout/ExpressionBrowser.h"
#include "app/ui/layout/ExpressionListCell.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/TextLabel.h"

using namespace malvor::test;
using Browser = velmo::malvor::common::ExpressionBrowserViewController;
using velmo::malvor::common::layout::ExpressionListCell;

namespace
{
// Writes assignments into the program's parameters, opens the browser on the root controller and
// compares its lists as one line of text. Messages to the unit are looked at from a mark taken
// beforehand.
struct ExpressionBrowsers : GridEditorFixture
{
    std::shared_ptr<Browser> openBrowser()
    {
        // Turns the assignment mode on before the browser exists; closing the settings turns it
        // off again.
        gridModel().set ("expAssignmentSelected", true);
        auto made = manager.getRootViewController()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition (Browser::defaultChildDefinition).attachedToRoot());
        flush();
        return std::dynamic_pointer_cast<Browser> (made);
    }

    std::shared_ptr<velmo::malvor::program::Parameter> parameter (int chain, int column, int index)
    {
        return program().getChain (chain)->getModel (column)->getParameter (index);
    }

    // The range is written before the pedal number, so it is complete when the parameter becomes
    // an assignment. Pedal 0 means none.
    void assign (int chain, int column, int index, int pedal, double min = 0.0, double max = 1.0)
    {
        auto p = parameter (chain, column, index);
        p->set ("expressionMin", min);
        p->set ("expressionMax", max);
        p->set ("expression", pedal);
    }

    /** Each pedal's items as "name min-max@chain,slot", in list order. */
    static juce::String items (const Browser& browser)
    {
        juce::StringArray lists;
        // An empty pedal still gives an empty part, so the separator stays and shows which pedal
        // holds an item: " | GAIN 20-60@0,0" is pedal 2.
        for (const auto& list : browser.getExpressionItems())
        {
            juce::StringArray names;
            for (const auto& item : list)
                names.add (Browser::getItemParameterName (*item) + " " + juce::String (item->minPercent) + "-" + juce::String (item->maxPercent) + "@"
                           + juce::String ((int) item->chainIndex) + "," + juce::String ((int) item->slotIndex));
            lists.add (names.joinIntoString (" "));
        }
        return lists.joinIntoString (" | ");
    }

    static velmo::layout::CollapsableList& pedalList (Browser& browser, size_t index) { return *browser.getExpressionBrowser()->getList().getList (index); }
    static ExpressionListCell* cell (Browser& browser, size_t list, size_t row)
    {
        // Null for a row that is not an expression cell, which the tests check before using most
        // cells.
        return dynamic_cast<ExpressionListCell*> (pedalList (browser, list).getCell (row));
    }

    juce::String lastPresetSent (size_t since)
    {
        const auto sent = gridSince (since);
        // Empty when nothing was sent since the mark, so that looking for a text in it simply
        // fails.
        return sent.empty() ? juce::String() : juce::String (sent.back().preset().ShortDebugString());
    }
};
} // namespace

TEST_F (ExpressionBrowsers, TextRulesIconNamesAndPercentages)
{
    const struct
    {
        double fraction;
        int percent;
    } percents[] = { { 0.305, 30 }, { 0.999, 99 }, { 1.0, 100 }, { 0.0, 0 } };
    for (const auto& row : percents)
        EXPECT_EQ (Browser::toPercent (row.fraction), row.percent) << row.fraction;
    // A property that was never set is a void value and counts as 0.
    EXPECT_EQ (Browser::toPercent (juce::var()), 0);

    const struct
    {
        const char* subCategory;
        const char* icon;
    } icons[] = { { "Bass Amp", "ExpAmp.svg" }, { "Guitar Amp", "ExpAmp.svg" }, { "guitar Cab (M)", "ExpCab.svg" }, { "Cab (ST)", "ExpCab.svg" },
                  { "Delay", "ExpDelay.svg" } };
    for (const auto& row : icons)
        EXPECT_EQ (Browser::getModelIconFileName (row.subCategory), row.icon) << row.subCategory;
    // Every subcategory of the catalogue's categories has its header picture shipped.
    for (const auto& [key, category] : velmo::malvor::getModelCategories())
        for (const auto& subCategory : category.subCategoryNames)
            EXPECT_NE (velmo::layout::getDrawable (Browser::getModelIconFileName (subCategory)), nullptr) << subCategory;

    EXPECT_EQ (Browser::delayText (0), "OFF");
    EXPECT_EQ (Browser::delayText (600), "600 ms");
    EXPECT_EQ (Browser::delayText (5000), "5000 ms");
}

TEST_F (ExpressionBrowsers, AnEmptyPresetShowsBothPedalsAndTheInstructionsAndDoneEndsTheMode)
{
    ASSERT_NE (openEditor(), nullptr);
    auto browser = openBrowser();
    ASSERT_NE (browser, nullptr);
    ASSERT_NE (browser->getExpressionBrowser(), nullptr);
    browser->updateBrowser();

    auto& lists = browser->getExpressionBrowser()->getList();
    ASSERT_EQ (lists.getNumLists(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        auto* header = dynamic_cast<ExpressionListCell*> (lists.getList (i)->getHeader());
        ASSERT_NE (header, nullptr);
        // The lists count from 0 and the pedals from 1.
        EXPECT_EQ (header->getTitleLabel().getText(), juce::String::formatted ("Expression Pedal %d (X%d)", (int) i + 1, (int) i + 1));
        EXPECT_EQ (lists.getList (i)->getNumCells(), 0u);
    }
    EXPECT_TRUE (browser->getComponent ("instructions")->isVisible());
    EXPECT_EQ (std::dynamic_pointer_cast<velmo::layout::TextLabel> (browser->getComponent ("titleLabel"))->getText(), "ASSIGN EXPRESSION PEDAL");
    EXPECT_EQ (browser->getComponent ("titleBar")->getHeight(), 49);

    ASSERT_TRUE (browser->performAction ("closeExpressionSettings", {}));
    EXPECT_FALSE (gridModel().get<bool> ("expAssignmentSelected"));
}

TEST_F (ExpressionBrowsers, ItemsAreCollectedWithOneRefreshAndFollowThePresetsAssignments)
{
    ASSERT_NE (openEditor(), nullptr);
    // Assigned in another order than the one expected: collecting puts both GAIN entries before
    // VOICE and slot 0 before slot 1.
    assign (0, 1, 0, 1, 0.305, 0.999);
    assign (0, 0, 1, 1, 0.1, 0.8);
    assign (0, 0, 0, 1);
    auto browser = openBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (items (*browser), "GAIN 0-100@0,0 GAIN 30-99@0,1 VOICE 10-80@0,0 | ");

    // Opening the browser has already refreshed it, so the count is compared with its present
    // value.
    const auto before = browser->getNumBrowserUpdates();
    browser->updateExpressionItems();
    EXPECT_EQ (browser->getNumBrowserUpdates(), before + 1) << "one refresh for the whole collection";
    EXPECT_FALSE (browser->getComponent ("instructions")->isVisible());

    // The range text and thumbs come from the item.
    auto* voice = cell (*browser, 0, 2);
    ASSERT_NE (voice, nullptr);
    // The name and the range are separate text items, joined here to check them together.
    EXPECT_EQ (voice->getParameterNameLabel()->getTextItem (0).text + voice->getParameterNameLabel()->getTextItem (1).text, "VOICE 10-80%");
    EXPECT_EQ (voice->getSlider()->getMinValue(), 10.0);
    EXPECT_EQ (voice->getSlider()->getMaxValue(), 80.0);
    EXPECT_TRUE (cell (*browser, 0, 0)->separatorBefore) << "the model's first entry has its header";
    EXPECT_FALSE (cell (*browser, 0, 2)->separatorBefore) << "another parameter of the same model has none";

    // The preset's observers: a new assignment, a move that keeps the range, a removal.
    parameter (0, 1, 1)->set ("expression", 2);
    EXPECT_EQ (items (*browser), "GAIN 0-100@0,0 GAIN 30-99@0,1 VOICE 10-80@0,0 | VOICE 0-100@0,1");
    // A change of pedal carries the range of 10-80 along and appends the item to the other list,
    // after the one from slot 1 that was already there.
    parameter (0, 0, 1)->set ("expression", 2);
    EXPECT_EQ (items (*browser), "GAIN 0-100@0,0 GAIN 30-99@0,1 | VOICE 0-100@0,1 VOICE 10-80@0,0");
    // Pedal 0 takes the item out of its list.
    parameter (0, 1, 0)->set ("expression", 0);
    EXPECT_EQ (items (*browser), "GAIN 0-100@0,0 | VOICE 0-100@0,1 VOICE 10-80@0,0");
    parameter (0, 0, 0)->set ("expressionMin", 0.25);
    EXPECT_EQ (items (*browser), "GAIN 25-100@0,0 | VOICE 0-100@0,1 VOICE 10-80@0,0");
}

TEST_F (ExpressionBrowsers, ARangeIsFollowedWhileItsParameterIsOnAPedalThroughAssignmentsAndPresetLoads)
{
    ASSERT_NE (openEditor(), nullptr);
    auto browser = openBrowser();
    ASSERT_NE (browser, nullptr);
    auto gain = parameter (0, 0, 0);
    // Counts this browser's observers on the one parameter: 1 for the assignment alone, 3 once the
    // two ends of the range are followed as well.
    const auto observers = [&] { return browser->getModelObserverIds (gain.get()).size(); };
    EXPECT_EQ (observers(), 1u) << "on no pedal, only the assignment is observed";

    // Each step builds on the one before. Off a pedal, a change of the range shows nowhere.
    // Assigning again starts the item at 0-100 although expressionMin is still 0.4, and the next
    // change of the maximum to 0.9 updates that end alone, giving 0-90.
    const struct
    {
        const char* property;
        juce::var value;
        const char* items;
        size_t observers;
    } steps[] = {
        { "expression", 1, "GAIN 0-100@0,0 | ", 3 },
        { "expressionMin", 0.2, "GAIN 20-100@0,0 | ", 3 },
        { "expression", 2, " | GAIN 20-100@0,0", 3 },
        { "expressionMax", 0.6, " | GAIN 20-60@0,0", 3 },
        { "expression", 0, " | ", 1 },
        { "expressionMin", 0.4, " | ", 1 },
        { "expression", 1, "GAIN 0-100@0,0 | ", 3 },
        { "expressionMax", 0.9, "GAIN 0-90@0,0 | ", 3 },
    };
    for (const auto& step : steps)
    {
        gain->set (step.property, step.value);
        EXPECT_EQ (items (*browser), step.items) << step.property << " " << step.value.toString();
        EXPECT_EQ (observers(), step.observers) << step.property << " " << step.value.toString();
    }

    // A load drops the program's observers and attaches them again.
    gridModel().set ("presetLoaded", false);
    // Even the observer of the assignment is gone, so the count is 0 and not the 1 of a parameter
    // on no pedal.
    EXPECT_EQ (observers(), 0u);
    gridModel().set ("presetLoaded", true);
    // A load collects the items from the parameters themselves, so the 0.4 written while the
    // parameter was off the pedals appears now.
    EXPECT_EQ (items (*browser), "GAIN 40-90@0,0 | ");
    // Three again and not more: attaching after a load must not double the observers.
    EXPECT_EQ (observers(), 3u);
    gain->set ("expressionMin", 0.1);
    EXPECT_EQ (items (*browser), "GAIN 10-90@0,0 | ");
}

TEST_F (ExpressionBrowsers, ADragWritesTheRangeAndSendsItAndCloseRemovesOnTheUnit)
{
    ASSERT_NE (openEditor(), nullptr);
    assign (0, 0, 0, 1);
    auto browser = openBrowser();
    ASSERT_NE (browser, nullptr);
    auto* gain = cell (*browser, 0, 0);
    ASSERT_NE (gain, nullptr);
    auto slider = gain->getSlider();
    ASSERT_NE (slider, nullptr);

    const auto since = gridMark();
    // Both thumbs are set silently and the handler is called once by hand, so it sees the final
    // pair and not a half-moved range.
    slider->setMinValue (25, juce::dontSendNotification);
    slider->setMaxValue (80, juce::dontSendNotification);
    slider->onValueChange();
    // The slider works in percent and the parameter in fractions, so 25 becomes 0.25; compared as
    // floats to allow for rounding.
    EXPECT_FLOAT_EQ ((float) parameter (0, 0, 0)->get<double> ("expressionMin"), 0.25f);
    EXPECT_FLOAT_EQ ((float) parameter (0, 0, 0)->get<double> ("expressionMax"), 0.8f);
    // Moving the thumbs updates the model; the end of the drag is what the message to the unit is
    // waited for after.
    slider->onDragEnd();
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_TRUE (lastPresetSent (since).contains ("expression: 1 expression_min: 0.25 expression_max: 0.8")) << lastPresetSent (since);

    // Close asks the unit to remove the assignment; the item goes when the unit answers.
    const auto closed = gridMark();
    cell (*browser, 0, 0)->getCloseButton()->onClick();
    ASSERT_TRUE (gridArrived (closed, 1));
    // Removing also puts the range back to 0 and 1 in the preset that is sent.
    EXPECT_TRUE (lastPresetSent (closed).contains ("expression: 0 expression_min: 0 expression_max: 1")) << lastPresetSent (closed);
    EXPECT_TRUE (until ([&] { return browser->getExpressionItems()[0].empty(); })) << "the unit's answer removes the item";
    EXPECT_EQ (parameter (0, 0, 0)->get<int> ("expression"), 0);
}

TEST_F (ExpressionBrowsers, ItemsKeepTheirRepositoryParameterThroughARepositoryRebuild)
{
    ASSERT_NE (openEditor(), nullptr);
    assign (0, 0, 0, 1);
    auto browser = openBrowser();
    ASSERT_NE (browser, nullptr);
    ASSERT_EQ (browser->getExpressionItems()[0].size(), 1u);
    // Held weakly, so that the test does not keep the parameter alive itself and the item's own
    // hold on it is what counts.
    const std::weak_ptr<velmo::malvor::modelRepo::Parameter> held = browser->getExpressionItems()[0][0]->repoParameter;

    auto repository = models().getModelRepository();
    const auto catalogue = repository->getCatalogue();
    // Rebuilt from the catalogue it already had, so names and ids stay comparable across the
    // rebuild.
    repository->buildFromCatalogue (catalogue, [] { return false; });
    EXPECT_NE (held.lock(), nullptr) << "the item keeps the parameter it shows";
    const auto& item = *browser->getExpressionItems()[0][0];
    EXPECT_EQ (Browser::getItemParameterName (item), "GAIN");
    EXPECT_EQ (Browser::getItemModelName (item), "Plexi");
    EXPECT_EQ (Browser::getItemModelId (item), 1001);
}

TEST_F (ExpressionBrowsers, ABypassEntryEnablesItsControlsByTypeAndShowsWhatTheUnitReportsWithoutSendingIt)
{
    ASSERT_NE (openEditor(), nullptr);
    auto browser = openBrowser();
    ASSERT_NE (browser, nullptr);
    auto block = program().getChain (0)->getModel (0);
    auto info = block->getExpressionBypassInfo();
    ASSERT_NE (info, nullptr);
    // Known starting values, so that the delay text and the later type changes do not depend on
    // the preset.
    info->set ("type", 0);
    info->set ("delayMs", 0);

    // A switch entry of the block: edited with the bypass controls.
    auto entry = std::make_unique<Browser::ExpressionItem>();
    entry->setRepoParameter (parameter (0, 0, 0)->getRepositoryParameter());
    // This flag gives the entry the bypass controls, even though its repository parameter is that
    // of an ordinary knob.
    entry->isSwitchParameter = true;
    // The browser takes ownership, so the entry is read back through getExpressionItems()
    // afterwards. Pedal 1 is list 0.
    browser->appendItem (std::move (entry), 1);
    auto* bypass = cell (*browser, 0, 0);
    ASSERT_NE (bypass, nullptr);
    ASSERT_NE (bypass->getSwitchTypeComboBox(), nullptr);
    EXPECT_EQ (bypass->getHeight(), 184);
    EXPECT_EQ (bypass->getTextLabel ("switchDelayValue")->getText(), "OFF");

    const struct
    {
        int type;
        bool invert, delay, latch;
    } rules[] = { { 0, false, true, false }, { 1, true, false, true }, { 2, true, true, false } };
    for (const auto& rule : rules)
    {
        Browser::applySwitchTypeRule (*bypass, rule.type);
        EXPECT_EQ (bypass->getInvertButton()->isEnabled(), rule.invert) << rule.type;
        EXPECT_EQ (bypass->getSlider()->isEnabled(), rule.delay) << rule.type;
        // A disabled control's caption is dimmed to half. JUCE keeps a component's alpha in 8
        // bits, so 0.5 comes back slightly off and needs the tolerance.
        EXPECT_NEAR (bypass->getTextLabel ("switchDelayLabel")->getAlpha(), rule.delay ? 1.0f : 0.5f, 0.005f) << rule.type;
        EXPECT_EQ (bypass->getLatchSwitch()->isEnabled(), rule.latch) << rule.type;
        EXPECT_NEAR (bypass->getTextLabel ("latchEmulationLabel")->getAlpha(), rule.latch ? 1.0f : 0.5f, 0.005f) << rule.type;
    }

    // The user's choice is sent with the block's other settings.
    auto box = bypass->getSwitchTypeComboBox();
    const auto since = gridMark();
    // Combo box ids start at 1 because 0 stands for no selection, so id 3 is type 2, the value
    // looked for in the message.
    box->setSelectedId (3, juce::dontSendNotification);
    box->onChange();
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_TRUE (lastPresetSent (since).contains ("type: 2")) << lastPresetSent (since);

    // The unit's report is shown without a message back.
    const auto reported = gridMark();
    info->set ("type", 1);
    flush();
    EXPECT_EQ (box->getSelectedId(), 3) << "the block's bypass parameter is not on a pedal: its observer leaves the entry";
    // The update names the entry it is for and ends with the new type; type 1 shows as id 2 and
    // enables the latch switch.
    browser->updateItemSwitchType (1001, 0, 1, 0, 0, 1);
    flush();
    EXPECT_EQ (box->getSelectedId(), 2);
    EXPECT_TRUE (bypass->getLatchSwitch()->isEnabled());
    EXPECT_EQ (browser->getExpressionItems()[0][0]->switchType, 1);
    // An unchanged mark shows that updating the box did not run the handler that sends a user's
    // choice.
    EXPECT_EQ (gridMark(), reported) << "nothing is sent back";

    browser->updateItemDelay (1001, 0, 1, 0, 0, 600);
    EXPECT_EQ (bypass->getTextLabel ("switchDelayValue")->getText(), "600 ms");
}
