/*
 * Drives combo box controls against a plain juce::ComboBox, with item lists that come from enum,
 * integer, stepped double and boolean properties or from the definition itself. A test gets a
 * definition from boxDefinition, connects a control through the fixture, then changes the model or
 * the box and checks the other side and the undo history. The cases of a test share one box, one
 * model and one history, so each loop pass disconnects its control before the next one connects.
 * Picks are sent with synchronous notification, so their effect on the model can be checked on the
 * following line.
 */
#include "ControlsFixture.h"

#include "velmo_mvc_controllers/controls/ComboBoxControl.h"

#include <numeric>

namespace malvor::test
{
namespace
{
using namespace velmo::mvc;

/** A listener that counts the changes a box reports. */
struct ChangeCounter : juce::ComboBox::Listener
{
    void comboBoxChanged (juce::ComboBox*) override { ++changes; }
    int changes = 0;
};

// One property per kind of item list, on a model of its own handed to the controls.
struct ComboBoxControlTest : ControlsFixture
{
    // Shared ownership, because definitionFor keeps the box in the definition as its
    // secondReference.
    std::shared_ptr<juce::ComboBox> box = std::make_shared<juce::ComboBox>();
    // Bound through firstReference in boxDefinition, so these tests never write to the fixture's
    // application model.
    std::shared_ptr<ModelNode> boxes;

    ComboBoxControlTest()
    {
        // The limits are chosen for their list lengths: channel gives 16 values, unbounded has no
        // limits at all, and dense has about a million steps between 0 and 1. The range of wide
        // reaches past both ends of channel, so it can hold values for which a list made from
        // channel has no item.
        documents.add ("ctlComboBoxes.xml", R"(<modelDefinition class="model"><properties>
            <enumProperty id="sort" type="stringProperty" default="Date"><enumValues>
              <enumValue value="Name" name="Name"/><enumValue value="Date" name="Date added"/><enumValue value="Author" name="Author"/>
            </enumValues></enumProperty>
            <intProperty id="channel" default="5" min="1" max="16"/>
            <intProperty id="unbounded" default="3"/>
            <intProperty id="wide" default="5" min="-10" max="30"/>
            <doubleProperty id="tenths" default="0" min="0" max="0.3" step="0.1"/>
            <doubleProperty id="dense" default="0" min="0" max="1" step="0.000001"/>
            <doubleProperty id="quarters" default="0.25" min="0" max="1" step="0.25"/>
            <boolProperty id="flag" default="false"/>
            <boolProperty id="locked" default="false" tags="undoRedoDisabled"/>
            <stringProperty id="name" default="x"/>
          </properties></modelDefinition>)");
        boxes = documents.create ("ctlComboBoxes.xml");
    }

    std::shared_ptr<ComboBoxControlDefinition> boxDefinition (const juce::String& property, const juce::String& reference = {})
    {
        // The box and the model are handed over as objects, so no view has to be loaded to find
        // them. With an empty reference the bound property also supplies the list.
        auto made = definitionFor<ComboBoxControlDefinition> (property, box);
        made->firstReference = boxes;
        made->referenceProperty = reference;
        return made;
    }

    std::vector<juce::String> texts() const
    {
        std::vector<juce::String> made;
        for (int i = 0; i < box->getNumItems(); ++i)
            made.push_back (box->getItemText (i));
        return made;
    }

    std::vector<int> ids() const
    {
        std::vector<int> made;
        for (int i = 0; i < box->getNumItems(); ++i)
            made.push_back (box->getItemId (i));
        return made;
    }
};

// Both ends are included: numbers (1, 16) gives the 16 texts "1" to "16".
std::vector<juce::String> numbers (int from, int to)
{
    std::vector<juce::String> made;
    for (int i = from; i <= to; ++i)
        made.push_back (juce::String (i));
    return made;
}

// Expected item ids start at 1, because JUCE reserves id 0 for "nothing selected". counting (3)
// gives 1, 2, 3, and a count of 0 gives an empty vector.
std::vector<int> counting (size_t count)
{
    std::vector<int> made (count);
    std::iota (made.begin(), made.end(), 1);
    return made;
}

// Connecting fills the list. After that only the model is changed, and the selected position has
// to follow without a change being reported.
TEST_F (ComboBoxControlTest, EveryKindListsItsValuesAndSelectsTheShownOne)
{
    struct Case
    {
        const char* property;
        std::vector<juce::String> texts;
        std::vector<std::pair<juce::var, int>> shown; // value, selected position (-1: none)
        const char* reference = "";
    };
    // Positions count from 0, so channel 5 is at position 4. An enum is matched by its value and
    // listed by its name: "Date" selects "Date added". Between two steps the nearest one is shown:
    // 0.3 selects 0.25, and 0.625, which is 2.5 steps of 0.25, goes up to position 3.
    const Case cases[] = {
        { "sort", { "Name", "Date added", "Author" }, { { "Date", 1 }, { "Author", 2 }, { "Name", 0 } } },
        { "channel", numbers (1, 16), { { 5, 4 }, { 1, 0 }, { 16, 15 } } },
        // A wider property listed by the range of its reference.
        { "wide", numbers (1, 16), { { 5, 4 }, { 0, -1 }, { 17, -1 }, { 16, 15 } }, "channel" },
        // The accumulated fourth step lies just above 0.3.
        { "tenths", { "0", "0.1", "0.2" }, { { 0.1, 1 }, { 0.2, 2 } } },
        { "quarters", { "0", "0.25", "0.5", "0.75", "1" }, { { 0.3, 1 }, { 0.625, 3 }, { 1.0, 4 } } },
        { "flag", { "False", "True" }, { { true, 1 }, { false, 0 } } },
        // No pair for these: nothing listed or shown.
        { "name", {}, {} },
    };

    for (const auto& c : cases)
    {
        auto control = connected<ComboBoxControl> (boxDefinition (c.property, c.reference));
        EXPECT_EQ (texts(), c.texts) << c.property;
        EXPECT_EQ (ids(), counting (c.texts.size())) << c.property;

        // Attached after connecting, so that just the model changes below are counted, not the
        // filling of the list.
        ChangeCounter counter;
        box->addListener (&counter);
        for (const auto& [value, position] : c.shown)
        {
            // The model accepts 0 and 17 for wide, whose own range is -10 to 30. The list made
            // from channel has no such items, so the box must show no selection.
            boxes->set (c.property, value);
            EXPECT_EQ (box->getSelectedItemIndex(), position) << c.property << " showing " << value.toString();
        }
        // The counter lives for one pass while the box outlives it, so it has to be taken off
        // before the pass ends.
        box->removeListener (&counter);
        EXPECT_EQ (counter.changes, 0) << c.property; // showing a value is never a pick
        control->disconnect();
    }
    // Neither connecting nor setting the model from code may leave an undo entry.
    EXPECT_TRUE (history->getUndoActions().empty());
}

TEST_F (ComboBoxControlTest, APickIsWrittenAsOneUndoableChange)
{
    struct Case
    {
        const char* property;
        // A position in the list, not an item id or a value: position 11 of channel is the value
        // 12.
        int picked;
        juce::var before, after;
    };
    const Case cases[] = {
        { "sort", 2, "Date", "Author" },
        { "channel", 11, 5, 12 },
        { "quarters", 2, 0.25, 0.5 },
        { "flag", 1, false, true },
    };

    for (const auto& c : cases)
    {
        auto control = connected<ComboBoxControl> (boxDefinition (c.property));
        // Taken before the pick, to compare with the position that the undo should bring back.
        const auto shownBefore = box->getSelectedItemIndex();
        box->setSelectedItemIndex (c.picked, juce::sendNotificationSync);
        EXPECT_EQ (boxes->get (c.property), c.after) << c.property;
        // Exactly one entry is expected in every pass, because the pass before has undone its own.
        // It is asserted since the undo below relies on it.
        ASSERT_EQ (history->getUndoActions().size(), 1u) << c.property;

        ASSERT_TRUE (history->undo());
        EXPECT_EQ (boxes->get (c.property), c.before) << c.property;
        EXPECT_EQ (box->getSelectedItemIndex(), shownBefore) << c.property;
        control->disconnect();
    }
}

TEST_F (ComboBoxControlTest, TypedTextMatchingNoItemWritesNothing)
{
    struct Case
    {
        const char* property;
        juce::var value;
    };
    // Each value has an item, so the box has a selection to return to after the rejected text.
    const Case cases[] = { { "sort", "Name" }, { "channel", 5 }, { "quarters", 0.75 }, { "flag", true } };

    for (const auto& c : cases)
    {
        boxes->set (c.property, c.value);
        auto control = connected<ComboBoxControl> (boxDefinition (c.property));
        box->setEditableText (true);
        // Text that matches no item leaves a JUCE combo box without a selected id, so the control
        // hears of a change that has no value to write.
        box->setText ("no such item", juce::sendNotificationSync);
        EXPECT_EQ (boxes->get (c.property), c.value) << c.property;
        // With nothing selected the item text would be empty, so this also fails if the typed text
        // stays in the box.
        EXPECT_EQ (box->getText(), box->getItemText (box->getSelectedItemIndex())) << c.property; // the value again
        EXPECT_TRUE (history->getUndoActions().empty()) << c.property;
        control->disconnect();
        // The next case uses the same box and should connect to it in its normal state.
        box->setEditableText (false);
    }
}

TEST_F (ComboBoxControlTest, AnOverlongRangeIsCutWithALogLine)
{
    // One property has no limits and the other a step that is too fine. Both lists must stop at
    // 1000 items.
    for (const auto* property : { "unbounded", "dense" })
    {
        // Cleared in each pass, so the line count below belongs to this property alone.
        log.clear();
        auto control = connected<ComboBoxControl> (boxDefinition (property));
        EXPECT_EQ (box->getNumItems(), 1000) << property;
        EXPECT_EQ (log.linesWith (juce::String ("Combo box range of ") + property + " is too long").size(), 1) << property;
        control->disconnect();
    }
}

TEST_F (ComboBoxControlTest, DefinitionItemsTakePrecedenceOverThePropertyType)
{
    auto definition = boxDefinition ("channel");
    // Each item is a text and the value it stands for, so picking position 1 writes 9 and not 1 or
    // 2.
    definition->items = { { "Low", 2 }, { "High", 9 } };
    auto control = connected<ComboBoxControl> (definition);
    EXPECT_EQ (texts(), (std::vector<juce::String> { "Low", "High" }));
    EXPECT_EQ (box->getSelectedItemIndex(), -1); // 5 is none of them

    box->setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (static_cast<int> (boxes->get ("channel")), 9);
    boxes->set ("channel", 2);
    EXPECT_EQ (box->getSelectedItemIndex(), 0);
}

TEST_F (ComboBoxControlTest, DisconnectEmptiesTheBoxAndDisabledOrUntrackedPicksLeaveTheModel)
{
    auto control = connected<ComboBoxControl> (boxDefinition ("channel"));
    control->disconnect();
    EXPECT_EQ (box->getNumItems(), 0);
    // Changed while nothing is connected: the emptied box must not react, and the later connect
    // has to read the current value, 7, which is position 6.
    boxes->set ("channel", 7);
    EXPECT_EQ (box->getSelectedItemIndex(), -1);

    control->connect();
    EXPECT_EQ (box->getNumItems(), 16);
    EXPECT_EQ (box->getSelectedItemIndex(), 6);

    box->setEnabled (false);
    // Code can still move the selection of a disabled box, so it is the control that must refuse
    // the write.
    box->setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_EQ (static_cast<int> (boxes->get ("channel")), 7);
    box->setEnabled (true);
    control->disconnect();

    // A property tagged "undoRedoDisabled" is written without an undo entry.
    auto locked = connected<ComboBoxControl> (boxDefinition ("locked"));
    box->setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_TRUE (boxes->get<bool> ("locked"));
    EXPECT_TRUE (history->getUndoActions().empty());

    // Without a property the box is left as it is.
    locked->disconnect();
    // The disconnect has emptied the box, so this is its only item. It must survive a connect to a
    // property that does not exist.
    box->addItem ("kept", 3);
    auto unbound = connected<ComboBoxControl> (boxDefinition ("missing"));
    EXPECT_EQ (texts(), (std::vector<juce::String> { "kept" }));
    box->setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_TRUE (history->getUndoActions().empty());
}
} // namespace
} // namespace malvor::test
