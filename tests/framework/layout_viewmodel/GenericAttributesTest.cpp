// The attributes every layout component understands, applied with and without a value,
// and the focus traversal texts they share with the view model.
#include "ProbeNode.h"
#include "support/LogCapture.h"
#include "velmo_layout/GenericNodeProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
using malvor::test::TooltipProbeNode;
using namespace velmo::layout;
namespace Keys = ComponentPropertyKeys;

// The setters under test are kept by attribute name in genericSetupPropertyMap. Each takes a
// component and a pointer to the value, where a null pointer stands for an attribute given without
// one. Setters report problems through the log, so the cases check both the resulting component
// state and the number of error lines. The focus traversal texts are first tried on
// applyFocusTraversal directly and then once through the map. Every table row works on a new
// component.
struct AttributeCase
{
    const char* attribute;
    std::optional<juce::var> value; // none: the attribute came without a value
    // Usually puts the component into the opposite state, so that a setter that does nothing would
    // fail the row. It may be empty.
    std::function<void (TooltipProbeNode&)> prepare;
    std::function<bool (TooltipProbeNode&)> holds;
};

// JUCE hands out both click flags in one call, so a row always checks the flag it writes together
// with the one that has to stay.
bool clicks (juce::Component& c, bool self, bool children)
{
    bool s = false, ch = false;
    c.getInterceptsMouseClicks (s, ch);
    return s == self && ch == children;
}

// Gives null for a key that was never stored, which lets a row demand that an entry is absent.
const juce::var* property (juce::Component& c, const juce::Identifier& key)
{
    return c.getProperties().getVarPointer (key);
}

// This compares values only, and juce::var counts true and 1 as equal. The showFocusOutline row
// therefore checks for a boolean itself.
bool propertyIs (juce::Component& c, const juce::Identifier& key, const juce::var& expected)
{
    const auto* value = property (c, key);
    return value != nullptr && *value == expected;
}

TEST (GenericAttributes, EachAttributeReachesItsComponentStateOrMember)
{
    const auto none = std::nullopt;
    // Values arrive as text, so "0" means false. Without a value each attribute has its own
    // fallback: enabled and visible become true, opaque and alwaysOnTop false, alpha 1, the tag -1
    // and the main key the return key, while hintText stores nothing. For bufferedToImage, "false"
    // leaves an existing cached image in place. Modifiers in a key text are dropped, so "ctrl +
    // F5" gives the code of F5.
    const std::vector<AttributeCase> cases {
        { "name", "okButton", {}, [] (auto& c) { return c.getName() == "okButton"; } },
        { "enabled", "false", {}, [] (auto& c) { return ! c.isEnabled(); } },
        { "enabled", none, [] (auto& c) { c.setEnabled (false); }, [] (auto& c) { return c.isEnabled(); } },
        { "visible", "0", [] (auto& c) { c.setVisible (true); }, [] (auto& c) { return ! c.isVisible(); } },
        { "visible", none, {}, [] (auto& c) { return c.isVisible(); } },
        { "opaque", "true", {}, [] (auto& c) { return c.isOpaque(); } },
        { "opaque", none, [] (auto& c) { c.setOpaque (true); }, [] (auto& c) { return ! c.isOpaque(); } },
        { "alpha", "0.25", {}, [] (auto& c) { return std::abs (c.getAlpha() - 0.25f) < 0.01f; } }, // kept in 8 bits
        { "alpha", none, [] (auto& c) { c.setAlpha (0.5f); }, [] (auto& c) { return c.getAlpha() == 1.0f; } },
        { "alwaysOnTop", "true", {}, [] (auto& c) { return c.isAlwaysOnTop(); } },
        { "alwaysOnTop", none, [] (auto& c) { c.setAlwaysOnTop (true); }, [] (auto& c) { return ! c.isAlwaysOnTop(); } },
        { "tooltip", "Saves the preset", {}, [] (auto& c) { return c.getTooltip() == "Saves the preset"; } },
        { "hintText", "Search", {}, [] (auto& c) { return propertyIs (c, Keys::hintText, "Search"); } },
        { "hintText", none, {}, [] (auto& c) { return property (c, Keys::hintText) == nullptr; } },
        // Each click flag leaves the other as it was.
        { "allowClicks", "false", [] (auto& c) { c.setInterceptsMouseClicks (true, true); }, [] (auto& c) { return clicks (c, false, true); } },
        { "allowClicks", "true", [] (auto& c) { c.setInterceptsMouseClicks (false, false); }, [] (auto& c) { return clicks (c, true, false); } },
        { "allowClicksOnChildren", "false", [] (auto& c) { c.setInterceptsMouseClicks (true, true); }, [] (auto& c) { return clicks (c, true, false); } },
        { "allowClicksOnChildren", none, [] (auto& c) { c.setInterceptsMouseClicks (false, false); }, [] (auto& c) { return clicks (c, false, false); } },
        { "wantsKeyboardFocus", "true", {}, [] (auto& c) { return c.getWantsKeyboardFocus(); } },
        { "bufferedToImage", "true", {}, [] (auto& c) { return c.getCachedComponentImage() != nullptr; } },
        { "bufferedToImage", "false", [] (auto& c) { c.setBufferedToImage (true); }, [] (auto& c) { return c.getCachedComponentImage() != nullptr; } },
        { "showFocusOutline", "false", {}, [] (auto& c) { auto* v = property (c, Keys::showFocusOutline); return v != nullptr && v->isBool() && ! (bool) *v; } },
        { "mouseClickGrabsKeyboardFocus", "false", {}, [] (auto& c) { return ! c.getMouseClickGrabsKeyboardFocus(); } },
        { "focusGroup", "login", {}, [] (auto& c) { return propertyIs (c, Keys::focusGroup, "login"); } },
        { "focusTraversal", none, [] (auto& c) { c.getProperties().set (Keys::focusTraversal, 3); }, [] (auto& c) { return propertyIs (c, Keys::focusTraversal, 0); } },
        { "focusOrder", "7", {}, [] (auto& c) { return c.getExplicitFocusOrder() == 7; } },
        { "focusContainerType", "keyboardFocusContainer", {}, [] (auto& c) { return c.isKeyboardFocusContainer(); } },
        { "focusContainerType", "focusContainer", {}, [] (auto& c) { return c.isFocusContainer() && ! c.isKeyboardFocusContainer(); } },
        { "shortcutGroup", "looperPanel,blockingLooper", {}, [] (auto& c) { return propertyIs (c, Keys::shortcutGroup, "looperPanel,blockingLooper"); } },
        { "mainKeyCode", "none", {}, [] (auto& c) { return c.getMainKeyCode() == -1; } },
        { "mainKeyCode", "ctrl + F5", {}, [] (auto& c) { return c.getMainKeyCode() == juce::KeyPress::F5Key; } },
        { "mainKeyCode", "escape", {}, [] (auto& c) { return c.getMainKeyCode() == juce::KeyPress::escapeKey; } },
        { "mainKeyCode", none, {}, [] (auto& c) { return c.getMainKeyCode() == juce::KeyPress::returnKey; } },
        { "tag", "-3", {}, [] (auto& c) { return c.getTag() == -3; } },
        { "tag", none, {}, [] (auto& c) { return c.getTag() == -1; } },
        { "longPressTimeMs", "750", {}, [] (auto& c) { return c.getLongPressTimeMs() == 750; } },
        { "longPressEnabled", "true", {}, [] (auto& c) { return c.isLongPressEnabled(); } },
        { "textHorizontalScale", "0.8", {}, [] (auto& c) { return c.getTextHorizontalScale() == 0.8f; } },
    };

    const auto& map = genericSetupPropertyMap();
    // One capture spans the whole table, because none of the rows may log an error, including
    // those without a value.
    malvor::test::LogCapture log;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.attribute) + (c.value ? "=\"" + c.value->toString() + "\"" : juce::String (" without a value")));
        TooltipProbeNode component;
        if (c.prepare)
            c.prepare (component);
        // Checked first because at() throws for an unknown key, which would hide the row's name
        // behind an exception.
        ASSERT_EQ (map.count (c.attribute), 1u);
        // The setter receives the address of the value inside the optional, or null when the row
        // has none.
        map.at (c.attribute) (component, c.value ? &*c.value : nullptr);
        EXPECT_TRUE (c.holds (component));
    }
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty());
}

// Guards the extent of the map, so that an attribute cannot be added or lost unnoticed.
TEST (GenericAttributes, TheMapHoldsTheTwentyFourGenericAttributesOnly)
{
    const auto& map = genericSetupPropertyMap();
    // The table above covers the same 24 names. A new attribute needs a higher count here and a
    // row there.
    EXPECT_EQ (map.size(), 24u);
    // The view model has properties with these three names, but the attribute map must not take
    // them over.
    for (auto* readElsewhere : { "bounds", "styleName", "mouseCursor" })
        EXPECT_EQ (map.count (readElsewhere), 0u) << readElsewhere;
}

// The component starts with a distinct state each time, so that "changes nothing" can be told from
// a reset to the default.
TEST (GenericAttributes, BadValuesAreReportedAndChangeNothing)
{
    const auto& map = genericSetupPropertyMap();
    malvor::test::LogCapture log;

    TooltipProbeNode named;
    named.setName ("kept");
    // A name has no fallback, so a missing value is an error here, unlike for attributes such as
    // enabled or tag.
    map.at ("name") (named, nullptr);
    EXPECT_EQ (named.getName(), "kept");
    EXPECT_EQ (log.count ("SetupPropertyMap{Format::Name} missing component property."), 1);

    TooltipProbeNode container;
    // focusContainer is neither the default nor the stronger keyboard type, so a change in either
    // direction would show.
    container.setFocusContainerType (juce::Component::FocusContainerType::focusContainer);
    const juce::var unknown ("everything");
    map.at ("focusContainerType") (container, &unknown);
    EXPECT_TRUE (container.isFocusContainer() && ! container.isKeyboardFocusContainer());
    EXPECT_EQ (log.linesWith ("Unknown focus container type \"everything\"").size(), 1);

    // Members of node components only: a plain component takes them without effect or error.
    juce::Component plain;
    // The value itself is of no importance, since a plain juce::Component has none of the members
    // these attributes set.
    const juce::var tag (5);
    for (auto* memberAttribute : { "mainKeyCode", "tag", "longPressTimeMs", "longPressEnabled", "textHorizontalScale" })
        map.at (memberAttribute) (plain, &tag);
    // The count covers the whole test: one error for the missing name and one for the unknown
    // container type. The five attributes on the plain component add none.
    EXPECT_EQ (log.linesWith ("[ERROR]").size(), 2);
}

//==============================================================================
struct TraversalCase
{
    const char* text;
    // The number stored for the text: 0 to 4 for a recognised or malformed text, or the preset 5
    // where nothing may be written.
    int number;
    std::optional<juce::String> previous; // none: not stored
    // When this is empty the next target is not checked at all, unlike the previous one, whose
    // absence is tested.
    std::optional<juce::String> next;
    // Malformed and unknown texts each give exactly one error line.
    int errorLines;
};

// Each text is applied on top of earlier values, which shows what a text overwrites and what it
// leaves alone.
TEST (FocusTraversalTexts, NamesAndTheExplicitFormGiveTheNumberAndTargets)
{
    // For "explicit(a(b),c)" the part between the first and the last bracket is a(b),c, and the
    // comma splits it into a(b) and c. A name left out before or after the comma is stored as
    // empty text, which differs from not being stored. A malformed explicit form falls back to 0,
    // while an unknown word leaves the number as it was.
    const std::vector<TraversalCase> cases {
        { "", 0, {}, {}, 0 },
        { "sibling", 1, {}, {}, 0 },
        { "parent", 2, {}, {}, 0 },
        { "parentNext", 3, {}, {}, 0 },
        { "explicit(a, b)", 4, "a", "b", 0 },
        { "explicit( a ,b )", 4, "a", "b", 0 },
        { "explicit(,loginButton)", 4, "", "loginButton", 0 },
        { "explicit(passwordTextEditor,)", 4, "passwordTextEditor", "", 0 },
        { "explicit(a)", 4, "a", "earlierNext", 0 }, // one name: previous only, next stays
        { "moveexplicit(a,b)", 4, "a", "b", 0 },     // the word is looked for anywhere
        { "explicit(a(b),c)", 4, "a(b)", "c", 0 },   // up to the last ")"
        { "explicit()", 0, {}, "earlierNext", 1 },
        { "explicit", 0, {}, "earlierNext", 1 },
        { "explicit(a,b,c)", 0, {}, "earlierNext", 1 },
        { "Sibling", 5, {}, "earlierNext", 1 }, // unknown word: the earlier number stays
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("\"") + c.text + "\"");
        juce::Component component;
        auto& properties = component.getProperties();
        // No text gives 5, so finding it afterwards proves that the number was not written.
        properties.set (Keys::focusTraversal, 5);
        // Only the next target is preset. The previous one starts out missing, so its mere
        // presence shows that the text stored it.
        properties.set (Keys::focusTraversalNext, "earlierNext");

        // Made anew for each text, so the error count belongs to this row alone.
        malvor::test::LogCapture log;
        applyFocusTraversal (component, c.text);

        EXPECT_EQ ((int) properties[Keys::focusTraversal], c.number);
        EXPECT_EQ (properties.contains (Keys::focusTraversalPrevious), c.previous.has_value());
        if (c.previous)
        {
            EXPECT_EQ (properties[Keys::focusTraversalPrevious].toString(), *c.previous);
        }
        if (c.next)
        {
            EXPECT_EQ (properties[Keys::focusTraversalNext].toString(), *c.next);
        }
        EXPECT_EQ (log.linesWith ("[ERROR]").size(), c.errorLines);
    }
}

// Confirms that the attribute setter leads to the same parsing as the direct calls above, with one
// text that has an empty side.
TEST (FocusTraversalTexts, TheAttributeStoresWhatTheTextGives)
{
    TooltipProbeNode component;
    // The setter takes a pointer, so the value needs a variable of its own that lives through the
    // call.
    const juce::var text ("explicit(,loginButton)");
    genericSetupPropertyMap().at ("focusTraversal") (component, &text);

    const auto& properties = component.getProperties();
    EXPECT_EQ ((int) properties[Keys::focusTraversal], 4);
    EXPECT_EQ (properties[Keys::focusTraversalPrevious].toString(), "");
    EXPECT_EQ (properties[Keys::focusTraversalNext].toString(), "loginButton");
    EXPECT_FALSE (properties.contains (Keys::focusTraversalValue)); // the view model's record only
}
} // namespace
