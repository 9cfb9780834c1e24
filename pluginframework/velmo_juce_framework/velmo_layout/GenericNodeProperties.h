#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "velmo_vlang/core/IdentifierHash.h"

#include <functional>
#include <optional>
#include <unordered_map>

namespace velmo::layout
{
//==============================================================================
// The attributes every layout component understands, whatever its type.

/** Applies one attribute to a component; the value pointer is null when the attribute
    came without a value. */
using GenericPropertySetter = std::function<void (juce::Component&, const juce::var*)>;
using GenericSetupPropertyMap = std::unordered_map<juce::Identifier, GenericPropertySetter, velmo::vlang::IdentifierHash>;

/** The process-wide map of generic attribute setters ("name", "enabled", "visible" ... 24
    entries), built on first use and never changed; Factory::getSetupPropertyMap hands it out.
    Entries that write node-component members ("mainKeyCode", "tag", "longPressTimeMs",
    "longPressEnabled", "textHorizontalScale") leave other components alone. */
const GenericSetupPropertyMap& genericSetupPropertyMap();

/** Keys of the component's own property set that the generic attributes, the view model and
    the focus code share. */
namespace ComponentPropertyKeys
{
    inline const juce::Identifier bounds { "bounds" };
    inline const juce::Identifier styleName { "styleName" };
    inline const juce::Identifier hintText { "hintText" };
    inline const juce::Identifier showFocusOutline { "showFocusOutline" };
    inline const juce::Identifier wantsKeyboardFocus { "wantsKeyboardFocus" };
    inline const juce::Identifier focusGroup { "focusGroup" };
    inline const juce::Identifier focusTraversal { "focusTraversal" };
    inline const juce::Identifier focusTraversalValue { "focusTraversalValue" };
    inline const juce::Identifier focusTraversalNext { "focusTraversal::Explicit::next" };
    inline const juce::Identifier focusTraversalPrevious { "focusTraversal::Explicit::previous" };
    inline const juce::Identifier shortcutGroup { "shortcutGroup" };
    inline const juce::Identifier mainKeyCode { "mainKeyCode" };
} // namespace ComponentPropertyKeys

/** The numbers stored under "focusTraversal" and read by the focus traverser. */
enum class FocusTraversal
{
    none = 0,
    sibling = 1,
    parent = 2,
    parentNext = 3,
    explicitTargets = 4
};

/** Reads a focus traversal text into the component's properties: the number under
    "focusTraversal" and, for the explicit form "explicit(previous, next)", the two target
    names. Empty text stores 0. A text holding "explicit" anywhere is the explicit form; one
    argument names the previous target only, two name previous then next (either may be
    empty); any other count logs an ERROR line and stores 0. A word that is none of
    "sibling", "parent", "parentNext", "explicit" logs an ERROR line and changes nothing.
    Both the generic "focusTraversal" attribute and the view model's property use it. */
void applyFocusTraversal (juce::Component& component, const juce::String& text);

/** "none", "focusContainer" or "keyboardFocusContainer"; empty for any other text. */
std::optional<juce::Component::FocusContainerType> focusContainerTypeFromString (const juce::String& text);

/** The key code a "mainKeyCode" text stands for: -1 for "none", else the code of the key
    juce::KeyPress::createFromDescription reads from the text, without its modifiers. */
int mainKeyCodeFromString (const juce::String& text);

//==============================================================================
// The words of layout files and skins documents and the JUCE values they stand for. Every
// lookup compares exactly (case-sensitive) and answers its default for a text that is not
// a key.

/** One table of words and the values they stand for. */
using ValueMap = std::unordered_map<juce::String, int>;

/** juce::FlexBox::JustifyContent; default 0 ("flexStart"). */
int justifyContentFromString (const juce::String& text);
/** juce::FlexBox::AlignItems; default 3 ("center"). */
int alignItemsFromString (const juce::String& text);
/** juce::FlexBox::AlignContent; default 0 ("stretch"). */
int alignContentFromString (const juce::String& text);
/** juce::FlexBox::Direction; default 0 ("row"). */
int flexDirectionFromString (const juce::String& text);
/** juce::FlexBox::Wrap; default 0 ("noWrap"). */
int flexWrapFromString (const juce::String& text);
/** juce::Justification flags; default 33 (centredLeft). */
int justificationFromString (const juce::String& text);

/** juce::RectanglePlacement flags of a text of words joined by "|" (blanks around each word
    ignored): the words' flags ORed together. Each unknown word logs "Placement map not
    found." at ERROR; when nothing is found the result is 804 (doNotResize, centred). */
int placementFromString (const juce::String& text);

/** juce::AttributedString::WordWrap; default 0 ("none"). */
int wordWrapFromString (const juce::String& text);

/** 0 "never", 1 "whenFocused", 2 "always"; default 0. */
int underlineFromString (const juce::String& text);
/** The name of an underline value; for a value without a name "Underline map not found."
    at ERROR and the first name, "never". */
juce::String underlineToString (int value);

/** juce::MouseCursor::StandardCursorType of a cursor name; default 2 ("normal"). */
int mouseCursorFromString (const juce::String& text);
/** The name of a standard cursor type; for a type without a name "Cursor map not found."
    at ERROR and the first name, "parent". */
juce::String mouseCursorToString (int value);
/** The twenty cursor names with their standard cursor types 0 to 19. */
const ValueMap& getMouseCursorMap();

//==============================================================================
/** Draws a drawable into an area: fitted by the placement from its unrotated bounds (a
    composite's bounding box, any other drawable's own bounds), turned by the rotation in
    radians about the centre of those bounds when the rotation is not 0, at the opacity.
    The drawable's transform is restored afterwards. A null drawable logs an ERROR line and
    draws nothing. */
void drawDrawableWithin (juce::Graphics& g, juce::Drawable* drawable, juce::Rectangle<float> area,
                         juce::RectanglePlacement placement, float opacity, float rotation);
} // namespace velmo::layout
