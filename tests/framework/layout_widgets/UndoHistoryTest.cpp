// Undo history: property-change actions and their descriptions, the trim to maxEntries, the
// redo list a new action clears, and the mirror list with its three state properties.
#include "Product/Resources/ApplicationResources.h"
#include "support/LogCapture.h"
#include "velmo_core/data/Resources.h"
#include "support/ModelDocuments.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc/mvc/undo/UndoHistory.h"

#include <gtest/gtest.h>

namespace
{
using velmo::mvc::ListModelNode;
using velmo::mvc::ModelNode;
using velmo::mvc::PropertyChangeAction;
using velmo::mvc::UndoHistory;

// Tests recorded property changes on a small model node, first as single actions and then through
// a history that limits and mirrors them. An action gets its old and new value from the test, and
// undo and redo write them to the node, so the node's level shows which step is current. The
// mirror is a list model whose records are matched to the actions by uuid, in order. GoogleTest
// builds the fixture anew for each test, so level starts at its default of 0.
struct UndoHistoryTest : ::testing::Test
{
    malvor::test::ModelDocuments documents;
    std::shared_ptr<ModelNode> node;

    UndoHistoryTest()
    {
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        documents.add ("undoTestSubject.xml", R"(<modelDefinition class="model"><properties>
            <boolProperty id="bypass" label="Bypass" default="false"/>
            <intProperty id="level" default="0"/>
            <enumProperty id="connection" type="intProperty" default="0"><enumValues>
              <enumValue value="0" name="TRS"/><enumValue value="1" name="TS"/></enumValues></enumProperty>
          </properties></modelDefinition>)");
        // The definition must already be registered under this name, so the add above comes first.
        node = documents.create ("undoTestSubject.xml");
    }

    // Both ends come from the caller and the node's present level is not read here, so a test has
    // to keep them in step with the node itself.
    std::shared_ptr<PropertyChangeAction> levelChange (int from, int to)
    {
        return std::make_shared<PropertyChangeAction> (node, "level", from, to);
    }

    // The cast gives null when the created model is not a list, so callers check the result before
    // using it.
    static std::shared_ptr<ListModelNode> mirror()
    {
        return std::dynamic_pointer_cast<ListModelNode> (malvor::test::ModelDocuments::factory().createModel (UndoHistory::historyModelFile));
    }

    static juce::StringArray uuidList (std::initializer_list<juce::String> uuids)
    {
        juce::StringArray list;
        for (const auto& uuid : uuids)
            list.add (uuid);
        return list;
    }

    // Keeps the order of the list, so comparing with uuidList checks the positions as well as the
    // contents.
    static juce::StringArray recordUuids (const ListModelNode& list)
    {
        juce::StringArray uuids;
        for (int i = 0; i < list.getNumItems(); ++i)
            uuids.add (list.getListItem (i)->get ("uuid").toString());
        return uuids;
    }
};

TEST_F (UndoHistoryTest, DescriptionsNameTheLabelAndBothValues)
{
    // Made from the code point, so the expected text does not depend on the encoding of this
    // source file.
    const juce::String arrow = juce::String (" ") + juce::String::charToString (0x2192) + " ";
    const struct
    {
        const char* property;
        juce::var from, to;
        // The bool prints as OFF or ON after its label. The level property defines no label, so
        // its id stands in, and the enum's numbers turn into entry names: 0 gives TRS and 1 gives
        // TS.
        juce::String expected;
    } cases[] = {
        { "bypass", false, true, "Bypass: OFF" + arrow + "ON" },
        { "level", 3, 5, "level: 3" + arrow + "5" },
        { "connection", 0, 1, "connection: TRS" + arrow + "TS" },
        { "connection", 0, 7, "connection: TRS" + arrow + "7" }, // a value without entry: its plain text
    };
    for (const auto& c : cases)
        EXPECT_EQ (PropertyChangeAction (node, c.property, c.from, c.to).description, c.expected);
}

TEST_F (UndoHistoryTest, UndoAndRedoWriteFreshChanges)
{
    node->set ("level", 5);
    auto action = levelChange (3, 5);
    int changes = 0;
    // Added after level was set to 5, so that first write is not counted.
    node->addObserver (velmo::mvc::ModelObserverSpec ("level", velmo::mvc::ModelObserverSpec::didChangeLate, [&changes] { ++changes; }));
    for (int round = 0; round < 2; ++round)
    {
        action->undo();
        EXPECT_EQ (static_cast<int> (node->get ("level")), 3);
        EXPECT_TRUE (action->redo());
        EXPECT_EQ (static_cast<int> (node->get ("level")), 5);
    }
    // Two rounds of one undo and one redo give 2 * 2 = 4 changes. A step that wrote nothing the
    // second time would leave the count short.
    EXPECT_EQ (changes, 4);
}

TEST_F (UndoHistoryTest, AChangeOfAMissingPropertyIsLoggedAndRecordsNothing)
{
    malvor::test::LogCapture log;
    PropertyChangeAction action (node, "nothingHere", 1, 2);
    EXPECT_EQ (log.count ("Cannot record a change of property nothingHere: the node  has no such property"), 1);
    EXPECT_EQ (action.transaction, nullptr);
    EXPECT_EQ (action.inverseTransaction, nullptr);
    EXPECT_TRUE (action.description.isEmpty());
    EXPECT_FALSE (action.redo());
    // With no inverse transaction to run, this call simply has to return.
    action.undo(); // nothing to revert

    PropertyChangeAction withoutNode (nullptr, "level", 1, 2);
    EXPECT_FALSE (withoutNode.redo());
    // A null mirror is accepted, so the history also works without a list to keep up to date.
    UndoHistory history (3, nullptr);
    // Asking the history to perform the action does not help: one without a transaction is refused
    // and not stored, and so is a null action.
    EXPECT_FALSE (history.addAction (std::make_shared<PropertyChangeAction> (node, "nothingHere", 1, 2), true));
    EXPECT_FALSE (history.addAction (nullptr, false));
    EXPECT_TRUE (history.getUndoActions().empty());
}

TEST_F (UndoHistoryTest, TheHistoryTrimsClearsRedoAndKeepsTheMirrorInOrder)
{
    auto list = mirror();
    ASSERT_NE (list, nullptr);
    UndoHistory history (3, list);
    EXPECT_FALSE (static_cast<bool> (list->get ("canUndo")));

    std::vector<std::shared_ptr<PropertyChangeAction>> made;
    for (int i = 1; i <= 4; ++i)
    {
        // The steps form a chain, 0 to 1, 1 to 2, 2 to 3 and 3 to 4, so each old value is the
        // level the previous action left.
        made.push_back (levelChange (i - 1, i));
        EXPECT_TRUE (history.addAction (made.back(), true));
    }
    EXPECT_EQ (static_cast<int> (node->get ("level")), 4);
    ASSERT_EQ (history.getUndoActions().size(), 3u);
    // With room for three, the fourth action pushes out the oldest, made[0], and made[1] moves to
    // the front. The mirror must drop the same record.
    EXPECT_EQ (history.getUndoActions().front(), made[1]);
    EXPECT_EQ (recordUuids (*list), uuidList ({ made[1]->getUuidText(), made[2]->getUuidText(), made[3]->getUuidText() }));
    EXPECT_TRUE (static_cast<bool> (list->get ("canUndo")));
    EXPECT_FALSE (static_cast<bool> (list->get ("canRedo")));
    const auto last = list->get ("lastPerformedUuid").toString();
    EXPECT_EQ (last, made[3]->getUuidText());
    EXPECT_EQ (last.length(), 32);
    EXPECT_TRUE (last.containsOnly ("0123456789abcdef"));

    // Index 2 is the newest of the three records, the change from 3 to 4. Its values are compared
    // as text.
    const auto record = list->getListItem (2);
    EXPECT_EQ (record->get ("type").toString(), "propertyChange");
    EXPECT_EQ (record->get ("oldValue").toString(), "3");
    EXPECT_EQ (record->get ("newValue").toString(), "4");
    EXPECT_EQ (record->get ("description").toString(), made[3]->description);

    // Two steps back: the undone records follow the kept ones, the last undone first.
    EXPECT_TRUE (history.undo());
    EXPECT_TRUE (history.undo());
    EXPECT_EQ (static_cast<int> (node->get ("level")), 2);
    EXPECT_TRUE (static_cast<bool> (list->get ("canRedo")));
    // The level went from 4 to 3 to 2, so the last action still in effect is made[1], the one that
    // set 2.
    EXPECT_EQ (list->get ("lastPerformedUuid").toString(), made[1]->getUuidText());
    // The order looks unchanged: made[1] is kept, then come the undone made[2] and made[3], with
    // the next one to redo in front.
    EXPECT_EQ (recordUuids (*list), uuidList ({ made[1]->getUuidText(), made[2]->getUuidText(), made[3]->getUuidText() }));
    EXPECT_TRUE (history.redo());
    EXPECT_EQ (static_cast<int> (node->get ("level")), 3);

    // A new action empties the redo list and its records.
    auto fresh = levelChange (3, 9);
    EXPECT_TRUE (history.addAction (fresh, true));
    EXPECT_TRUE (history.getRedoActions().empty());
    EXPECT_FALSE (static_cast<bool> (list->get ("canRedo")));
    // After the redo only made[2] had returned, so made[3] was still waiting and its record goes.
    // The fresh action takes its place, which makes three again, and nothing is trimmed.
    EXPECT_EQ (recordUuids (*list), uuidList ({ made[1]->getUuidText(), made[2]->getUuidText(), fresh->getUuidText() }));
}
} // namespace
