// The bar above the grid over the simulated unit: the preset's label, save button and
// audition hint, preset stepping, the gig view's modes and pages with their menu, the grid
// menu, the scene buttons and the grid preset window's bank buttons and selection.
#include "app/grid_screen/GridScreenFixture.h"

#include "app/state/IGigViewModeStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/GlobalSpinnerOptions.h"
#include "app/ui/grid/GridPresetWindowViewController.h"
#include "app/ui/grid/GridTopBarViewController.h"
#include "app/ui/grid/SceneButtons.h"
#include "app/ui/grid/SceneSelectorViewController.h"
#include "app/modelRepo/Model.h"
#include "app/modelRepo/Repository.h"
#include "app/ui/layout/ApplicationColours.h"
#include "support/LogCapture.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/List.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/Tree.h"

using namespace malvor::test;
using velmo::malvor::common::GridPresetWindowViewController;
using velmo::malvor::common::GridTopBarViewController;
using velmo::malvor::common::SceneSelectorViewController;
using Mode = velmo::malvor::common::IGigViewModeStateController::Mode;

namespace
{
const juce::String setlistKey { "/media/p4/Presets/Set" };

// Drives the bar by named actions, model edits and notifications, then reads the result back from
// the components it finds by name. The lookups return null instead of failing, so each test
// asserts on the parts it needs before using them.
struct GridTopBar : GridScreenFixture
{
    // Null while no screen is open and also when the child is of another type, so one check covers
    // both.
    std::shared_ptr<GridTopBarViewController> bar() const
    {
        return screen != nullptr ? std::dynamic_pointer_cast<GridTopBarViewController> (screen->findChild ("gridTopBarViewController")) : nullptr;
    }

    // Searched for below the bar and not below the screen, because the scene buttons belong to a
    // child controller of the bar.
    std::shared_ptr<SceneSelectorViewController> sceneSelector() const
    {
        auto shown = bar();
        return shown != nullptr ? std::dynamic_pointer_cast<SceneSelectorViewController> (shown->findChild ("sceneSelectorViewController"))
                                : nullptr;
    }

    template <typename T>
    static std::shared_ptr<T> component (velmo::mvc::ViewController& controller, const juce::String& name)
    {
        // A controller whose view is not loaded is not asked for it; an unloaded view and an
        // absent tree both end in null.
        auto* tree = controller.isViewLoaded() ? controller.getView()->getTree() : nullptr;
        return tree != nullptr ? tree->getComponent<T> (name) : nullptr;
    }

    /** Opens the section with the bar and its scene buttons loaded. */
    bool openBar()
    {
        // The order is needed: bar() looks inside the screen, so the screen is opened first, and
        // each later test may dereference what the earlier ones checked.
        if (openScreen() == nullptr || bar() == nullptr || ! bar()->isViewLoaded() || sceneSelector() == nullptr)
        {
            // Records the failure and returns false, so a test that asserts on openBar() stops
            // there instead of dereferencing a null bar.
            ADD_FAILURE() << "the bar did not load";
            return false;
        }
        return true;
    }

    // Runs an action as a component would, with the source standing for the clicked one, and
    // flushes so that callers can read the components right afterwards.
    void perform (velmo::mvc::ViewController& controller, const char* action, juce::Component* source = nullptr)
    {
        velmo::mvc::ViewController::ActionArguments arguments;
        arguments.source = source;
        controller.performAction (action, arguments);
        flush();
    }

    velmo::mvc::ModelNode& scenes() { return *mainModel().getSubModel ("scenes"); }

    velmo::malvor::common::IGigViewModeStateController& modes()
    {
        return *velmo::malvor::common::getMainStateController()->getGigViewModeStateController();
    }

    /** Sets the unit's footswitches and available modes, then loads the slot as the current preset. */
    std::shared_ptr<velmo::mvc::ModelNode> load (int numFootswitches, int perRow, std::vector<Mode> available, int index, bool saved,
                                                const juce::String& name = "Tone")
    {
        // The footswitch counts and modes go in before the preset, because the bank prefix is
        // worked out from them as well as from the index. The notification comes last, when the
        // values it makes the bar read are in place.
        scenes().set ("numFootswitches", numFootswitches);
        scenes().set ("numFootswitchesPerRow", perRow);
        modes().setAvailableModes (available);
        auto slot = loadPreset (setlistKey, index, saved, name);
        postNotification ("currentPresetDidChangeNotification");
        // The slot's node is returned so that a test can rename it or mark it as factory
        // afterwards.
        return slot;
    }

    juce::String labelText (const char* name = "presetLabel")
    {
        auto label = component<velmo::layout::MultiTextLabel> (*bar(), name);
        // A text that no preset produces, so an absent label is not mistaken for an empty one.
        return label != nullptr ? label->getText() : juce::String ("(none)");
    }

    std::vector<velmo::layout::MultiTextLabel::TextItem> runs (const char* name = "presetLabel")
    {
        auto label = component<velmo::layout::MultiTextLabel> (*bar(), name);
        // An absent label gives no runs, so the size assertions in the tests fail before an item
        // is indexed.
        return label != nullptr ? label->getTextItems() : std::vector<velmo::layout::MultiTextLabel::TextItem>();
    }

    /** The menu's entries as "text" with " (off)" when disabled, "--" for a separator. */
    static juce::StringArray entries (const juce::PopupMenu& menu)
    {
        juce::StringArray texts;
        // Walks the top level of the menu; the iterator does not enter submenus unless told to.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            texts.add (item.isSeparator ? juce::String ("--") : item.text + (item.isEnabled ? "" : " (off)"));
        }
        return texts;
    }
};
} // namespace

//==============================================================================
TEST (GridTopBarRules, ThePrefixNeedsAPresetPerBankAndALetterWithinH)
{
    // The preset's index counts from 0, perBank is how many presets share a bank number, and
    // offset moves the letter within the row of letters.
    struct Case
    {
        int index, perBank, offset;
        const char* prefix;
    };
    // The number is index / perBank + 1 and the letter is index % perBank + offset, counted from
    // A. Index 9 with 8 per bank gives 9 / 8 + 1 = 2 and 9 % 8 = 1, so "2B". With 4 per bank and
    // offset 4 it gives 9 / 4 + 1 = 3 and 1 + 4 = 5, so "3F". H is letter 7; index 3 with 4 per
    // bank and offset 5 reaches 3 + 5 = 8 and has no prefix, nor has a negative index.
    const Case cases[] {
        { 9, 8, 0, "2B " },  { 9, 4, 4, "3F " }, { 0, 8, 0, "1A " }, { 7, 8, 0, "1H " },
        { 9, 0, 0, "" },     // a unit that names no footswitches: no division by nothing
        { 1, 8, 8, "" },     // the letter would lie past "H"
        { 3, 4, 5, "" },     { -1, 8, 0, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (GridTopBarViewController::bankPrefix (c.index, c.perBank, c.offset), c.prefix) << c.index << " " << c.perBank << " " << c.offset;
}

TEST (GridTopBarRules, PluginNamesModesAndFavouriteKeys)
{
    // The name is what follows the last slash, without the extension; a key that has neither is
    // the name as it stands.
    EXPECT_EQ (GridTopBarViewController::pluginPresetName ("Plugins/Amp/My Tone.preset"), "My Tone");
    EXPECT_EQ (GridTopBarViewController::pluginPresetName ("Whole"), "Whole");
    EXPECT_EQ (GridTopBarViewController::pluginPresetName (""), "");

    // The step after the last entry wraps to the first. A current mode that is not in the list,
    // which includes every mode when the list is empty, gives no next one.
    EXPECT_EQ (GridTopBarViewController::nextMode ({ 0, 1, 2 }, 2), 0);
    EXPECT_EQ (GridTopBarViewController::nextMode ({ 0, 1, 2 }, 0), 1);
    EXPECT_EQ (GridTopBarViewController::nextMode ({ 0, 1, 2 }, 5), std::nullopt);
    EXPECT_EQ (GridTopBarViewController::nextMode ({}, 0), std::nullopt);

    // "/User" is a folder of the key, not any text that starts so.
    EXPECT_TRUE (GridTopBarViewController::isUserPluginKey ("Plugins/Amp/User/Tone.preset"));
    // The folder itself counts too, with no slash after it.
    EXPECT_TRUE (GridTopBarViewController::isUserPluginKey ("Plugins/Amp/User"));
    EXPECT_FALSE (GridTopBarViewController::isUserPluginKey ("Plugins/Amp/Username/Tone.preset"));
    EXPECT_FALSE (GridTopBarViewController::isUserPluginKey ("Plugins/Amp/Factory/Tone.preset"));

    struct Favourite
    {
        const char* key;
        const char* folderKey;
        const char* name;
        bool matches;
    };
    // A key matches when it equals the folder key, a slash and the name, with or without ".pb".
    // "A/Tone 2" shows that a common start is not enough, "B/A/Tone.pb" that a common end is not,
    // and an empty key, or an empty folder and name, matches nothing.
    const Favourite favourites[] {
        { "A/Tone.pb", "A", "Tone", true },     { "A/Tone", "A", "Tone", true },       { "A/Tone 2.pb", "A", "Tone", false },
        { "A/Tone 2", "A", "Tone", false },     { "B/A/Tone.pb", "A", "Tone", false }, { "A/Tone.pb", "", "", false },
        { "", "A", "Tone", false },
    };
    for (const auto& f : favourites)
        EXPECT_EQ (GridTopBarViewController::isFavouriteEntryFor (f.key, f.folderKey, f.name), f.matches) << f.key << " / " << f.folderKey << "/" << f.name;
}

TEST (GridTopBarRules, BankButtonsScenesAndTheMenuArea)
{
    // With a count n, button b covers the banks from (b - 1) * n + 1 to b * n: button 2 with 2
    // banks runs from 3 to 4. A range of one bank is written as a single number.
    EXPECT_EQ (GridPresetWindowViewController::bankButtonText (7, 1), "7");
    EXPECT_EQ (GridPresetWindowViewController::bankButtonText (7, 0), "7") << "a count below 1 counts as 1";
    EXPECT_EQ (GridPresetWindowViewController::bankButtonText (2, 2), "3-4");
    // The longer the text, the smaller the font: six characters get 8, five get 10, and three
    // leave the height to the style.
    EXPECT_EQ (GridPresetWindowViewController::bankButtonFontHeight ("97-104"), 8);
    EXPECT_EQ (GridPresetWindowViewController::bankButtonFontHeight ("10-12"), 10);
    EXPECT_EQ (GridPresetWindowViewController::bankButtonFontHeight ("1-8"), std::nullopt);

    // The path is index / perBank and index % perBank, both from 0: 13 / 4 = 3 and 13 % 4 = 1. A
    // bank size of 0 must not be divided by and gives the path that means no selection.
    EXPECT_EQ (GridPresetWindowViewController::bankSelection (13, 4), (velmo::IndexPath { 3, 1 }));
    EXPECT_EQ (GridPresetWindowViewController::bankSelection (13, 0), (velmo::IndexPath { -1, -1 })) << "no bank holds a preset";

    // An empty icon leaves no stray space before the colon, and an empty label is spelled out as
    // "Undefined".
    EXPECT_EQ (velmo::malvor::common::sceneButtonTooltip ("Verse", "", ""), "Scene Verse: Undefined");
    EXPECT_EQ (velmo::malvor::common::sceneButtonTooltip ("Verse", "sceneIconStar", "Clean"), "Scene Verse sceneIconStar: Clean");

    // The area moves 190 to the left, from 900 to 710, and keeps its y and its size.
    EXPECT_EQ (GridTopBarViewController::gridMenuArea ({ 900, 60, 32, 32 }), juce::Rectangle<int> (710, 60, 32, 32));
}

//==============================================================================
TEST_F (GridTopBar, TheLabelShowsBankLetterNameAndDirtyMark)
{
    ASSERT_TRUE (openBar());
    // The unit's setup and the slot to load, with the whole label text they should give.
    struct Case
    {
        int footswitches, perRow;
        std::vector<Mode> modes;
        int index;
        bool saved;
        const char* text;
    };
    const std::vector<Mode> plain { Mode::Preset, Mode::Scene, Mode::Stomp };
    // Its last mode has a preset part. Banks then hold one row of footswitches and the letters
    // start after that row: with 4 per row, index 9 becomes bank 3 and letter 1 + 4, "3F", where
    // the plain modes give "2B" from all 8 switches.
    const std::vector<Mode> endingInPreset { Mode::Preset, Mode::Scene, Mode::ScenePreset };
    // The last row has 8 switches per row, so index 1 would need letter 1 + 8 = 9, which is past
    // H.
    const Case cases[] {
        { 8, 4, plain, 9, true, "2B Tone" },
        { 8, 4, endingInPreset, 9, true, "3F Tone" },
        { 8, 4, plain, 9, false, "2B Unsaved" },
        { 0, 0, plain, 9, true, "Tone" },          // no footswitches: no prefix
        { 8, 8, endingInPreset, 1, true, "Tone" }, // a letter past "H": no prefix
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        load (c.footswitches, c.perRow, c.modes, c.index, c.saved);
        EXPECT_EQ (labelText(), c.text);
        const auto items = runs();
        // Two runs even in the cases without a prefix, so the name stays at index 1.
        ASSERT_EQ (items.size(), 2u);
        EXPECT_EQ (items[0].colour, velmo::malvor::common::layout::paletteColour (10));
        // An unsaved preset's name takes colour 10, the same as the prefix, instead of the 14 of a
        // saved one.
        EXPECT_EQ (items[1].colour, velmo::malvor::common::layout::paletteColour (c.saved ? 14 : 10));
        EXPECT_EQ (items[1].fontStyle, 1);
    }

    // A dirty preset: its name in the light italic, then the mark.
    load (8, 4, plain, 9, true);
    // The flag is set before the notification, so the bar finds the new value when it is told of
    // the change.
    mainModel().getSubModel ("directory")->getSubModel ("currentPreset")->set ("dirty", true);
    postNotification ("currentPresetDirtyChangedNotification");
    EXPECT_EQ (labelText(), "2B Tone*");
    const auto items = runs();
    ASSERT_EQ (items.size(), 3u);
    EXPECT_EQ (items[1].fontStyle, 5);
    EXPECT_EQ (items[2].text, "*");
    EXPECT_EQ (items[2].colour, velmo::malvor::common::layout::paletteColour (14));

    // A rename of the preset relabels at once; a change of the modes too.
    mainModel().getSubModel ("directory")->getSubModel ("currentPreset")->set ("dirty", false);
    auto slot = load (8, 4, plain, 9, true);
    // No notification is posted here: the label has to follow the name in the slot's node by
    // itself.
    slot->set ("name", "Lead");
    flush();
    EXPECT_EQ (labelText(), "2B Lead");
    // The same preset at index 9 gets a new bank and letter although the modes alone have changed.
    modes().setAvailableModes (endingInPreset);
    flush();
    EXPECT_EQ (labelText(), "3F Lead");
}

TEST_F (GridTopBar, TheSaveButtonSavesInPlaceOrAsANewPreset)
{
    ASSERT_TRUE (openBar());
    auto button = component<velmo::layout::DrawableButton> (*bar(), "savePresetButton");
    ASSERT_NE (button, nullptr);
    load (8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp }, 3, true);
    EXPECT_EQ (button->getTooltip(), "Save preset");
    // load() has already posted its notification by the time the factory flag is set, so it is
    // posted once more for the button to take the flag into account.
    load (8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp }, 4, true)->set ("isFactory", true);
    postNotification ("currentPresetDidChangeNotification");
    EXPECT_EQ (button->getTooltip(), "Save as");

    // Like the grid under it, the bar shows whether or not the unit has a preset loaded: an
    // empty bar over the empty grid, not a black area.
    auto root = bar()->getView()->getRootNode();
    EXPECT_TRUE (root->isVisible());
    gridController->getGridModel()->set ("presetLoaded", false);
    flush();
    EXPECT_TRUE (root->isVisible());
    gridController->getGridModel()->set ("presetLoaded", true);
    flush();
    EXPECT_TRUE (root->isVisible());
}

TEST_F (GridTopBar, PreviousFromTheFirstSlotAsksForSlot255UnderTheSpinner)
{
    ASSERT_TRUE (openBar());
    // Slot 0 has nothing before it, so the step back wraps to 255, the last of 256 slots.
    load (8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp }, 0, true);
    // Number of such messages so far. The waits below are relative to it, so messages sent while
    // loading do not count.
    const auto since = mark (Type::SetlistPosition);
    // Runs the action and returns the delays of the spinners requested meanwhile; the single 1000
    // expected below also proves that one spinner was asked for.
    const auto delays = spinnerDelays ([&] { perform (*bar(), "selectPrevPreset"); });
    ASSERT_TRUE (unitReceived (Type::SetlistPosition, since + 1));
    const auto sent = received<pb::SetlistPositionMessage> (Type::SetlistPosition, since);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent.front().position(), 255u);
    EXPECT_EQ (sent.front().folder_key(), setlistKey.toStdString());
    EXPECT_EQ (delays, std::vector<int> { 1000 });

    // The unit moves there; the next one after slot 255 is slot 0.
    auto current = mainModel().getSubModel ("directory")->getSubModel ("currentPreset");
    // The next step starts from the model's current index. Without this wait it would still be 0
    // and the action would ask for slot 1 instead of wrapping from 255 to 0.
    ASSERT_TRUE (until ([&] { return current->get<int> ("index") == 255; }));
    perform (*bar(), "selectNextPreset");
    ASSERT_TRUE (unitReceived (Type::SetlistPosition, since + 2));
    // Both requests lie after the mark, so the second one is the last.
    EXPECT_EQ (received<pb::SetlistPositionMessage> (Type::SetlistPosition, since).back().position(), 0u);
}

TEST_F (GridTopBar, TheModeButtonCyclesTheAvailableModesAndShowsTheirPictures)
{
    ASSERT_TRUE (openBar());
    auto modeButton = component<velmo::layout::TextButton> (*bar(), "modeButton");
    ASSERT_NE (modeButton, nullptr);
    modes().setAvailableModes ({ Mode::Preset, Mode::Scene, Mode::Stomp });

    struct Case
    {
        int selected;
        // The mode the unit should be sent, or empty where no message may go out.
        std::optional<int> sent;
    };
    // From the last mode of the list the button wraps to the first, from the first it goes to the
    // second, and 5 is not in the list.
    for (const auto& c : { Case { 2, 0 }, Case { 0, 1 }, Case { 5, std::nullopt } })
    {
        SCOPED_TRACE (c.selected);
        mainModel().set ("selectedMode", c.selected);
        flush();
        // Taken after the selection has settled, so that a message caused by selecting the mode is
        // not counted as the button's.
        const auto since = mark (Type::Mode);
        perform (*bar(), "modeAction");
        if (c.sent.has_value())
        {
            ASSERT_TRUE (unitReceived (Type::Mode, since + 1));
            EXPECT_EQ ((int) received<pb::ModeMessage> (Type::Mode, since).front().mode(), *c.sent);
        }
        else
        {
            // A message that must not come cannot be waited for, so a notification of the test's
            // own goes through first and the count is compared after it.
            post ("gridTopBarSettle");
            EXPECT_EQ (mark (Type::Mode), since) << "a mode not in the list sends nothing";
        }
    }

    // One mode: its picture alone, at x 21; two parts: both, the first at x 7 and the second at 35.
    const auto image = [&] (const char* name) { return component<velmo::layout::DrawableImage> (*bar(), name); };
    mainModel().set ("selectedMode", (int) Mode::Stomp);
    flush();
    EXPECT_TRUE (image ("stompImage")->isVisible());
    EXPECT_FALSE (image ("presetImage")->isVisible());
    EXPECT_EQ (image ("stompImage")->getX(), 21);
    // A combined mode shows its parts in the order of its name: the scene on the left, the preset
    // on the right.
    mainModel().set ("selectedMode", (int) Mode::ScenePreset);
    flush();
    EXPECT_FALSE (image ("stompImage")->isVisible());
    EXPECT_EQ (image ("sceneImage")->getBounds(), juce::Rectangle<int> (7, 7, 18, 18));
    // The pair spans 7 to 35 + 18 = 53, whose middle is 30; a picture 18 wide at x 21 has the same
    // middle, 21 + 9.
    EXPECT_EQ (image ("presetImage")->getBounds(), juce::Rectangle<int> (35, 7, 18, 18));

    // The menu: the modes window, and the reset only while the modes are not the default ones.
    juce::PopupMenu defaults;
    // Each state fills a menu of its own, so that the entries of one do not mix with those of the
    // other.
    bar()->fillModeMenu (defaults);
    EXPECT_EQ (entries (defaults), juce::StringArray ({ "Modes Configuration" }));
    // Differs from the default set in the third mode alone, which is enough to offer the reset.
    modes().setAvailableModes ({ Mode::Preset, Mode::Scene, Mode::ScenePreset });
    juce::PopupMenu changed;
    bar()->fillModeMenu (changed);
    EXPECT_EQ (entries (changed), juce::StringArray ({ "Modes Configuration", "Reset to Defaults" }));
}

TEST_F (GridTopBar, TheGridMenuOffersWhatThePresetAllows)
{
    ASSERT_TRUE (openBar());
    load (8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp }, 2, true);
    juce::PopupMenu user;
    bar()->fillGridMenu (user);
    // An exact comparison: it fixes the order, the separators and, as no text ends in " (off)",
    // that the items are enabled.
    EXPECT_EQ (entries (user), juce::StringArray ({ "Create new Preset", "--", "Save Preset", "Save Preset as...", "Edit Preset Details",
                                                    "Show Preset in Directory", "", "Delete Preset", "--", "Preset MIDI Out", "--",
                                                    "Show Gig View" }))
        << entries (user).joinIntoString (" | ");

    load (8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp }, 5, true)->set ("isFactory", true);
    postNotification ("currentPresetDidChangeNotification");
    juce::PopupMenu factory;
    bar()->fillGridMenu (factory);
    const auto texts = entries (factory);
    // A factory preset cannot be overwritten, edited or deleted, but a copy of it can still be
    // saved, so that one item stays enabled.
    EXPECT_TRUE (texts.contains ("Save Preset (off)"));
    EXPECT_TRUE (texts.contains ("Save Preset as..."));
    EXPECT_TRUE (texts.contains ("Edit Preset Details (off)"));
    EXPECT_TRUE (texts.contains ("Delete Preset (off)"));

    // "Create new Preset" has the unit make one in the first free slot: the folder of the current preset.
    setlist (setlistKey, 3);
    const auto since = mark (Type::SetlistPosition);
    // Calls the item's action directly, without showing the menu. If the item or its action were
    // absent nothing would run, and the wait below would fail.
    for (juce::PopupMenu::MenuItemIterator it (user); it.next();)
        if (it.getItem().text == "Create new Preset" && it.getItem().action)
            it.getItem().action();
    ASSERT_TRUE (unitReceived (Type::SetlistPosition, since + 1));
    EXPECT_EQ (received<pb::SetlistPositionMessage> (Type::SetlistPosition, since).front().folder_key(), setlistKey.toStdString());

    // The MIDI-out item toggles the main model's flag.
    const bool before = mainModel().get<bool> ("presetMidiOutSelected");
    for (juce::PopupMenu::MenuItemIterator it (factory); it.next();)
        if (it.getItem().text == "Preset MIDI Out" && it.getItem().action)
            it.getItem().action();
    EXPECT_NE (mainModel().get<bool> ("presetMidiOutSelected"), before);
}

TEST_F (GridTopBar, TheFavouriteItemTogglesTheCurrentPreset)
{
    ASSERT_TRUE (openBar());
    perform (*bar(), "switchAddRemoveToFavorites"); // no current preset: nothing
    auto slot = load (8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp }, 2, true);
    // The property may not exist yet on a fresh slot, hence the check for it before its value is
    // read.
    ASSERT_FALSE (slot->hasProperty ("isFavorite") && slot->get<bool> ("isFavorite"));
    const auto since = mark (Type::RecentsFavorites);
    perform (*bar(), "switchAddRemoveToFavorites");
    // The flag flips at once, before the message to the unit has been waited for.
    EXPECT_TRUE (slot->get<bool> ("isFavorite"));
    ASSERT_TRUE (unitReceived (Type::RecentsFavorites, since + 1));
    // The same action takes the favourite away again; it decides by the slot's present flag.
    perform (*bar(), "switchAddRemoveToFavorites");
    EXPECT_FALSE (slot->get<bool> ("isFavorite"));
}

TEST_F (GridTopBar, ASceneClickSendsOneSceneChangeAndTheSelectedSceneNothing)
{
    ASSERT_TRUE (openBar());
    auto selector = sceneSelector();
    auto a = component<velmo::layout::TextButton> (*selector, "sceneButtonA");
    auto c = component<velmo::layout::TextButton> (*selector, "sceneButtonC");
    ASSERT_NE (a, nullptr);
    ASSERT_NE (c, nullptr);
    // Empties the program's label so that the tooltip has to fall back to "Undefined".
    gridController->getProgram()->getSceneLabel (0)->set ("text", "");
    gridController->setSelectedScene (0, false);
    flush();
    EXPECT_TRUE (a->getToggleState());
    EXPECT_EQ (a->getButtonText(), "A") << "a unit that names no scenes keeps the letters";
    EXPECT_EQ (a->getTooltip(), "Scene A: Undefined");

    const auto since = mark (Type::Scene);
    // The action learns which scene is meant from the component passed as its source.
    auto delays = spinnerDelays ([&] { perform (*selector, "selectStomp", a.get()); });
    post ("gridTopBarSettle");
    EXPECT_EQ (mark (Type::Scene), since) << "the selected scene sends nothing";
    // A click on a button that is already on must not switch it off, as a plain toggle would.
    EXPECT_TRUE (a->getToggleState());
    EXPECT_TRUE (delays.empty());

    delays = spinnerDelays ([&] { perform (*selector, "selectStomp", c.get()); });
    ASSERT_TRUE (unitReceived (Type::Scene, since + 1));
    // Settles once more, so that a second scene message would be in the count before it is checked
    // for exactly one.
    post ("gridTopBarSettle");
    EXPECT_EQ (mark (Type::Scene), since + 1);
    // A scene change asks for its spinner with a delay of 400, where stepping to another preset
    // uses 1000.
    EXPECT_EQ (delays, std::vector<int> { 400 });
    EXPECT_TRUE (c->getToggleState());
    EXPECT_FALSE (a->getToggleState());

    // Another class of component is logged and ignored.
    LogCapture log;
    // A label is not one of the scene buttons; its component name must turn up in the log line.
    juce::Label stranger ("stranger");
    perform (*selector, "selectStomp", &stranger);
    EXPECT_EQ (log.count ("CANNOT CAST COMPONENT: stranger"), 1);
}

TEST_F (GridTopBar, SceneLabelsNamesAndIconsReachTheButtons)
{
    ASSERT_TRUE (openBar());
    auto selector = sceneSelector();
    auto program = gridController->getProgram();
    ASSERT_NE (program, nullptr);
    // The edits below use label 1, so the program needs at least two.
    ASSERT_GT (program->getNumSceneLabels(), 1);
    // The label belongs to the program and shows in the tooltip. The button's text comes from the
    // main model's scene entries instead.
    program->getSceneLabel (1)->set ("text", "Chorus");
    flush();
    auto b = component<velmo::layout::TextButton> (*selector, "sceneButtonB");
    ASSERT_NE (b, nullptr);
    EXPECT_EQ (b->getTooltip(), "Scene B: Chorus") << "a label edit shows at once";

    // The unit's scene entries: a name, an icon, its picture's black form while selected.
    auto list = mainModel().getSubModel<velmo::mvc::ListModelNode> ("scenes");
    ASSERT_NE (list, nullptr);
    for (int n = 0; n < 8; ++n)
    {
        // The unit's definition gives the entries; a list without them gets its own.
        auto entry = n < list->getNumItems() ? list->getListItem (n) : documents.create ("sceneModel.xml");
        entry->set ("name", juce::String ("S") + juce::String (n + 1));
        // One scene has an icon and the rest have none, so that both outcomes can be checked with
        // the same list.
        entry->set ("icon", n == 1 ? "sceneIconStar" : "");
        // An added entry is filled in first, so it is complete when the list reports it.
        if (n >= list->getNumItems())
            list->addListItem (entry, nullptr);
    }
    gridController->setSelectedScene (1, false);
    flush();
    EXPECT_EQ (b->getButtonText(), "S2");
    // Three sources meet here: the name and the icon of the scene entry and the label of the
    // program.
    EXPECT_EQ (b->getTooltip(), "Scene S2 sceneIconStar: Chorus");
    auto icon = component<velmo::layout::DrawableImage> (*selector, "iconB");
    ASSERT_NE (icon, nullptr);
    EXPECT_TRUE (icon->isVisible());
    EXPECT_EQ (icon->getComponentStyle()->getString ("backgroundImage"), "sceneIconStarBlack.svg");
    // Selecting another scene has to bring back the ordinary picture, not just change the toggle
    // state.
    gridController->setSelectedScene (0, false);
    flush();
    EXPECT_EQ (icon->getComponentStyle()->getString ("backgroundImage"), "sceneIconStar.svg");
    // An empty icon name hides the image instead of leaving a blank one visible.
    EXPECT_FALSE (component<velmo::layout::DrawableImage> (*selector, "iconA")->isVisible());
}

TEST_F (GridTopBar, ThePresetWindowLabelsItsBanksAndSelectsTheCurrentPreset)
{
    ASSERT_TRUE (openBar());
    // With 4 footswitches a bank holds 4 presets, so index 13 is row 13 % 4 = 1 of bank 13 / 4 =
    // 3, the path expected below.
    load (4, 4, { Mode::Preset, Mode::Scene, Mode::Stomp }, 13, true);
    mainModel().getSubModel ("gridDevice")->set ("numPresetBanksPerBankButton", 4);
    // Starts with no stored item, so the selection has to come from the current preset.
    mainModel().getSubModel ("gridPresetBrowser")->set ("selectedItem", "");

    perform (*bar(), "showPresetDialog");
    auto window = GridPresetWindowViewController::findPresetWindow (*bar());
    ASSERT_NE (window, nullptr);
    ASSERT_NE (window->getPresetsList(), nullptr);
    EXPECT_EQ (window->getPresetsList()->getSelectedIndexPaths(), std::vector<velmo::IndexPath> ({ { 3, 1 } }));
    // Opening the window also stores the path as the place to save to, not just as the visible
    // selection.
    EXPECT_EQ (velmo::IndexPath::fromVar (mainModel().getSubModel ("gridPresetBrowser")->get ("selectedSavePath")), (velmo::IndexPath { 3, 1 }));
    auto bank1 = component<velmo::layout::TextButton> (*window, "bank1Button");
    ASSERT_NE (bank1, nullptr);
    EXPECT_EQ (bank1->getButtonText(), "1-4");

    // A mode with a preset part doubles the presets per button: 1-8 ... 249-256, the long ones smaller.
    modes().setAvailableModes ({ Mode::Preset, Mode::Scene, Mode::PresetScene });
    window->updateBankButtons();
    EXPECT_EQ (bank1->getButtonText(), "1-8");
    auto bank13 = component<velmo::layout::TextButton> (*window, "bank13Button");
    auto bank32 = component<velmo::layout::TextButton> (*window, "bank32Button");
    EXPECT_EQ (bank13->getButtonText(), "97-104");
    EXPECT_EQ (bank32->getButtonText(), "249-256");
    // Six characters, so the size 8 of the font rule; the style holds it as text.
    EXPECT_EQ (bank13->getComponentStyle()->getString ("fontHeight"), "8");
    EXPECT_EQ (bank13->getComponentStyle()->getString ("fontName"), "IBMPlexSans-Medium.ttf");

    // The bar's label toggles the window; in edit-details mode a stored place of the wrong size clears the selection.
    perform (*bar(), "showPresetDialog");
    EXPECT_EQ (GridPresetWindowViewController::findPresetWindow (*bar()), nullptr);
    mainModel().getSubModel ("gridPresetBrowser")->set ("selectedSavePath", juce::var (juce::MemoryBlock (4)));
    window = GridPresetWindowViewController::showPresetWindow (*bar(), true, false, 0);
    flush();
    ASSERT_NE (window, nullptr);
    // An empty list and the path of -1, -1 both mean that nothing is selected, and either is
    // accepted.
    EXPECT_TRUE (window->getPresetsList()->getSelectedIndexPaths().empty()
                 || window->getPresetsList()->getSelectedIndexPaths().front() == (velmo::IndexPath { -1, -1 }));
}

TEST_F (GridTopBar, AnAuditionCoversTheBarWithWhatItReplaces)
{
    ASSERT_TRUE (openBar());
    auto mask = component<juce::Component> (*bar(), "auditioningMask");
    ASSERT_NE (mask, nullptr);
    EXPECT_FALSE (mask->isVisible());
    auto* repository = velmo::malvor::common::getMainStateController()->getMainModel()->getSubModel<velmo::malvor::modelRepo::Repository> (
        "modelRepoRepository").get();
    ASSERT_NE (repository, nullptr);

    // The slot to audition in, the id of the model it holds, and whether that model is a capture,
    // which is described differently.
    struct Case
    {
        velmo::IndexPath slot;
        int replacedId;
        bool capture;
    };
    for (const auto& c : { Case { ampSlot, 1010, false }, Case { captureSlot, 14000, true } })
    {
        SCOPED_TRACE (c.replacedId);
        // An audition takes the place of what the selected slot holds, so the slot is selected
        // before it starts.
        select (c.slot);
        gridController->setSelectedDevice (0); // the model browser's category, which an audition takes
        gridController->auditionModel (repository->getModel (1002).get(), {}, nullptr);
        // Both are waited for, since the controller's state and the mask that follows it need not
        // change at the same moment.
        ASSERT_TRUE (until ([&] { return gridController->isAuditioning() && mask->isVisible(); }));
        auto replaced = repository->getModel (c.replacedId);
        ASSERT_NE (replaced, nullptr);
        const auto subCategory = replaced->getSubCategory()->get ("name").toString();
        // A capture is shown with a colon and a fixed text in place of its name; another model
        // shows a space and its name. The names are read from the repository, so the expected text
        // follows the catalogue.
        const auto what = c.capture ? juce::String (": Missing Capture") : " " + replaced->get ("name").toString();
        EXPECT_EQ (labelText ("auditioningLabel"), "Auditioning. Press Esc to cancel or Enter to accept. (Replacing " + subCategory + what + ")");
        const auto items = runs ("auditioningLabel");
        ASSERT_EQ (items.size(), 2u);
        EXPECT_EQ (items[0].colour, velmo::malvor::common::layout::paletteColour (12));
        EXPECT_EQ (items[1].colour, velmo::malvor::common::layout::paletteColour (9));
        EXPECT_EQ (items[1].fontStyle, 5);
        gridController->cancelModelAuditioning();
        // The second case has to start without an audition under way and with the mask gone.
        ASSERT_TRUE (until ([&] { return ! gridController->isAuditioning() && ! mask->isVisible(); }));
    }
}
