/*
 * Turns the words and values of a layout description into component settings and JUCE constants.
 * Ordered tables map words to numbers and back; the public look-ups wrap them and add a default
 * for unknown words. A map of setters, built once, applies properties by name: a setter receives
 * the component and a pointer to the value, which is null when the property is missing, and some
 * setters then restore a default while others do nothing. Focus traversal is kept in the
 * component's property set under shared keys. The last function fits a drawable into an area and
 * paints it.
 */
#include "velmo_layout/GenericNodeProperties.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/NodeComponent.h"

#include <array>

namespace velmo::layout
{
namespace
{
    namespace Keys = ComponentPropertyKeys;

    /** A table whose words are also walked in their written order (the reverse look-ups
        answer the first name of that order). */
    struct OrderedValueMap
    {
        // names and values grow together, so one index addresses the same entry in both; nameOf()
        // depends on that.
        OrderedValueMap (std::initializer_list<std::pair<const char*, int>> entries)
        {
            for (const auto& [word, value] : entries)
            {
                names.add (word);
                values.add (value);
                map.emplace (juce::String (word), value);
            }
        }

        // Words must match exactly, including case. The caller chooses the default, often -1 to
        // tell an unknown word from a real value.
        int lookUp (const juce::String& text, int defaultValue) const
        {
            const auto found = map.find (text);
            return found != map.end() ? found->second : defaultValue;
        }

        std::optional<juce::String> nameOf (int value) const
        {
            // indexOf() finds the first entry with the value, so where words share a number the
            // one written first is the answer: in the placement table "centred" wins over
            // "contain".
            const auto index = values.indexOf (value);
            return index >= 0 ? std::optional<juce::String> (names[index]) : std::nullopt;
        }

        ValueMap map;
        juce::StringArray names;
        juce::Array<int> values;
    };

    // Like the tables below, it is built on the first call, so it can be used during static
    // initialisation elsewhere. The numbers are stored under the same key as FocusTraversal values
    // and must agree with that enum.
    const OrderedValueMap& focusTraversalMap()
    {
        static const OrderedValueMap map { { "sibling", 1 }, { "parent", 2 }, { "parentNext", 3 }, { "explicit", 4 } };
        return map;
    }

    const OrderedValueMap& focusContainerMap()
    {
        static const OrderedValueMap map { { "none", (int) juce::Component::FocusContainerType::none },
                                           { "focusContainer", (int) juce::Component::FocusContainerType::focusContainer },
                                           { "keyboardFocusContainer", (int) juce::Component::FocusContainerType::keyboardFocusContainer } };
        return map;
    }

    // These numbers are cast to juce::FlexBox::JustifyContent, so they must follow the order of
    // its enumerators.
    const OrderedValueMap& justifyContentMap()
    {
        static const OrderedValueMap map { { "flexStart", 0 }, { "flexEnd", 1 }, { "center", 2 }, { "spaceBetween", 3 }, { "spaceAround", 4 } };
        return map;
    }

    // The same word has another number here than in the table above: "flexStart" is 1, not 0,
    // because each FlexBox enum has its own order. The tables cannot be merged.
    const OrderedValueMap& alignItemsMap()
    {
        static const OrderedValueMap map { { "stretch", 0 }, { "flexStart", 1 }, { "flexEnd", 2 }, { "center", 3 } };
        return map;
    }

    const OrderedValueMap& alignContentMap()
    {
        static const OrderedValueMap map { { "stretch", 0 }, { "flexStart", 1 }, { "flexEnd", 2 },
                                           { "center", 3 }, { "spaceBetween", 4 }, { "spaceAround", 5 } };
        return map;
    }

    const OrderedValueMap& flexDirectionMap()
    {
        static const OrderedValueMap map { { "row", 0 }, { "rowReverse", 1 }, { "column", 2 }, { "columnReverse", 3 } };
        return map;
    }

    const OrderedValueMap& flexWrapMap()
    {
        static const OrderedValueMap map { { "noWrap", 0 }, { "wrap", 1 }, { "wrapReverse", 2 } };
        return map;
    }

    // Words for a single side include centring on the other axis, so "top" means top and
    // horizontally centred.
    const OrderedValueMap& justificationMap()
    {
        using J = juce::Justification;
        static const OrderedValueMap map { { "centred", J::centred }, { "top", J::centredTop }, { "bottom", J::centredBottom },
                                           { "left", J::centredLeft }, { "right", J::centredRight }, { "topLeft", J::topLeft },
                                           { "topRight", J::topRight }, { "bottomLeft", J::bottomLeft },
                                           { "bottomRight", J::bottomRight }, { "horizontallyJustified", J::horizontallyJustified } };
        return map;
    }

    // Values are bit flags, so several words can be joined with "|" in the text. Position words
    // set both axes; "onlyReduce" or "fill" set no position and can be combined with one, as in
    // "topLeft|onlyReduce".
    const OrderedValueMap& placementMap()
    {
        using P = juce::RectanglePlacement;
        static const OrderedValueMap map { { "centred", P::centred },
                                           { "top", P::xMid | P::yTop },
                                           { "bottom", P::xMid | P::yBottom },
                                           { "left", P::xLeft | P::yMid },
                                           { "right", P::xRight | P::yMid },
                                           { "topLeft", P::xLeft | P::yTop },
                                           { "topRight", P::xRight | P::yTop },
                                           { "bottomLeft", P::xLeft | P::yBottom },
                                           { "bottomRight", P::xRight | P::yBottom },
                                           { "stretch", P::stretchToFit },
                                           { "fill", P::fillDestination },
                                           { "doNotResize", P::doNotResize },
                                           { "onlyReduce", P::onlyReduceInSize },
                                           { "onlyIncrease", P::onlyIncreaseInSize },
                                           { "contain", P::centred },
                                           { "cover", P::fillDestination | P::centred },
                                           { "none", P::doNotResize | P::centred },
                                           { "scale-down", P::onlyReduceInSize | P::centred } };
        return map;
    }

    const OrderedValueMap& wordWrapMap()
    {
        static const OrderedValueMap map { { "none", 0 }, { "byWord", 1 }, { "byChar", 2 } };
        return map;
    }

    const OrderedValueMap& underlineMap()
    {
        static const OrderedValueMap map { { "never", 0 }, { "whenFocused", 1 }, { "always", 2 } };
        return map;
    }

    // The numbers are those of juce::MouseCursor::StandardCursorType, from ParentCursor at 0 on.
    const OrderedValueMap& cursorMap()
    {
        static const OrderedValueMap map { { "parent", 0 },
                                           { "none", 1 },
                                           { "normal", 2 },
                                           { "wait", 3 },
                                           { "iBeam", 4 },
                                           { "crosshair", 5 },
                                           { "copying", 6 },
                                           { "pointingHand", 7 },
                                           { "draggingHand", 8 },
                                           { "leftRightResize", 9 },
                                           { "upDownResize", 10 },
                                           { "upDownLeftRightResize", 11 },
                                           { "topEdgeResize", 12 },
                                           { "bottomEdgeResize", 13 },
                                           { "leftEdgeResize", 14 },
                                           { "rightEdgeResize", 15 },
                                           { "topLeftCornerResize", 16 },
                                           { "topRightCornerResize", 17 },
                                           { "bottomLeftCornerResize", 18 },
                                           { "bottomRightCornerResize", 19 } };
        return map;
    }

    /** The text split at every separator, empty parts kept; no parts for an empty text. */
    juce::StringArray splitKeepingEmptyParts (const juce::String& text, juce::juce_wchar separator)
    {
        juce::StringArray parts;
        // Without this exit the loop would return one empty part for an empty text, and callers
        // could not tell it from a given but empty name.
        if (text.isEmpty())
            return parts;

        auto rest = text;
        for (;;)
        {
            const auto cut = rest.indexOfChar (separator);
            if (cut < 0)
            {
                parts.add (rest);
                return parts;
            }
            parts.add (rest.substring (0, cut));
            // A separator at the end leaves an empty rest, which the next pass adds as a part:
            // "a," gives "a" and "".
            rest = rest.substring (cut + 1);
        }
    }

    NodeComponent* asNode (juce::Component& component)
    {
        return dynamic_cast<NodeComponent*> (&component);
    }

    /** A setter that does nothing without a value. */
    GenericPropertySetter withValue (std::function<void (juce::Component&, const juce::var&)> apply)
    {
        // The closure owns the function, so the setter can outlive the call that made it. Null
        // stands for a property that is not given.
        return [apply = std::move (apply)] (juce::Component& component, const juce::var* value)
        {
            if (value != nullptr)
                apply (component, *value);
        };
    }

    /** A setter of a node-component member; other components and missing values are left alone. */
    GenericPropertySetter nodeMember (std::function<void (NodeComponent&, const juce::var&)> apply)
    {
        return [apply = std::move (apply)] (juce::Component& component, const juce::var* value)
        {
            if (value == nullptr)
                return;
            // The cast gives null for a component that is not a NodeComponent, and the value is
            // then dropped silently.
            if (auto* node = asNode (component))
                apply (*node, *value);
        };
    }

    // Stores the value under one fixed type, whatever type it arrived in, so readers can rely on
    // it: a number 1 becomes true as a bool and "1" as text.
    GenericPropertySetter storedAs (const juce::Identifier& key, bool asBool)
    {
        return withValue ([key, asBool] (juce::Component& component, const juce::var& value)
        {
            component.getProperties().set (key, asBool ? juce::var ((bool) value) : juce::var (value.toString()));
        });
    }

    GenericSetupPropertyMap makeGenericSetupPropertyMap()
    {
        GenericSetupPropertyMap map;

        map["name"] = [] (juce::Component& component, const juce::var* value)
        {
            // A name has no useful default, so its absence is logged and the present name stays.
            if (value == nullptr)
            {
                VELMO_LOG_ERROR ("SetupPropertyMap{Format::Name} missing component property.");
                return;
            }
            component.setName (value->toString());
        };
        // Here a missing value is not ignored but sets the default: enabled and visible become
        // true, opaque and alwaysOnTop false, alpha 1. Applying a description without these
        // properties therefore resets them.
        map["enabled"] = [] (juce::Component& component, const juce::var* value) { component.setEnabled (value == nullptr || (bool) *value); };
        map["visible"] = [] (juce::Component& component, const juce::var* value) { component.setVisible (value == nullptr || (bool) *value); };
        map["opaque"] = [] (juce::Component& component, const juce::var* value) { component.setOpaque (value != nullptr && (bool) *value); };
        map["alpha"] = [] (juce::Component& component, const juce::var* value)
        { component.setAlpha (value != nullptr ? (float) (double) *value : 1.0f); };
        map["alwaysOnTop"] = [] (juce::Component& component, const juce::var* value)
        { component.setAlwaysOnTop (value != nullptr && (bool) *value); };
        map["tooltip"] = withValue ([] (juce::Component& component, const juce::var& value)
        {
            // Components that cannot hold a tooltip are passed over without a message.
            if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (&component))
                client->setTooltip (value.toString());
        });
        map["hintText"] = storedAs (Keys::hintText, false);
        map["allowClicks"] = withValue ([] (juce::Component& component, const juce::var& value)
        {
            // JUCE sets both click flags in one call, so the present pair is read first and the
            // other flag written back. That lets this property and the next be applied in either
            // order.
            bool self = false, children = false;
            component.getInterceptsMouseClicks (self, children);
            component.setInterceptsMouseClicks ((bool) value, children);
        });
        map["allowClicksOnChildren"] = withValue ([] (juce::Component& component, const juce::var& value)
        {
            bool self = false, children = false;
            component.getInterceptsMouseClicks (self, children);
            component.setInterceptsMouseClicks (self, (bool) value);
        });
        map["wantsKeyboardFocus"] = withValue ([] (juce::Component& component, const juce::var& value)
        { component.setWantsKeyboardFocus ((bool) value); });
        map["bufferedToImage"] = withValue ([] (juce::Component& component, const juce::var& value)
        {
            // False leaves an existing buffering in place.
            if (! (bool) value)
                return;
            // setBufferedToImage() keeps a cached image that already exists; removing it first
            // makes the component start with a new standard buffer.
            component.setCachedComponentImage (nullptr);
            component.setBufferedToImage (true);
        });
        map["showFocusOutline"] = storedAs (Keys::showFocusOutline, true);
        map["mouseClickGrabsKeyboardFocus"] = withValue ([] (juce::Component& component, const juce::var& value)
        { component.setMouseClickGrabsKeyboardFocus ((bool) value); });
        map["focusGroup"] = storedAs (Keys::focusGroup, false);
        map["focusTraversal"] = [] (juce::Component& component, const juce::var* value)
        {
            // A missing value resets the mode to none, while an unknown word leaves it as it was.
            if (value == nullptr)
                component.getProperties().set (Keys::focusTraversal, (int) FocusTraversal::none);
            else
                applyFocusTraversal (component, value->toString());
        };
        map["focusOrder"] = withValue ([] (juce::Component& component, const juce::var& value)
        { component.setExplicitFocusOrder ((int) value); });
        map["focusContainerType"] = withValue ([] (juce::Component& component, const juce::var& value)
        {
            // An unknown word gives no type, and the container type is left untouched rather than
            // set to none.
            if (const auto type = focusContainerTypeFromString (value.toString()))
                component.setFocusContainerType (*type);
            else
                VELMO_LOG_ERROR ("Unknown focus container type \"" << value.toString() << "\" of component " << component.getName()
                                                                   << "; it stays as it was.");
        });
        map["shortcutGroup"] = storedAs (Keys::shortcutGroup, false);
        map["mainKeyCode"] = nodeMember ([] (NodeComponent& node, const juce::var& value)
        { node.setMainKeyCode (mainKeyCodeFromString (value.toString())); });
        map["tag"] = nodeMember ([] (NodeComponent& node, const juce::var& value) { node.setTag ((std::int64_t) (int) value); });
        map["longPressTimeMs"] = nodeMember ([] (NodeComponent& node, const juce::var& value) { node.setLongPressTimeMs ((int) value); });
        map["longPressEnabled"] = nodeMember ([] (NodeComponent& node, const juce::var& value) { node.setLongPressEnabled ((bool) value); });
        map["textHorizontalScale"] = nodeMember ([] (NodeComponent& node, const juce::var& value)
        { node.setTextHorizontalScale ((float) (double) value); });

        return map;
    }
} // namespace

const GenericSetupPropertyMap& genericSetupPropertyMap()
{
    // Built on the first call and shared afterwards; the setters keep no state of their own, so
    // one map serves all components.
    static const GenericSetupPropertyMap map = makeGenericSetupPropertyMap();
    return map;
}

//==============================================================================
void applyFocusTraversal (juce::Component& component, const juce::String& text)
{
    auto& properties = component.getProperties();

    if (text.isEmpty())
    {
        properties.set (Keys::focusTraversal, (int) FocusTraversal::none);
        return;
    }

    // Tested before the table, and with contains(), because the target names follow in brackets
    // and the whole text would match no table word.
    if (text.contains ("explicit"))
    {
        properties.set (Keys::focusTraversal, (int) FocusTraversal::explicitTargets);

        // After the first "(", up to the last ")" when there is one.
        auto arguments = text.fromFirstOccurrenceOf ("(", false, false);
        // "explicit(a, b)" is cut to "a, b". A missing closing bracket is tolerated, but without
        // an opening one nothing is left and the error branch below is reached.
        if (arguments.containsChar (')'))
            arguments = arguments.upToLastOccurrenceOf (")", false, false);

        // Empty parts are kept so that position decides the role: "explicit(, b)" gives an empty
        // previous name and "b" as the next.
        const auto parts = splitKeepingEmptyParts (arguments, ',');
        if (parts.size() == 1)
        {
            // A single name is the previous target; the next target is not written here.
            properties.set (Keys::focusTraversalPrevious, parts[0].trim());
        }
        else if (parts.size() == 2)
        {
            properties.set (Keys::focusTraversalPrevious, parts[0].trim());
            properties.set (Keys::focusTraversalNext, parts[1].trim());
        }
        else
        {
            VELMO_LOG_ERROR ("Invalid explicit focus traversal \"" << text << "\" of component " << component.getName()
                                                                   << ": give one or two component names, previous first.");
            // Takes back the explicit mode set above, since no names were stored to go with it.
            // This covers "explicit()" as well as three or more names.
            properties.set (Keys::focusTraversal, (int) FocusTraversal::none);
        }
        return;
    }

    // The table's numbers start at 1, so -1 can only mean an unknown word.
    const auto value = focusTraversalMap().lookUp (text, -1);
    if (value < 0)
    {
        VELMO_LOG_ERROR ("Unknown focus traversal \"" << text << "\" of component " << component.getName()
                                                      << "; it stays as it was.");
        return;
    }
    properties.set (Keys::focusTraversal, value);
}

std::optional<juce::Component::FocusContainerType> focusContainerTypeFromString (const juce::String& text)
{
    // The enum's values are not negative, which leaves -1 free as the mark for an unknown word.
    const auto value = focusContainerMap().lookUp (text, -1);
    if (value < 0)
        return std::nullopt;
    return static_cast<juce::Component::FocusContainerType> (value);
}

int mainKeyCodeFromString (const juce::String& text)
{
    // -1 stands for no main key. Any other text is parsed as a JUCE key description, of which only
    // the key code is kept: modifiers in "ctrl + S" are dropped.
    if (text == "none")
        return -1;
    return juce::KeyPress::createFromDescription (text).getKeyCode();
}

//==============================================================================
int justifyContentFromString (const juce::String& text) { return justifyContentMap().lookUp (text, 0); }
// Unknown or empty text gives center (3) here, whereas the neighbouring flex look-ups fall back to
// 0, the first word of their tables.
int alignItemsFromString (const juce::String& text) { return alignItemsMap().lookUp (text, 3); }
int alignContentFromString (const juce::String& text) { return alignContentMap().lookUp (text, 0); }
int flexDirectionFromString (const juce::String& text) { return flexDirectionMap().lookUp (text, 0); }
int flexWrapFromString (const juce::String& text) { return flexWrapMap().lookUp (text, 0); }
// Falls back to centredLeft although "centred" is the first word of its table.
int justificationFromString (const juce::String& text) { return justificationMap().lookUp (text, juce::Justification::centredLeft); }
int wordWrapFromString (const juce::String& text) { return wordWrapMap().lookUp (text, 0); }
int underlineFromString (const juce::String& text) { return underlineMap().lookUp (text, 0); }
// An unknown word gives the normal cursor (2), not "parent" (0), so a misspelt name does not
// inherit the parent's cursor.
int mouseCursorFromString (const juce::String& text) { return cursorMap().lookUp (text, juce::MouseCursor::NormalCursor); }
const ValueMap& getMouseCursorMap() { return cursorMap().map; }

int placementFromString (const juce::String& text)
{
    // Collects the flags of all known words: "left|onlyReduce" becomes xLeft, yMid and
    // onlyReduceInSize. An unknown word is logged and skipped without spoiling the others, and so
    // is an empty part as in "left||fill".
    int flags = 0;
    for (const auto& word : splitKeepingEmptyParts (text, '|'))
    {
        const auto value = placementMap().lookUp (word.trim(), -1);
        if (value < 0)
            VELMO_LOG_ERROR ("Placement map not found.");
        else
            flags |= value;
    }
    // Reached with 0 for an empty text or when no word was known: the content then keeps its size
    // and is centred.
    return flags != 0 ? flags : (juce::RectanglePlacement::doNotResize | juce::RectanglePlacement::centred);
}

juce::String underlineToString (int value)
{
    // 1 gives "whenFocused". A number outside the table is logged and answered with the first
    // word, "never", so callers get a usable word in any case.
    if (auto name = underlineMap().nameOf (value))
        return *name;
    VELMO_LOG_ERROR ("Underline map not found.");
    return underlineMap().names[0];
}

juce::String mouseCursorToString (int value)
{
    // Works as underlineToString() does, with "parent" as the answer for a number outside 0 to 19.
    if (auto name = cursorMap().nameOf (value))
        return *name;
    VELMO_LOG_ERROR ("Cursor map not found.");
    return cursorMap().names[0];
}

//==============================================================================
void drawDrawableWithin (juce::Graphics& g, juce::Drawable* drawable, juce::Rectangle<float> area,
                         juce::RectanglePlacement placement, float opacity, float rotation)
{
    if (drawable == nullptr)
    {
        VELMO_LOG_ERROR ("Cannot draw a null drawable.");
        return;
    }

    // A composite (what an SVG document loads as) is fitted by its bounding box, which its
    // document declares; any other drawable (a picture, a path) by the area it covers.
    const auto source = [drawable]
    {
        if (auto* composite = dynamic_cast<juce::DrawableComposite*> (drawable))
            return composite->getBoundingBox().getBoundingBox();
        return drawable->getDrawableBounds();
    }();

    // The drawable belongs to the caller and may be drawn again elsewhere, so its own transform is
    // saved here and put back after drawing. Otherwise the fit of one call would add to that of
    // the next.
    const auto remembered = drawable->getTransform();
    auto transform = remembered;
    // The angle is in radians. Turning comes before fitting and about the centre of the source,
    // while the fit below uses the unturned bounds: a 40 x 20 picture turned by a quarter in a 40
    // x 20 area covers 20 x 40 and sticks out above and below.
    if (rotation != 0.0f)
        transform = transform.followedBy (juce::AffineTransform::rotation (rotation, source.getCentreX(), source.getCentreY()));
    // Fits into a rectangle at the origin, as drawAt() adds the area's position afterwards. A 10 x
    // 10 source centred in an area of 100 x 40 at (50, 20) is scaled by 4, moved 30 to the right
    // and ends up at (80, 20).
    transform = transform.followedBy (placement.getTransformToFit (source, { area.getWidth(), area.getHeight() }));

    drawable->setTransform (transform);
    drawable->drawAt (g, area.getX(), area.getY(), opacity);
    drawable->setTransform (remembered);
}
} // namespace velmo::layout
