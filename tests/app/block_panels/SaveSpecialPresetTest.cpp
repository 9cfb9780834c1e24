// The save-special-preset dialog over the simulated unit: saving a new name at once and the toast
// once the unit has stored it, the limit of 32 user presets, the overwrite question, the kinds,
// the suggestions and their own ids, renaming (and a rename whose preset vanished), and the
// closing when another preset is loaded.
#include "BlockPanelFixture.h"

#include "app/state/SpecialPresetController.h"
#include "app/ui/grid/SaveSpecialPresetViewController.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <ProductionAutomation.pb.h>

using namespace malvor::test;

namespace
{
using Dialog = velmo::malvor::common::SaveSpecialPresetViewController;
using Options = velmo::mvc::ModalWrapperControllerOptions;
constexpr int plexi = 1001;
// The first number is the row and the second the column, which a save request carries as
// create_from_row 0 and create_from_column 2.
const velmo::IndexPath plexiSlot { 0, 2 };

// The helpers share the dialog member: open or openRename fills it, and part, type and save then
// work on it, so one of the two openers has to run first. What a save sent is found by taking a
// mark before it and reading the unit's messages from there.
struct SaveSpecialPreset : BlockPanelFixture
{
    void SetUp() override
    {
        BlockPanelFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on an
        // open editor.
        ASSERT_NE (openEditor (panelPreset()), nullptr);
    }

    std::shared_ptr<velmo::mvc::ListModelNode> userPresets (int modelId)
    {
        // The model has to be in the repository, as the pointer is used without a check. The cast
        // gives null if the sub-model is not a list.
        auto model = models().getModelRepository()->getModel (modelId);
        return std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (model->getSubModel ("userPresets"));
    }

    std::shared_ptr<velmo::mvc::ModelNode> addUserPreset (int modelId, const juce::String& name, bool isDefault = false)
    {
        auto item = ModelDocuments::factory().createModel ("modelRepoModelPreset.xml");
        // The stored value is derived from the name, so presets with different names get different
        // values: "Clean" becomes "u-Clean".
        item->set ("value", "u-" + name);
        item->set ("name", name);
        item->set ("isFactory", false);
        item->set ("isDefault", isDefault);
        item->set ("hash", modelId);
        // The node put in the list is also the one returned, so a test can see a later rename on
        // its own pointer.
        userPresets (modelId)->addListItem (item, nullptr);
        return item;
    }

    void addNumbered (int modelId, int count)
    {
        // Names start at 0: a count of 32 gives "Mine 0" to "Mine 31".
        for (int i = 0; i < count; ++i)
            addUserPreset (modelId, "Mine " + juce::String (i));
    }

    /** The dialog afresh on the root view, prepared by the step given, in the mode given. */
    std::shared_ptr<Dialog> openWith (const std::function<void (Dialog&)>& prepare, int mode)
    {
        auto root = manager.getRootViewController();
        dialog = root->getOrCreateChild<Dialog> (Options().attachedToRoot().asModal());
        if (dialog == nullptr)
            return nullptr;
        // The view is loaded before the preparing step, and the mode is set last, when the model
        // or the edited preset is already known. The flush then lets pending messages run before a
        // test looks at the parts.
        dialog->loadViewIfNeeded();
        prepare (*dialog);
        dialog->setMode (mode);
        flush();
        return dialog;
    }

    std::shared_ptr<Dialog> open (int modelId, std::optional<velmo::IndexPath> slot = plexiSlot)
    {
        // The slot may be empty, for settings that belong to no block on the grid.
        return openWith ([&] (Dialog& d) { d.setModelAndSlot (modelId, slot); }, Dialog::saveMode);
    }

    std::shared_ptr<Dialog> openRename (const std::shared_ptr<velmo::mvc::ModelNode>& preset)
    {
        return openWith ([&] (Dialog& d) { d.setEditedPreset (preset, plexiSlot); }, Dialog::renameMode);
    }

    template <typename T>
    std::shared_ptr<T> part (const juce::String& id)
    {
        // Gives null for a missing dialog, view, tree or id, and also for a component of another
        // type, so the caller decides whether absence is a failure.
        auto* tree = dialog != nullptr && dialog->getView() != nullptr ? dialog->getView()->getTree() : nullptr;
        return tree != nullptr ? std::dynamic_pointer_cast<T> (tree->findComponent (id)) : nullptr;
    }

    bool shown (const juce::String& id)
    {
        // A part that does not exist counts as not shown, so a false result does not tell hidden
        // from absent. isVisible reads the component's own flag and does not look at its parents.
        auto c = part<juce::Component> (id);
        return c != nullptr && c->isVisible();
    }

    void type (const juce::String& text)
    {
        auto editor = part<velmo::malvor::common::layout::MalvorNameTextEditor> ("presetNameEditor");
        // A fatal assertion leaves this helper but not the test that called it; the test goes on
        // with the text unchanged.
        ASSERT_NE (editor, nullptr);
        editor->setText (text, true);
        flush();
    }

    void save()
    {
        // Runs the action directly instead of clicking the button, so it also reaches the dialog
        // while the button is disabled. The limit test uses this to show that the action itself
        // refuses.
        dialog->performAction ("saveSpecialPreset", {});
        flush();
    }

    // Asks the root controller and not the dialog member, because that pointer keeps a closed
    // dialog alive and would say nothing about the closing.
    bool isOpen() { return manager.getRootViewController()->findChild (Dialog::defaultChildType) != nullptr; }

    /** The title of the custom alert on screen, empty without one. */
    juce::String findAlertTitle()
    {
        // An alert is recognised by a "buttonsView" in its tree; the first child that also has a
        // title label gives the result.
        for (auto& child : manager.getRootViewController()->getChildControllers())
            if (child != nullptr && child->getView() != nullptr && child->getView()->getTree() != nullptr
                && child->getView()->getTree()->hasComponent ("buttonsView"))
                if (auto title = child->getView()->getTree()->getComponent<velmo::layout::TextLabel> ("titleLabel"))
                    return title->getText();
        return {};
    }

    std::vector<pb::ModelPresetMessage> presetMessagesSince (size_t since) { return received<pb::ModelPresetMessage> (Type::ModelPreset, since); }

    std::shared_ptr<Dialog> dialog;
};
} // namespace

TEST_F (SaveSpecialPreset, ANewNameIsSavedAtOnceAndTheToastWaitsForTheUnit)
{
    // One below the limit of 32, so one more name still fits without an overwrite.
    addNumbered (plexi, 31);
    ASSERT_NE (open (plexi), nullptr);
    EXPECT_EQ (part<velmo::layout::TextLabel> ("titleLabel")->getText(), "Save Current Parameters as...");
    EXPECT_TRUE (shown ("saveAsDefaultButton"));
    const auto since = mark (Type::ModelPreset);
    type ("  Crunch   Lead ");
    // Spaces at both ends are dropped and the inner run of three shrinks to one. This cleaned name
    // is also the one sent to the unit below.
    EXPECT_EQ (dialog->getPresetName(), "Crunch Lead");
    save();
    // The wait is for a total count, hence the mark plus one, unlike gridArrived, which takes the
    // mark and the number of new messages apart.
    ASSERT_TRUE (unitReceived (Type::ModelPreset, since + 1));
    const auto sent = presetMessagesSince (since);
    ASSERT_EQ (sent.size(), 1u);
    ASSERT_EQ (sent[0].presets_size(), 1);
    EXPECT_EQ (sent[0].presets (0).name(), "Crunch Lead");
    EXPECT_EQ (sent[0].presets (0).id().hash(), (std::uint32_t) plexi);
    EXPECT_EQ (sent[0].create_from_row(), 0);
    EXPECT_EQ (sent[0].create_from_column(), 2);
    EXPECT_TRUE (until ([&] { return ! isOpen(); })) << "saved at once, the dialog closes";
    // The simulated unit confirms the creation with the stored preset: only then the toast.
    EXPECT_TRUE (until ([&] { return ! toasts.isEmpty(); }));
    // Joining the whole list makes the check strict: a second toast of any text would fail it.
    EXPECT_EQ (toasts.joinIntoString ("|"), "Grid: Crunch Lead Virtual Device Preset saved successfully");
}

TEST_F (SaveSpecialPreset, AtTheLimitANewNameIsRefusedAndAnExistingOneAsksToOverwrite)
{
    addNumbered (plexi, 32);
    ASSERT_NE (open (plexi), nullptr);
    auto button = part<velmo::layout::TextButton> ("saveButton");
    ASSERT_NE (button, nullptr);
    EXPECT_FALSE (button->isEnabled()) << "no name yet";

    type ("Brand New");
    EXPECT_FALSE (button->isEnabled());
    EXPECT_EQ (button->getTooltip(), "Virtual Device Presets limit reached: Select a Preset to overwrite it with the current parameter settings.");
    // One mark covers both saves below, the refused new name and the unanswered overwrite, so the
    // empty list at the end speaks for both.
    const auto since = mark (Type::ModelPreset);
    save();
    EXPECT_TRUE (isOpen());

    // One of the 32 names added above, so saving it replaces an entry and the limit does not stand
    // in the way.
    type ("Mine 7");
    EXPECT_TRUE (button->isEnabled());
    EXPECT_EQ (button->getTooltip(), "");
    save();
    EXPECT_EQ (findAlertTitle(), "Virtual Device Preset Overwrite");
    EXPECT_TRUE (isOpen()) << "the dialog waits for the answer";
    EXPECT_TRUE (presetMessagesSince (since).empty()) << "nothing is stored before the answer";
}

TEST_F (SaveSpecialPreset, EachKindIsNamedAndTheIOSettingsHaveNoDefaultCheckbox)
{
    struct Case
    {
        int modelId;
        const char* kind;
        bool checkbox;
    };
    for (const auto& c : { Case { 4004, "Global EQ", true }, Case { 31000, "I/O Settings", false }, Case { plexi, "Virtual Device", true } })
    {
        EXPECT_EQ (Dialog::getKindName (c.modelId), c.kind);
        // The kind's name is checked for each row, but the dialog can be opened just for models
        // that this repository holds.
        if (models().getModelRepository()->getModel (c.modelId) == nullptr)
            continue;
        ASSERT_NE (open (c.modelId, std::nullopt), nullptr);
        EXPECT_EQ (shown ("saveAsDefaultButton"), c.checkbox) << c.kind;
        EXPECT_EQ (shown ("saveAsDefaultLabel"), c.checkbox) << c.kind;
        // Closes the dialog before the next row, so that its checkbox is judged on a newly opened
        // one.
        manager.getRootViewController()->closeAllModals();
        flush();
    }
}

TEST_F (SaveSpecialPreset, SuggestionsMatchInAnyCaseAndHaveIdsOfTheirOwn)
{
    // The names cover a match at the start, one in other letter case, one inside a word, one that
    // fails, and one equal to the id of the dialog's own save button.
    for (const char* name : { "Clean", "Other", "CLEAR sky", "saveButton", "uncleared" })
        addUserPreset (plexi, name);
    ASSERT_NE (open (plexi), nullptr);
    EXPECT_EQ (dialog->getSuggestions().joinIntoString ("|"), "Clean|Other|CLEAR sky|saveButton|uncleared") << "an empty name matches all";

    type ("cLe");
    // "cLe" is found in "Clean", in "CLEAR sky" and within "uncleared". The matches keep the order
    // of the list.
    EXPECT_EQ (dialog->getSuggestions().joinIntoString ("|"), "Clean|CLEAR sky|uncleared");
    EXPECT_TRUE (shown ("presetNameSuggestionsScrollView"));
    EXPECT_FALSE (shown ("noMatchingPresetsLabel"));
    for (int i = 0; i < 3; ++i)
    {
        // The ids count positions and do not use the preset's name, so a name can never clash with
        // the id of another part.
        auto suggestion = part<velmo::layout::TextButton> ("suggestion" + juce::String (i));
        ASSERT_NE (suggestion, nullptr) << i;
        EXPECT_EQ (suggestion->getButtonText(), dialog->getSuggestions()[i]);
        EXPECT_EQ (suggestion->getProperties()["height"].toString(), "22px");
    }
    // The empty name gave five rows, 0 to 4; three matches must leave nothing at index 3.
    EXPECT_EQ (part<velmo::layout::TextButton> ("suggestion3"), nullptr) << "the earlier row is gone";

    // A preset named like a part of the dialog leaves that part where it is.
    type ("saveButton");
    // Typing again rebuilds the rows. If rows were removed by preset name, clearing the one for
    // "saveButton" would take the dialog's real button with it.
    type ("save");
    EXPECT_NE (part<velmo::layout::TextButton> ("saveButton"), nullptr);
    EXPECT_EQ (part<velmo::layout::TextButton> ("saveButton")->getButtonText(), "Save");

    // A click on a suggestion takes its name.
    dialog->performAction ("suggestionClicked", velmo::mvc::ViewController::ActionArguments { part<velmo::layout::TextButton> ("suggestion0").get(), {} });
    flush();
    // "save" matched one preset, so suggestion0 was "saveButton" and its full name replaces the
    // typed part.
    EXPECT_EQ (dialog->getPresetName(), "saveButton");

    type ("zzz");
    EXPECT_TRUE (dialog->getSuggestions().isEmpty());
    EXPECT_FALSE (shown ("presetNameSuggestionsScrollView"));
    EXPECT_TRUE (shown ("noMatchingPresetsLabel"));
    EXPECT_EQ (part<velmo::layout::TextLabel> ("noMatchingPresetsLabel")->getText(), "No matching Presets found.");
}

TEST_F (SaveSpecialPreset, RenamingToAFreeNameRenamesAndAVanishedPresetClaimsNothing)
{
    // Made a default preset on purpose: even then the rename dialog must not show the default
    // checkbox.
    auto preset = addUserPreset (plexi, "Old Name", true);
    ASSERT_NE (openRename (preset), nullptr);
    EXPECT_EQ (part<velmo::layout::TextLabel> ("titleLabel")->getText(), "Rename Virtual Device Preset");
    EXPECT_EQ (dialog->getPresetName(), "Old Name");
    EXPECT_FALSE (shown ("saveAsDefaultButton"));
    auto since = mark (Type::ModelPreset);
    type ("New Name");
    save();
    ASSERT_TRUE (unitReceived (Type::ModelPreset, since + 1));
    EXPECT_EQ (presetMessagesSince (since).at (0).presets (0).name(), "New Name");
    // Waits, because the toast depends on the unit's report and can come after the request has
    // been received.
    EXPECT_TRUE (until ([&] { return toasts.contains ("Grid: Virtual Device Preset renamed to New Name"); }));
    EXPECT_TRUE (until ([&] { return ! isOpen(); }));

    // A preset that has gone by the time the rename is asked for (held by no list here, so
    // that the dialog stays open).
    toasts.clear();
    // Built by hand and put in no list, with just the name and hash set, so that the test's
    // pointer is the one owner it knows of.
    auto other = ModelDocuments::factory().createModel ("modelRepoModelPreset.xml");
    other->set ("name", "Short Lived");
    other->set ("hash", plexi);
    ASSERT_NE (openRename (other), nullptr);
    type ("Another");
    // Drops the test's reference after the dialog was opened and before the save, so the rename is
    // asked for when the preset can already be gone.
    other.reset();
    since = mark (Type::ModelPreset);
    save();
    flush();
    // Neither a request nor a success toast may follow, as there is nothing left to rename.
    EXPECT_TRUE (presetMessagesSince (since).empty());
    EXPECT_FALSE (toasts.joinIntoString ("|").contains ("renamed")) << "no rename of a preset that is gone";
}

TEST_F (SaveSpecialPreset, LoadingAnotherPresetOrEscapeClosesIt)
{
    ASSERT_NE (open (plexi), nullptr);
    // Clearing this flag on the grid model stands for another preset being loaded; the dialog has
    // to react to the change by itself.
    gridModel().set ("presetLoaded", false);
    EXPECT_TRUE (until ([&] { return ! isOpen(); }));

    ASSERT_NE (open (plexi), nullptr);
    auto editor = part<velmo::malvor::common::layout::MalvorNameTextEditor> ("presetNameEditor");
    ASSERT_NE (editor, nullptr);
    // Checked before the direct call, since calling an empty std::function throws.
    ASSERT_TRUE (editor->onEscapeKey != nullptr);
    editor->onEscapeKey();
    EXPECT_TRUE (until ([&] { return ! isOpen(); }));
}

TEST_F (SaveSpecialPreset, RenameAndDeleteToastsWaitForTheUnitsReport)
{
    struct Case
    {
        bool unitAnswers;
    };
    // The answering case must come first: the silent handler set in the second pass is not taken
    // back within the test.
    for (const auto& c : { Case { true }, Case { false } })
    {
        SCOPED_TRACE (c.unitAnswers ? "the unit reports" : "the unit stays silent");
        toasts.clear();
        // The unit still receives and records the request but sends no frame back, so unitReceived
        // works while no report follows.
        if (! c.unitAnswers)
            unit->answer (Type::ModelPreset, [] (const UnitFrame&) { return std::vector<UnitFrame>(); });
        // Presets stay in the list from one pass to the next, so the suffix keeps the names of the
        // two passes apart.
        const auto suffix = juce::String (c.unitAnswers ? "A" : "B");
        auto renamed = addUserPreset (plexi, "Old " + suffix);
        auto doomed = addUserPreset (plexi, "Clean " + suffix);

        ASSERT_NE (openRename (renamed), nullptr);
        type ("New " + suffix);
        auto since = mark (Type::ModelPreset);
        save();
        // The save's own drain of the message loop can already bring a unit's answer (a slow
        // machine's poll falls within it); a silent unit shows that nothing comes without one.
        if (! c.unitAnswers)
            EXPECT_FALSE (toasts.joinIntoString ("|").contains ("renamed")) << "not before the unit's report";
        ASSERT_TRUE (unitReceived (Type::ModelPreset, since + 1));
        if (c.unitAnswers)
        {
            EXPECT_TRUE (until ([&] { return toasts.contains ("Grid: Virtual Device Preset renamed to New A"); })) << toasts.joinIntoString ("|");
            // The node itself carries the new name once the unit has reported, not just the toast.
            EXPECT_EQ (renamed->get ("name").toString(), "New A");
        }

        // Lets go of the rename dialog first; the delete question is asked through a static call
        // on the root and needs no open dialog.
        dialog.reset();
        auto root = manager.getRootViewController();
        Dialog::showDeleteConfirmation (*root, { velmo::malvor::common::getMainStateController() }, plexi, { doomed });
        flush();
        EXPECT_EQ (findAlertTitle(), "Delete Clean " + suffix);
        since = mark (Type::ModelPreset);
        for (auto& child : root->getChildControllers())
            if (child != nullptr && child->getView() != nullptr && child->getView()->getTree() != nullptr
                && child->getView()->getTree()->hasComponent ("deleteButton"))
                if (auto button = child->getView()->getTree()->getComponent<velmo::layout::TextButton> ("deleteButton"))
                {
                    button->triggerClick();
                    // Ends the walk over the root's children right after the click, so no second
                    // alert is touched.
                    break;
                }
        ASSERT_TRUE (unitReceived (Type::ModelPreset, since + 1));
        EXPECT_EQ (presetMessagesSince (since).at (0).action(), pb::MessageAction::DELETE);
        // A unit that answers can have done so while the wait ran the message loop.
        if (! c.unitAnswers)
            EXPECT_FALSE (toasts.joinIntoString ("|").contains ("deleted")) << "not before the entry has left its list";
        if (c.unitAnswers)
            EXPECT_TRUE (until ([&] { return toasts.contains ("Grid: Virtual Device Preset deleted successfully"); })) << toasts.joinIntoString ("|");
        else
        {
            // With the unit silent the entry stays, and so does the claim unmade.
            flush();
            // The first pass added two and deleted one, which leaves one. The second added two,
            // and neither its rename nor its delete was confirmed: 1 + 2 = 3.
            EXPECT_EQ (userPresets (plexi)->getNumItems(), 3) << "New A, Old B and Clean B";
            EXPECT_FALSE (toasts.joinIntoString ("|").contains ("deleted"));
            EXPECT_FALSE (toasts.joinIntoString ("|").contains ("renamed"));
        }
    }
}

TEST_F (SaveSpecialPreset, TheSlotGoesWithTheRequestAndARenameIsShorter)
{
    // Row and column differ in both slots and change between them, so swapped numbers or a fixed
    // slot would show.
    for (const auto& slot : { velmo::IndexPath { 1, 2 }, velmo::IndexPath { 0, 3 } })
    {
        SCOPED_TRACE (juce::String (slot.first) + "," + juce::String (slot.second));
        ASSERT_NE (open (plexi, slot), nullptr);
        EXPECT_EQ (part<juce::Component> ("saveSpecialPresetView")->getHeight(), 189);
        // The slot goes into the name, "At 12" and then "At 03", so the second save is a new name
        // and does not raise the overwrite question.
        type ("At " + juce::String (slot.first) + juce::String (slot.second));
        const auto since = mark (Type::ModelPreset);
        save();
        ASSERT_TRUE (unitReceived (Type::ModelPreset, since + 1));
        const auto sent = presetMessagesSince (since).at (0);
        EXPECT_EQ (sent.create_from_row(), (int) slot.first);
        EXPECT_EQ (sent.create_from_column(), (int) slot.second);
        EXPECT_TRUE (until ([&] { return ! isOpen(); }));
    }
    ASSERT_NE (openRename (addUserPreset (plexi, "Short")), nullptr);
    // 40 less than the 189 of the save mode, as the middle container is not shown when renaming.
    EXPECT_EQ (part<juce::Component> ("saveSpecialPresetView")->getHeight(), 149);
    EXPECT_FALSE (shown ("middleContainer"));
}
