/*
 * Exercises the editors that createDebuggerProperty builds for single model properties: which kind
 * a property gets, how index path text is parsed and shown, and how values pass between node and
 * editor. Each test creates a node from the common definition and wraps its editors in a small
 * owner, which connects them to the node and tears them down in a fixed order. The last test looks
 * for leftover observers after that teardown.
 */
#include "DebugPanelsFixture.h"

#include "velmo_mvc_controllers/debug/DebuggerBoolProperty.h"
#include "velmo_mvc_controllers/debug/DebuggerChoiceProperty.h"
#include "velmo_mvc_controllers/debug/DebuggerIndexPathProperty.h"
#include "velmo_mvc_controllers/debug/DebuggerNumericProperty.h"
#include "velmo_mvc_controllers/debug/DebuggerTextProperty.h"

#include "velmo_mvc/mvc/properties/IndexPath.h"

using namespace velmo::mvc;
using namespace malvor::test;

namespace
{
// Owns one property editor together with the component it hands out. Construction ends with
// connectToModel, so a test can rely on node changes reaching the cell from the next line on.
struct Editor
{
    std::unique_ptr<DebuggerProperty> editor;
    std::unique_ptr<juce::PropertyComponent> component; // as a property panel would own it

    Editor (const juce::String& name, std::shared_ptr<ModelNode> node) : editor (createDebuggerProperty (name, std::move (node)))
    {
        // The editor exposes its component as a raw pointer. Taking it over here means this struct
        // deletes it.
        component.reset (editor->component);
        editor->connectToModel();
    }
    ~Editor()
    {
        // The component goes first, while the editor it came from still exists. Spelling the order
        // out keeps it independent of the order in which the members are declared.
        component.reset();
        editor.reset();
    }
};

std::shared_ptr<ModelNode> makeNode (ModelDocuments& docs)
{
    docs.add ("debugEditorsNode.xml", debugNodeDefinition);
    return docs.create ("debugEditorsNode.xml");
}
} // namespace

// Builds one editor per row and checks its kind, label and slider settings. A number with both
// limits gets a slider, one with a single limit a text field: bounded (0 to 10) is numeric,
// lowOnly (min 0, no max) is text.
TEST (DebuggerProperties, EachPropertyGetsTheEditorOfItsTypeAndLimits)
{
    ModelDocuments docs;
    auto node = makeNode (docs);

    struct Row
    {
        const char* property;
        const char* label;
        bool (*isKind) (DebuggerProperty*);
        int decimals; // -1: no slider
    };
    // A label is the type in brackets and then the id. The kinds without a slider end in five
    // spaces, which the exact comparison includes.
    const Row rows[] = {
        { "bounded", "[int] bounded", [] (DebuggerProperty* e) { return dynamic_cast<DebuggerNumericProperty*> (e) != nullptr; }, 0 },
        { "gain", "[double] gain", [] (DebuggerProperty* e) { return dynamic_cast<DebuggerNumericProperty*> (e) != nullptr; }, 4 },
        { "lowOnly", "[int] lowOnly     ", [] (DebuggerProperty* e) { return dynamic_cast<DebuggerTextProperty*> (e) != nullptr; }, -1 },
        { "highOnly", "[double] highOnly     ", [] (DebuggerProperty* e) { return dynamic_cast<DebuggerTextProperty*> (e) != nullptr; }, -1 },
        { "mode", "[enum] mode     ", [] (DebuggerProperty* e) { return dynamic_cast<DebuggerChoiceProperty*> (e) != nullptr; }, -1 },
        { "path", "[indexPath] path     ", [] (DebuggerProperty* e) { return dynamic_cast<DebuggerIndexPathProperty*> (e) != nullptr; }, -1 },
        { "flag", "[bool] flag     ", [] (DebuggerProperty* e) { return dynamic_cast<DebuggerBoolProperty*> (e) != nullptr; }, -1 },
        { "name", "[string] name     ", [] (DebuggerProperty* e) { return dynamic_cast<DebuggerTextProperty*> (e) != nullptr; }, -1 },
    };
    for (const auto& row : rows)
    {
        Editor e (row.property, node);
        EXPECT_TRUE (row.isKind (e.editor.get())) << row.property;
        EXPECT_EQ (e.component->getName(), row.label);
        // An int slider shows no decimals and a double slider four, yet the interval is 0.01 for
        // both.
        if (row.decimals >= 0)
        {
            auto& slider = dynamic_cast<DebuggerNumericProperty::InternalNumericPropertyComponent&> (*e.component).getSlider();
            EXPECT_EQ (slider.getNumDecimalPlacesToDisplay(), row.decimals) << row.property;
            EXPECT_EQ (slider.getInterval(), 0.01);
        }
    }

    // The choice shows the enumeration's texts; the slider of a conversion its end text.
    Editor choice ("mode", node);
    // The combo box is the first child of the property component. Item index 1 is the second
    // enumValue of the definition.
    auto* combo = dynamic_cast<juce::ComboBox*> (choice.component->getChildComponent (0));
    ASSERT_NE (combo, nullptr);
    EXPECT_EQ (combo->getItemText (1), "On");
    Editor port ("port", node);
    auto& slider = dynamic_cast<DebuggerNumericProperty::InternalNumericPropertyComponent&> (*port.component).getSlider();
    // 1.00005 lies just above the minimum of 1 and still reads OFF, so the end text also covers
    // values very close to the limit.
    EXPECT_EQ (slider.getTextFromValue (1.00005), "OFF");
    EXPECT_NE (slider.getTextFromValue (3.0), "OFF");
}

TEST (DebuggerProperties, IndexPathTextIsParsedStoredAndShownCanonically)
{
    ModelDocuments docs;
    auto node = makeNode (docs);
    Editor e ("path", node);
    auto& field = dynamic_cast<juce::TextPropertyComponent&> (*e.component);

    struct Row
    {
        const char* typed;
        velmo::IndexPath stored;
        const char* shown;
        bool logged;
    };
    const Row rows[] = {
        { "3,7", { 3, 7 }, "3,7", false },
        { "3", { -1, -1 }, "undefined,undefined", true },
        { "", { -1, -1 }, "undefined,undefined", true },
        { "abc,2", { -1, 2 }, "undefined,2", true }, // letters read as no position
    };
    for (const auto& row : rows)
    {
        // Starting each row from 5,5 shows that refused text overwrites the old value: typing "3"
        // stores -1,-1 and does not leave 5,5 in place.
        node->set ("path", velmo::IndexPath { 5, 5 }.toVar());
        // A new capture per row keeps the count to the messages of that row.
        LogCapture log;
        field.setText (row.typed);
        EXPECT_EQ (velmo::IndexPath::fromVar (node->get ("path")), row.stored) << row.typed;
        EXPECT_EQ (field.getText(), row.shown);
        // The label inside the component is read as well, so the canonical text must have reached
        // the widget and not just the value behind it.
        EXPECT_EQ (dynamic_cast<juce::Label*> (field.getChildComponent (0))->getText(), row.shown);
        EXPECT_EQ (log.count ("SERIALIZATION BETWEEN INDEX PATH AND VAR FAILED"), row.logged ? 1 : 0) << row.typed;
    }

    // A change made elsewhere shows in the field.
    node->set ("path", velmo::IndexPath { 1, 2 }.toVar());
    EXPECT_EQ (dynamic_cast<juce::Label*> (field.getChildComponent (0))->getText(), "1,2");
}

TEST (DebuggerProperties, ValuesTravelBothWaysAndNoObserverOutlivesItsEditor)
{
    ModelDocuments docs;
    auto node = makeNode (docs);
    {
        Editor text ("lowOnly", node);
        Editor toggle ("flag", node);
        Editor slider ("bounded", node);

        // Node to editor, at once.
        node->set ("lowOnly", 42);
        EXPECT_EQ ((int) text.editor->value->getValue(), 42);
        // A value equal to the cell's changes nothing.
        const auto before = text.editor->value->getValue();
        // equalsWithSameType is stricter than ==: it would also fail if the cell now held 42 as
        // another var type, such as a string.
        text.editor->setValueFromModel (42);
        EXPECT_TRUE (text.editor->value->getValue().equalsWithSameType (before));

        // Editor to node: a committed text, then the listening kinds once JUCE delivers the cell's change.
        dynamic_cast<juce::TextPropertyComponent&> (*text.component).setText ("7");
        // The typed "7" is an int in the node without the message loop having run, unlike the
        // toggle and the slider below.
        EXPECT_EQ (node->get<int> ("lowOnly"), 7);
        toggle.editor->value->setValue (true);
        slider.editor->value->setValue (8);
        EXPECT_TRUE (runMessageLoopUntil ([&] { return node->get<bool> ("flag") && node->get<int> ("bounded") == 8; }));

        // Checked while the editors live, so that the opposite check after the scope can't pass
        // merely because nothing was ever observed.
        for (auto name : { "lowOnly", "flag", "bounded" })
            EXPECT_TRUE (isObserved (*node, name)) << name;
    }
    for (auto name : { "lowOnly", "flag", "bounded" })
        EXPECT_FALSE (isObserved (*node, name)) << name;
}
