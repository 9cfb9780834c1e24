// The properties every component's view model has: their types and defaults, what
// initialise reads from the component, and what a write does to it.
#include "ProbeNode.h"
#include "support/LogCapture.h"
#include "velmo_layout/GenericNodeProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using malvor::test::makeViewModel;
using malvor::test::ProbeNode;
using malvor::test::TooltipProbeNode;
using velmo::mvc::ViewModel;
namespace Keys = velmo::layout::ComponentPropertyKeys;

// Three tables test a component's view model from three sides: what the shared definition
// declares, what a model holds once it is made, and what a write does to the component. Each read
// or write row gets a new component and model, so no row sees another's leftovers. The model reads
// the component when it is made, which is why a component is prepared before makeViewModel is
// called. After that, writes go out through setters, while a direct change to the component stays
// unnoticed until refreshProperty is called.
struct DeclaredCase
{
    const char* property;
    // Text of the type's identifier. It is checked apart from the default because juce::var treats
    // an int and a 64-bit 0 as equal.
    const char* type;
    juce::var defaultValue;
};

// This looks only at the definition and its accessor maps; no component is created. Several
// defaults differ from what a new component reports, which the next test makes visible.
TEST (DefaultViewModel, DeclaresTheAnchorsAndTheGenericPropertiesWithTheirTypesAndDefaults)
{
    const std::vector<DeclaredCase> cases {
        { "bounds", "stringProperty", "" },        { "styleName", "stringProperty", "" },
        { "name", "stringProperty", "" },          { "visible", "boolProperty", true },
        { "enabled", "boolProperty", true },       { "opaque", "boolProperty", true },
        { "alpha", "doubleProperty", 1.0 },        { "alwaysOnTop", "boolProperty", true },
        { "tooltip", "stringProperty", "" },       { "hintText", "stringProperty", "" },
        { "allowClicks", "boolProperty", true },   { "allowClicksOnChildren", "boolProperty", true },
        { "wantsKeyboardFocus", "boolProperty", true }, { "showFocusOutline", "boolProperty", true },
        { "focusGroup", "stringProperty", "" },    { "focusTraversal", "stringProperty", "" },
        { "focusOrder", "intProperty", 0 },        { "focusContainerType", "stringProperty", "none" },
        { "shortcutGroup", "stringProperty", "" }, { "mainKeyCode", "stringProperty", "" },
        { "tag", "intProperty", 0 },               { "longPressTimeMs", "intProperty", 0 },
        { "longPressEnabled", "boolProperty", false }, { "textHorizontalScale", "doubleProperty", 1.0 },
        { "mouseCursor", "enumProperty", "normal" }, { "isMouseOver", "boolProperty", false },
    };

    const auto& data = malvor::test::genericViewModelData();
    // The 14 are the anchors, which the table leaves out. With its 26 rows that makes 40, so a
    // property added to the definition fails here until it gets a row.
    EXPECT_EQ (data.definition->properties.size(), 14u + cases.size());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.property);
        const auto definition = data.definition->getPropertyDefinition (c.property);
        // The assertion ends the test at this point, because the lines below dereference the
        // pointer.
        ASSERT_NE (definition, nullptr);
        ASSERT_NE (definition->type, nullptr);
        EXPECT_EQ (definition->type->getTypeIdentifier().toString(), c.type);
        EXPECT_EQ (definition->getDefaultValue(), c.defaultValue);
    }

    // The tag's range is the whole 64-bit span, so a wide value such as 0xFFFFFFFF passes the
    // limits and is narrowed only on its way into the component.
    const auto tag = data.definition->getPropertyDefinition ("tag");
    EXPECT_EQ ((juce::int64) tag->getAttribute ("min"), std::numeric_limits<juce::int64>::min());
    EXPECT_EQ ((juce::int64) tag->getAttribute ("max"), std::numeric_limits<juce::int64>::max());
    // Plain values: no setter, no getter.
    for (auto* plain : { "textHorizontalScale", "isMouseOver" })
    {
        // The keys are present with empty functions in them; at() would throw if an entry were
        // left out altogether.
        EXPECT_FALSE (data.setters.at (plain)) << plain;
        EXPECT_FALSE (data.getters.at (plain)) << plain;
    }
}

struct ReadCase
{
    const char* property;
    // Runs before the view model is made, and may be empty when the state of a new component is
    // what counts.
    std::function<void (TooltipProbeNode&)> prepare;
    // A void value means that the component has nothing stored, which is not the same as empty
    // text.
    juce::var expected;
};

TEST (DefaultViewModel, InitialiseHoldsTheComponentsStateNotTheDefaults)
{
    // Some rows need a second look. Keyboard focus is wanted but reads false, since JUCE reports
    // the wish only for enabled components. The bounds are the stored text and not the actual
    // rectangle. A cursor made from an image matches no standard name and reads "unknown".
    const std::vector<ReadCase> cases {
        { "visible", {}, false }, // a new component is hidden, although the default is true
        { "opaque", {}, false },
        { "alwaysOnTop", {}, false },
        { "wantsKeyboardFocus", [] (auto& c) { c.setWantsKeyboardFocus (true); c.setEnabled (false); }, false },
        { "enabled", {}, true },
        { "alpha", [] (auto& c) { c.setAlpha (0.0f); }, 0.0 },
        { "name", [] (auto& c) { c.setName ("knob1"); }, "knob1" },
        { "tooltip", [] (auto& c) { c.setTooltip ("Gain"); }, "Gain" },
        { "bounds", {}, "" }, // empty text when absent
        { "bounds", [] (auto& c) { c.getProperties().set (Keys::bounds, "x:0px, y:0px, w:10px, h:10px"); }, "x:0px, y:0px, w:10px, h:10px" },
        { "hintText", {}, juce::var() }, // void when absent
        { "focusGroup", {}, juce::var() },
        { "allowClicks", [] (auto& c) { c.setInterceptsMouseClicks (false, true); }, false },
        { "allowClicksOnChildren", [] (auto& c) { c.setInterceptsMouseClicks (true, false); }, false },
        { "focusOrder", [] (auto& c) { c.setExplicitFocusOrder (3); }, 3 },
        { "focusContainerType", {}, "none" },
        { "focusContainerType", [] (auto& c) { c.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer); }, "keyboardFocusContainer" },
        { "tag", {}, (juce::int64) -1 },
        { "longPressTimeMs", {}, 500 },
        { "mouseCursor", {}, "normal" },
        { "mouseCursor", [] (auto& c) { c.setMouseCursor (juce::MouseCursor::ParentCursor); }, "parent" },
        { "mouseCursor", [] (auto& c) { c.setMouseCursor (juce::MouseCursor::PointingHandCursor); }, "pointingHand" },
        { "mouseCursor", [] (auto& c) { c.setMouseCursor (juce::MouseCursor (juce::Image (juce::Image::ARGB, 4, 4, true), 0, 0)); }, "unknown" },
        { "textHorizontalScale", {}, 1.0 }, // plain values keep their defaults
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.property);
        TooltipProbeNode component;
        // Calling an empty std::function would throw.
        if (c.prepare)
            c.prepare (component);
        // The values are read here, so a change to the component after this line would not show in
        // the model.
        const auto viewModel = makeViewModel (component);
        const auto value = viewModel->get (c.property);
        // juce::var can count void as equal to empty text or to false, so whether a value is void
        // is compared separately.
        EXPECT_TRUE (value == c.expected && value.isVoid() == c.expected.isVoid()) << value.toString();
    }

    // This component offers no tooltip, so the value is void; on a TooltipProbeNode it would be
    // text.
    ProbeNode noTooltip;
    EXPECT_TRUE (makeViewModel (noTooltip)->get ("tooltip").isVoid());
}

struct WriteCase
{
    const char* property;
    juce::var value;
    // Looks at the component and not at the view model, so a value that stays in the model does
    // not count as having arrived.
    std::function<bool (TooltipProbeNode&)> holds;
};

// juce::var counts true and 1 as equal, so the comparison also demands that both or neither are
// booleans.
bool propertyIs (juce::Component& c, const juce::Identifier& key, const juce::var& expected)
{
    // A null pointer means that the key was never stored, whereas reading it with [] would give a
    // void value.
    const auto* value = c.getProperties().getVarPointer (key);
    return value != nullptr && *value == expected && value->isBool() == expected.isBool();
}

TEST (DefaultViewModel, WritesReachTheComponent)
{
    // The rows also pin down how values are converted. 0x100000005 has a 1 above its lowest 32
    // bits, so only 5 remains; 0xFFFFFFFF has all 32 bits set and becomes -1. "shift + spacebar"
    // keeps just the key code of the space bar, and "none" becomes -1 while its text is stored as
    // well. The last scale and mouse-over writes have no setter and leave the component as it was.
    const std::vector<WriteCase> cases {
        { "visible", true, [] (auto& c) { return c.isVisible(); } },
        { "enabled", false, [] (auto& c) { return ! c.isEnabled(); } },
        { "opaque", true, [] (auto& c) { return c.isOpaque(); } },
        { "alpha", 0.25, [] (auto& c) { return std::abs (c.getAlpha() - 0.25f) < 0.01f; } }, // kept in 8 bits
        { "alwaysOnTop", true, [] (auto& c) { return c.isAlwaysOnTop(); } },
        { "tooltip", "Tap tempo", [] (auto& c) { return c.getTooltip() == "Tap tempo"; } },
        { "hintText", "Search", [] (auto& c) { return propertyIs (c, Keys::hintText, "Search"); } },
        { "allowClicks", false, [] (auto& c) { bool s, ch; c.getInterceptsMouseClicks (s, ch); return ! s && ch; } },
        { "allowClicksOnChildren", false, [] (auto& c) { bool s, ch; c.getInterceptsMouseClicks (s, ch); return s && ! ch; } },
        { "wantsKeyboardFocus", true, [] (auto& c) { return c.getWantsKeyboardFocus() && propertyIs (c, Keys::wantsKeyboardFocus, true); } },
        { "showFocusOutline", false, [] (auto& c) { return propertyIs (c, Keys::showFocusOutline, false); } },
        { "focusGroup", "login", [] (auto& c) { return propertyIs (c, Keys::focusGroup, "login"); } },
        { "focusOrder", 4, [] (auto& c) { return c.getExplicitFocusOrder() == 4; } },
        { "focusContainerType", "focusContainer", [] (auto& c) { return c.isFocusContainer() && ! c.isKeyboardFocusContainer(); } },
        { "shortcutGroup", "looperPanel,blockingLooper", [] (auto& c) { return propertyIs (c, Keys::shortcutGroup, "looperPanel,blockingLooper"); } },
        { "mainKeyCode", "none", [] (auto& c) { return c.getMainKeyCode() == -1 && propertyIs (c, Keys::mainKeyCode, "none"); } },
        { "mainKeyCode", "shift + spacebar", [] (auto& c) { return c.getMainKeyCode() == juce::KeyPress::spaceKey; } },
        { "tag", 77, [] (auto& c) { return c.getTag() == 77; } },
        { "tag", (juce::int64) 0x100000005LL, [] (auto& c) { return c.getTag() == 5; } },    // as a 32-bit int
        { "tag", (juce::int64) 0xFFFFFFFFLL, [] (auto& c) { return c.getTag() == -1; } },    // sign-extended
        { "longPressTimeMs", 900, [] (auto& c) { return c.getLongPressTimeMs() == 900; } },
        { "longPressEnabled", true, [] (auto& c) { return c.isLongPressEnabled(); } },
        { "textHorizontalScale", 0.5, [] (auto& c) { return c.getTextHorizontalScale() == 1.0f; } }, // a plain value
        { "isMouseOver", true, [] (auto& c) { return ! c.isMouseOver(); } },
        { "mouseCursor", "iBeam", [] (auto& c) { return c.getMouseCursor() == juce::MouseCursor::IBeamCursor; } },
        { "focusTraversal", "explicit(a, b)", [] (auto& c) {
              // One text is spread over four entries: the text as written, the number 4 for the
              // explicit form, a as the previous target and b as the next one.
              return propertyIs (c, Keys::focusTraversalValue, "explicit(a, b)") && propertyIs (c, Keys::focusTraversal, 4)
                     && propertyIs (c, Keys::focusTraversalPrevious, "a") && propertyIs (c, Keys::focusTraversalNext, "b"); } },
        { "focusTraversal", "sideways", [] (auto& c) { // only the text is kept
              // An unknown word gives no number, and since this component had none before, the
              // entry stays missing.
              return propertyIs (c, Keys::focusTraversalValue, "sideways") && ! c.getProperties().contains (Keys::focusTraversal); } },
        { "bounds", "x:1px, y:2px, w:3px, h:4px", [] (auto& c) { return propertyIs (c, Keys::bounds, "x:1px, y:2px, w:3px, h:4px"); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.property) + " := " + c.value.toString());
        TooltipProbeNode component;
        component.setInterceptsMouseClicks (true, true); // so that each click flag shows it leaves the other alone
        // Made after the click flags are set, so that the model starts from both being true.
        const auto viewModel = makeViewModel (component);
        viewModel->set (c.property, c.value);
        EXPECT_TRUE (c.holds (component));
    }
}

// These writes do more than set one value, so they are followed step by step on one component.
// Each step starts from the state the previous one left.
TEST (DefaultViewModel, NameStyleAndCursorWrites)
{
    TooltipProbeNode component;
    const auto viewModel = makeViewModel (component);
    // Making the view model may already have recorded entries, so the list is emptied and holds
    // only what the rename causes.
    component.attachedTo.clear();

    // "name" renames the component and the view model and re-registers it with the parent.
    viewModel->set ("name", "saveButton");
    EXPECT_EQ (component.getName(), "saveButton");
    EXPECT_EQ (viewModel->getName(), "saveButton");
    // Exactly one entry, and a null one, because this component sits in no parent.
    EXPECT_EQ (component.attachedTo, juce::Array<juce::Component*> (nullptr));

    viewModel->set ("styleName", "primary");
    // The style is loaded again once for the write, in addition to the name being stored as a
    // property.
    EXPECT_EQ (component.styleReloads, 1);
    EXPECT_EQ (component.getProperties()[Keys::styleName].toString(), "primary");

    // Cursors: "unknown" is allowed and gives the normal cursor; a name outside the list is refused.
    component.setMouseCursor (juce::MouseCursor::WaitCursor);
    viewModel->set ("mouseCursor", "unknown");
    EXPECT_TRUE (component.getMouseCursor() == juce::MouseCursor::NormalCursor);
    // The wait cursor is set again so that a refused write can be told from one that falls back to
    // the normal cursor.
    component.setMouseCursor (juce::MouseCursor::WaitCursor);
    // "hand" is not among the allowed names, so set returns false and the component is not
    // touched.
    EXPECT_FALSE (viewModel->set ("mouseCursor", "hand"));
    EXPECT_TRUE (component.getMouseCursor() == juce::MouseCursor::WaitCursor);
    // The model keeps the last value it accepted. It holds neither the refused "hand" nor the wait
    // cursor, which was set behind its back.
    EXPECT_EQ (viewModel->get ("mouseCursor").toString(), "unknown");

    // Another container type is reported and not applied.
    malvor::test::LogCapture log;
    // Starting from a type other than the default "none" shows that the bad value does not reset
    // the component.
    component.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    viewModel->set ("focusContainerType", "everything");
    EXPECT_TRUE (component.isKeyboardFocusContainer());
    EXPECT_EQ (log.linesWith ("Unknown focus container type \"everything\"").size(), 1);
}

// There is no automatic link from the component back to its model; this covers the explicit way to
// bring the two together.
TEST (DefaultViewModel, RefreshAfterADirectChangeFollowsTheComponent)
{
    TooltipProbeNode component;
    const auto viewModel = makeViewModel (component);

    component.setOpaque (true); // not through the view model: it does not know yet
    EXPECT_FALSE ((bool) viewModel->get ("opaque"));
    // Calls the getter again and takes over what the component reports now.
    viewModel->refreshProperty ("opaque");
    EXPECT_TRUE ((bool) viewModel->get ("opaque"));

    // A plain value lives in the view model alone, so there is nothing on the component to read it
    // back from.
    viewModel->set ("isMouseOver", true);
    viewModel->refreshProperty ("isMouseOver"); // no getter: left alone
    EXPECT_TRUE ((bool) viewModel->get ("isMouseOver"));
}
} // namespace
