/*
 * Builds the property descriptions that view models work from: for each property a name, a
 * definition with its default, and optionally a setter and a getter. The setters write to the
 * juce::Component, to its property set or to the NodeComponent, and the getters read the value
 * back from there. sharedData keeps one finished description for each class fill function;
 * makeData puts the common properties in first and then lets that function add its own. The
 * functions in a description receive the component and node as arguments and hold no instance, so
 * one description can serve many components. The solver's anchor properties are also defined here,
 * with a setter type that can be recognised later.
 */
#include "velmo_layout/DefaultViewModel.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/ShutdownHeld.h"
#include "velmo_layout/ComponentAnchors.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/properties/PropertyTypeBool.h"
#include "velmo_mvc/mvc/properties/PropertyTypeDouble.h"
#include "velmo_mvc/mvc/properties/PropertyTypeEnum.h"
#include "velmo_mvc/mvc/properties/PropertyTypeInt64.h"
#include "velmo_mvc/mvc/properties/PropertyTypeString.h"

#include <limits>
#include <mutex>
#include <unordered_map>

namespace velmo::mvc
{
namespace
{
    namespace Keys = velmo::layout::ComponentPropertyKeys;
    using velmo::layout::NodeComponent;
    using Setter = ViewModel::Setter;
    using Getter = ViewModel::Getter;

    // The full range of a 64-bit integer, so wholeNumber sets no narrower limit.
    constexpr auto int64Min = std::numeric_limits<juce::int64>::min();
    constexpr auto int64Max = std::numeric_limits<juce::int64>::max();
    // The lowest double is the negative of this one. numeric_limits<double>::min() is the smallest
    // positive normal value and would not do as a lower bound.
    constexpr auto doubleMax = std::numeric_limits<double>::max();

    // The default is empty text unless the caller gives another, as "focusContainerType" does with
    // "none".
    std::shared_ptr<const PropertyDefinition> text (const juce::String& defaultText = {})
    {
        return PropertyTypeString::createDefinition (defaultText);
    }

    std::shared_ptr<const PropertyDefinition> flag (bool defaultValue)
    {
        return PropertyTypeBool::createDefinition (defaultValue);
    }

    std::shared_ptr<const PropertyDefinition> wholeNumber()
    {
        return PropertyTypeInt64::createDefinition (0, int64Min, int64Max);
    }

    /** The entry of the component's property set; void when it has none. */
    Getter componentProperty (const juce::Identifier& key)
    {
        // The key is captured by value, because the returned function lives on in the description
        // after this call has ended.
        return [key] (juce::Component& component, NodeComponent&) -> juce::var
        {
            if (const auto* value = component.getProperties().getVarPointer (key))
                return *value;
            return {};
        };
    }

    /** The entry as text; empty text when the component has none. */
    Getter componentPropertyText (const juce::Identifier& key)
    {
        return [key] (juce::Component& component, NodeComponent&) -> juce::var
        {
            // A text entry, the usual case, is handed out as it is, without a text made of it.
            if (const auto* value = component.getProperties().getVarPointer (key))
                return value->isString() ? *value : juce::var (value->toString());
            // Empty text instead of void, so a reader gets a string whether or not the property
            // was ever set. componentProperty differs in exactly this.
            return juce::String();
        };
    }

    // Converts whatever it is given to text, so the entry is a string even when a number was set.
    // It only stores; a property that needs a follow-up, such as a new layout, has its own setter.
    Setter storeText (const juce::Identifier& key)
    {
        return [key] (juce::Component& component, NodeComponent&, const juce::var& value)
        { component.getProperties().set (key, value.toString()); };
    }

    Setter storeFlag (const juce::Identifier& key)
    {
        // Stores a real bool, so a later reader does not depend on the type the value arrived in.
        return [key] (juce::Component& component, NodeComponent&, const juce::var& value)
        { component.getProperties().set (key, (bool) value); };
    }

    juce::String focusContainerTypeName (const juce::Component& component)
    {
        // The order matters: in JUCE a keyboard focus container also reports itself as a focus
        // container, so testing the wider case first would hide this one.
        if (component.isKeyboardFocusContainer())
            return "keyboardFocusContainer";
        if (component.isFocusContainer())
            return "focusContainer";
        return "none";
    }

    /** The cursor names in their type order, then "unknown". */
    juce::var mouseCursorValues()
    {
        juce::Array<juce::var> values;
        // Uses the same naming function as mouseCursorName, so a name read from a component is
        // among the values the property allows.
        for (int type = 0; type < juce::MouseCursor::NumStandardCursorTypes; ++type)
            values.add (velmo::layout::mouseCursorToString (type));
        // Needed in the list because mouseCursorName gives it for a cursor that matches no
        // standard type, such as one made from an image.
        values.add ("unknown");
        return values;
    }

    // JUCE does not hand out the type of a cursor, so it is compared with each standard one in
    // turn, and the first match gives the name.
    juce::String mouseCursorName (juce::Component& component)
    {
        const auto cursor = component.getMouseCursor();
        for (int type = 0; type < juce::MouseCursor::NumStandardCursorTypes; ++type)
            if (cursor == static_cast<juce::MouseCursor::StandardCursorType> (type))
                return velmo::layout::mouseCursorToString (type);
        return "unknown";
    }
} // namespace

namespace
{
/** An anchor's setter: the node component reads the anchor again. */
struct AnchorReread
{
    // The one piece of state, and what getAnchorReread returns. A named struct is used where a
    // lambda would do for calling, because std::function::target needs a type it can be asked for.
    juce::Identifier name;

    // The new value is ignored; the call only tells the node which anchor to read again.
    void operator() (juce::Component&, NodeComponent& node, const juce::var&) const { node.parseAnchor (name); }
};
} // namespace

// Each anchor starts as empty text, which the solver treats as not set, so a component takes part
// in anchor layout only where a text is given. The last argument leaves out the getter, as there
// is nothing on the component to read the text back from.
void ConstraintSolver::addConstraintsToViewModel (ViewModel::Data& data)
{
    for (const auto& anchor : ComponentAnchors::getAnchorNames())
    {
        const juce::Identifier name (anchor);
        data.addProperty (name, text(), AnchorReread { name }, {});
    }
}

const juce::Identifier* ConstraintSolver::getAnchorReread (const ViewModel::Setter& setter)
{
    // Gives null when the setter holds another callable or none. The returned pointer points into
    // the setter, so it is valid only while that setter exists and is not reassigned.
    const auto* reread = setter.target<AnchorReread>();
    return reread != nullptr ? &reread->name : nullptr;
}

// The common properties go in first, so the class function works on a description that already has
// them. The function is called without a check and must not be null. The caller owns the result,
// which is separate from the one sharedData keeps.
std::unique_ptr<ViewModel::Data> DefaultViewModel::makeData (void (*fillClassData) (ViewModel::Data&))
{
    auto made = std::make_unique<ViewModel::Data>();
    fillData (*made);
    fillClassData (*made);
    return made;
}

namespace
{
struct SharedViewModelData
{
    // Guards the map and the making of its entries.
    std::mutex lock;
    // The key is the address of the fill function, so classes that pass the same function share a
    // description. The description is held through a pointer, so it stays in place when the map
    // grows.
    std::unordered_map<void (*) (ViewModel::Data&), std::unique_ptr<ViewModel::Data>> byClass;
};
} // namespace

// The first call for a function builds its description and later calls return the same one. The
// lock is held while it is built, so two threads cannot both build it; for the same reason the
// fill function must not call sharedData itself, as the mutex is not recursive. The reference is
// used after the lock is released, so the description must not change once it is returned.
const ViewModel::Data& DefaultViewModel::sharedData (void (*fillClassData) (ViewModel::Data&))
{
    auto& shared = velmo::ShutdownHeld<SharedViewModelData>::get();
    const std::scoped_lock sl (shared.lock);
    // Creates an empty entry for a new function. Should building it throw, the entry stays null
    // and the next call tries again.
    auto& data = shared.byClass[fillClassData];
    if (data == nullptr)
        data = makeData (fillClassData);
    return *data;
}

void DefaultViewModel::fillData (ViewModel::Data& data)
{
    // Puts the anchors into every description, so each class built on this one can be placed by
    // the solver.
    ConstraintSolver::addConstraintsToViewModel (data);

    data.addProperty ("bounds", text(),
                      [] (juce::Component& component, NodeComponent& node, const juce::var& value)
                      {
                          // Stored before the layout is asked for, so a pass started here already
                          // finds the new text. A node outside a tree just keeps it.
                          component.getProperties().set (Keys::bounds, value.toString());
                          if (auto* tree = node.getTree())
                              tree->updateLayout();
                      },
                      componentPropertyText (Keys::bounds));

    data.addProperty ("styleName", text(),
                      [] (juce::Component& component, NodeComponent& node, const juce::var& value)
                      {
                          // Stored first, so the entry already holds the new name when the style
                          // is loaded again.
                          component.getProperties().set (Keys::styleName, value.toString());
                          node.reloadStyle();
                      },
                      componentPropertyText (Keys::styleName));

    // The name lives in the component, where the solver's relayout also takes it from to find the
    // node in the tree.
    data.addProperty ("name", text(),
                      [] (juce::Component& component, NodeComponent& node, const juce::var& value)
                      {
                          const auto newName = value.toString();
                          component.setName (newName);
                          // An existing view model is kept in step, but none is made just to be
                          // given a name.
                          if (auto viewModel = node.getViewModelIfMade())
                              viewModel->setName (newName);
                          node.attachToParent (nullptr);
                      },
                      [] (juce::Component& component, NodeComponent&) -> juce::var { return component.getName(); });

    // This property and the similar ones below keep no copy: the component holds the state, so a
    // change made directly on it shows up in the getter too.
    data.addProperty ("visible", flag (true),
                      [] (juce::Component& component, NodeComponent&, const juce::var& value) { component.setVisible ((bool) value); },
                      [] (juce::Component& component, NodeComponent&) -> juce::var { return component.isVisible(); });

    data.addProperty ("enabled", flag (true),
                      [] (juce::Component& component, NodeComponent&, const juce::var& value) { component.setEnabled ((bool) value); },
                      [] (juce::Component& component, NodeComponent&) -> juce::var { return component.isEnabled(); });

    data.addProperty ("opaque", flag (true),
                      [] (juce::Component& component, NodeComponent&, const juce::var& value) { component.setOpaque ((bool) value); },
                      [] (juce::Component& component, NodeComponent&) -> juce::var { return component.isOpaque(); });

    // JUCE keeps the opacity in 256 steps, so the value read back can differ a little from the one
    // set: 0.25 * 255 = 63.75 is rounded to 64 and comes back as about 0.251.
    data.addProperty ("alpha", PropertyTypeDouble::createDefinition (1.0, 0.0, 1.0, 1.0),
                      [] (juce::Component& component, NodeComponent&, const juce::var& value)
                      { component.setAlpha ((float) (double) value); },
                      [] (juce::Component& component, NodeComponent&) -> juce::var { return (double) component.getAlpha(); });

    data.addProperty ("alwaysOnTop", flag (true),
                      [] (juce::Component& component, NodeComponent&, const juce::var& value)
                      { component.setAlwaysOnTop ((bool) value); },
                      [] (juce::Component& component, NodeComponent&) -> juce::var { return component.isAlwaysOnTop(); });

    data.addProperty ("tooltip", text(),
                      [] (juce::Component& component, NodeComponent&, const juce::var& value)
                      {
                          // A component that is not a settable tooltip client ignores the text,
                          // and the getter then gives void instead of an empty string.
                          if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (&component))
                              client->setTooltip (value.toString());
                      },
                      [] (juce::Component& component, NodeComponent&) -> juce::var
                      {
                          if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (&component))
                              return client->getTooltip();
                          return {};
                      });

    // Written as text but read back as the plain entry, so the getter gives void until a hint has
    // been set.
    data.addProperty ("hintText", text(), storeText (Keys::hintText), componentProperty (Keys::hintText));

    data.addProperty ("allowClicks", flag (true),
                      [] (juce::Component& component, NodeComponent&, const juce::var& value)
                      {
                          bool self = false, children = false;
                          // JUCE sets both click flags in one call, so the current pair is read
                          // first and the children's flag passed back unchanged. With both on,
                          // writing false here gives false for the component and true for its
                          // children.
                          component.getInterceptsMouseClicks (self, children);
                          component.setInterceptsMouseClicks ((bool) value, children);
                      },
                      [] (juce::Component& component, NodeComponent&) -> juce::var
                      {
                          bool self = false, children = false;
                          component.getInterceptsMouseClicks (self, children);
                          return self;
                      });

    data.addProperty ("allowClicksOnChildren", flag (true),
                      [] (juce::Component& component, NodeComponent&, const juce::var& value)
                      {
                          bool self = false, children = false;
                          // The counterpart of "allowClicks": here the component's own flag is
                          // preserved and the children's replaced, so the two properties can be
                          // set in either order.
                          component.getInterceptsMouseClicks (self, children);
                          component.setInterceptsMouseClicks (self, (bool) value);
                      },
                      [] (juce::Component& component, NodeComponent&) -> juce::var
                      {
                          bool self = false, children = false;
                          component.getInterceptsMouseClicks (self, children);
                          return children;
                      });

    data.addProperty ("wantsKeyboardFocus", flag (true),
                      [] (juce::Component& component, NodeComponent&, const juce::var& value)
                      {
                          component.setWantsKeyboardFocus ((bool) value);
                          // A second copy for readers of the property set; it exists only once
                          // this setter has run. The getter asks the component, so focus changed
                          // directly on it is reported but does not reach this entry.
                          component.getProperties().set (Keys::wantsKeyboardFocus, (bool) value);
                      },
                      [] (juce::Component& component, NodeComponent&) -> juce::var { return component.getWantsKeyboardFocus(); });

    // The default of true belongs to the definition alone. Until the flag is set, the component
    // has no entry and the getter gives void, which a reader has to tell apart from false.
    data.addProperty ("showFocusOutline", flag (true), storeFlag (Keys::showFocusOutline), componentProperty (Keys::showFocusOutline));

    data.addProperty ("focusGroup", text(), storeText (Keys::focusGroup), componentProperty (Keys::focusGroup));

    data.addProperty ("focusTraversal", text(),
                      [] (juce::Component& component, NodeComponent&, const juce::var& value)
                      {
                          // Keeps the value as it was given, without turning it into text, so the
                          // getter returns just what was set; only the call below works with the
                          // text.
                          component.getProperties().set (Keys::focusTraversalValue, value);
                          velmo::layout::applyFocusTraversal (component, value.toString());
                      },
                      componentProperty (Keys::focusTraversalValue));

    // The default of 0 is JUCE's value for a component without an explicit place in the focus
    // order.
    data.addProperty ("focusOrder", wholeNumber(),
                      [] (juce::Component& component, NodeComponent&, const juce::var& value)
                      { component.setExplicitFocusOrder ((int) value); },
                      [] (juce::Component& component, NodeComponent&) -> juce::var { return component.getExplicitFocusOrder(); });

    data.addProperty ("focusContainerType", text ("none"),
                      [] (juce::Component& component, NodeComponent&, const juce::var& value)
                      {
                          // An unknown name leaves the container type alone and is logged. The
                          // getter derives its answer from the component, so it goes on reporting
                          // the type in force and not the rejected text.
                          if (const auto type = velmo::layout::focusContainerTypeFromString (value.toString()))
                              component.setFocusContainerType (*type);
                          else
                              VELMO_LOG_ERROR ("Unknown focus container type \"" << value.toString() << "\" of component "
                                                                                 << component.getName() << "; it stays as it was.");
                      },
                      [] (juce::Component& component, NodeComponent&) -> juce::var { return focusContainerTypeName (component); });

    data.addProperty ("shortcutGroup", text(), storeText (Keys::shortcutGroup), componentProperty (Keys::shortcutGroup));

    data.addProperty ("mainKeyCode", text(),
                      [] (juce::Component& component, NodeComponent& node, const juce::var& value)
                      {
                          // The text as given and the key code made from it are kept apart: the
                          // getter returns the former, while the node receives the latter.
                          component.getProperties().set (Keys::mainKeyCode, value);
                          node.setMainKeyCode (velmo::layout::mainKeyCodeFromString (value.toString()));
                      },
                      componentProperty (Keys::mainKeyCode));

    // The cast to int comes before the widening, so 4294967295 reaches the node as -1, while
    // values within the 32-bit range are unchanged.
    data.addProperty ("tag", wholeNumber(),
                      [] (juce::Component&, NodeComponent& node, const juce::var& value)
                      { node.setTag ((std::int64_t) (int) value); }, // a 32-bit value, sign-extended
                      [] (juce::Component&, NodeComponent& node) -> juce::var { return (juce::int64) node.getTag(); });

    // Kept in the node, not in the component's property set, as are the tag and the long-press
    // switch.
    data.addProperty ("longPressTimeMs", wholeNumber(),
                      [] (juce::Component&, NodeComponent& node, const juce::var& value) { node.setLongPressTimeMs ((int) value); },
                      [] (juce::Component&, NodeComponent& node) -> juce::var { return node.getLongPressTimeMs(); });

    data.addProperty ("longPressEnabled", flag (false),
                      [] (juce::Component&, NodeComponent& node, const juce::var& value) { node.setLongPressEnabled ((bool) value); },
                      [] (juce::Component&, NodeComponent& node) -> juce::var { return node.isLongPressEnabled(); });

    // A plain value that text-drawing widgets read.
    data.addProperty ("textHorizontalScale", PropertyTypeDouble::createDefinition (1.0, -doubleMax, doubleMax, 1.0), {}, {});

    // The setter goes from name to type to cursor, and the getter goes back by comparison, so a
    // cursor set directly on the component is reported as well.
    data.addProperty ("mouseCursor", PropertyTypeEnum::createDefinition ("stringProperty", "normal", mouseCursorValues()),
                      [] (juce::Component& component, NodeComponent&, const juce::var& value)
                      {
                          const auto type = velmo::layout::mouseCursorFromString (value.toString());
                          component.setMouseCursor (juce::MouseCursor (static_cast<juce::MouseCursor::StandardCursorType> (type)));
                      },
                      [] (juce::Component& component, NodeComponent&) -> juce::var { return mouseCursorName (component); });

    // A plain value the component writes on mouse enter and exit.
    data.addProperty ("isMouseOver", flag (false), {}, {});
}
} // namespace velmo::mvc
