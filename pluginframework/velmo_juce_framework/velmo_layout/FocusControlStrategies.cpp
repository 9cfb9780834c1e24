/*
 * Decides what a key press does to the keyboard focus, or to the children, of an owning component.
 * The arrow navigators flatten the owner's children into a list, find the focused one and step to
 * a neighbour; the indexed kind overrides how the list is built and how it wraps, while the key
 * handling stays shared. The other two kinds look through the direct children on every key and
 * pass it to a slider, a button or a text editor. A false result means that the key was not used.
 * The factory at the end picks a kind by name.
 */
#include "velmo_layout/FocusControlStrategies.h"

#include "velmo_layout/BaseSlider.h"

#include <algorithm>

namespace velmo::layout
{
namespace
{
    const juce::Identifier strategyKey { "focusControlStrategy" };
    const juce::Identifier indexKey { "arrowKeyNavigationIndex" };
    const juce::Identifier componentIdKey { "LayoutComponentId" };

    // isShowing() also needs every parent to be visible, so components inside a hidden panel are
    // passed over.
    bool isEligible (const juce::Component& component)
    {
        return component.isShowing() && component.getWantsKeyboardFocus();
    }

    /** The key press and the flags the knob-label and multi-widget kinds test. */
    struct KeyDescription
    {
        explicit KeyDescription (const juce::KeyPress& k)
            : key (k),
              code (k.getKeyCode()),
              escape (code == juce::KeyPress::escapeKey),
              enter (code == juce::KeyPress::returnKey),
              tab (code == juce::KeyPress::tabKey),
              upDown (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey),
              leftRight (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey),
              anyModifier (k.getModifiers().isAnyModifierKeyDown()),
              arrow (upDown || leftRight),
              space (code == juce::KeyPress::spaceKey)
        {
        }

        juce::KeyPress key;
        int code;
        // Members are initialised in the order of declaration, so arrow has to stay behind upDown
        // and leftRight, which it reads.
        bool escape, enter, tab, upDown, leftRight, anyModifier, arrow, space;
    };

    /** Opens the knob's editor with the typed character. */
    bool typeIntoEditor (juce::TextEditor& editor, const KeyDescription& k)
    {
        // While the editor lacks the focus, control keys and modified keys must not open it. Shift
        // counts as a modifier, so a shifted letter does not open it either. Once the editor has
        // the focus this test no longer holds anything back.
        if (! editor.hasKeyboardFocus (true) && (k.enter || k.space || k.escape || k.tab || k.arrow || k.anyModifier))
            return false;
        const auto character = k.key.getTextCharacter();
        // Without an "allowedChars" property any character is taken.
        if (const auto* allowed = editor.getProperties().getVarPointer ("allowedChars"))
            if (! allowed->toString().containsChar (character))
                return false;
        // The editor must be visible before it can take the focus. setText() then replaces the
        // whole value: typing 5 over 12 leaves 5.
        editor.setVisible (true);
        editor.grabKeyboardFocus();
        editor.selectAll();
        editor.setText (juce::String::charToString (character), true);
        return true;
    }

    /** Opens a number editor's text box with the typed character, when its filter takes it. */
    bool typeIntoNumberEditor (juce::Component& numberEditor, const KeyDescription& k)
    {
        if (! numberEditor.isVisible())
            return false;
        juce::Label* textBox = nullptr;
        // The first label among the children is the text box; later ones are ignored.
        for (auto* child : numberEditor.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && textBox == nullptr)
                textBox = label;
        if (textBox == nullptr)
            return false;

        const bool plainKey = ! (k.enter || k.space || k.escape || k.arrow || k.tab) && ! k.anyModifier;
        if (! textBox->hasKeyboardFocus (true) && ! plainKey)
            return false;

        // The label creates its text editor on showEditor(), so it can be fetched only afterwards.
        textBox->showEditor();
        auto* editor = textBox->getCurrentTextEditor();
        if (editor == nullptr)
            return false;
        auto typed = juce::String::charToString (k.key.getTextCharacter());
        if (auto* filter = editor->getInputFilter())
            typed = filter->filterNewText (*editor, typed);
        // The filter took nothing of the character, as a digits-only filter does with "x": the
        // focus is given up and the key counts as unused.
        if (typed.isEmpty())
        {
            numberEditor.giveAwayKeyboardFocus();
            return false;
        }
        editor->selectAll();
        editor->setText (typed, true);
        return true;
    }
} // namespace

// ---- arrow navigators ----

ArrowKeyNavigatorStrategy::ArrowKeyNavigatorStrategy()
    : keyTable ({ { juce::KeyPress::leftKey, 1 }, { juce::KeyPress::upKey, 1 }, { juce::KeyPress::rightKey, 0 }, { juce::KeyPress::downKey, 0 } })
{
}

// A nested navigator of the same name is replaced by its own children, at any depth: A, navigator
// (B, C), D becomes A, B, C, D. Components that cannot take the focus are listed too, because
// eligibility may change and is tested when stepping.
void ArrowKeyNavigatorStrategy::collect (juce::Component& component, std::vector<juce::Component*>& list) const
{
    if (component.getProperties()[strategyKey].toString() == getName())
    {
        for (auto* child : component.getChildren())
            collect (*child, list);
        return;
    }
    list.push_back (&component);
}

std::vector<juce::Component*> ArrowKeyNavigatorStrategy::collectList (juce::Component& owner) const
{
    std::vector<juce::Component*> list;
    for (auto* child : owner.getChildren())
        collect (*child, list);
    return list;
}

int ArrowKeyNavigatorStrategy::wrappedPosition (const std::vector<juce::Component*>& list, int start, int step) const
{
    const auto count = static_cast<int> (list.size());
    // Adding count before the second modulo keeps a negative sum in range: with 4 entries, start 0
    // and step -1 give -1, then 3. The list must not be empty, which handleKeyPress() checks
    // before calling.
    auto position = ((start + step) % count + count) % count;
    // One pass over the list at most.
    for (int tried = 0; tried < count; ++tried)
    {
        if (isEligible (*list[(size_t) position]))
            return position;
        position = (position + step + count) % count;
    }
    return -1;
}

bool ArrowKeyNavigatorStrategy::handleKeyPress (juce::Component& owner, const juce::KeyPress& key)
{
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;
    const auto direction = keyTable.find (key.getKeyCode());
    if (direction == keyTable.end())
        return false;

    const auto list = collectList (owner);
    const auto count = static_cast<int> (list.size());
    if (count == 0)
        return false;

    const auto focusedAt = std::find (list.begin(), list.end(), juce::Component::getCurrentlyFocusedComponent());
    const int found = focusedAt != list.end() ? static_cast<int> (focusedAt - list.begin()) : -1;
    // When the focus is outside the list, stepping resumes from the last position this navigator
    // chose. That is -1 at first, so an initial forward key lands on entry 0.
    const int start = found >= 0 ? found : currentIndex;
    const bool wrap = static_cast<bool> (owner.getProperties().getWithDefault ("cycleSubviewFocus", true));
    const int step = direction->second == 1 ? -1 : 1;

    int next = 0;
    if (wrap)
    {
        next = wrappedPosition (list, start, step);
        if (next < 0)
            return false;
    }
    else
    {
        // Without wrap-around the walk skips ineligible entries and may run off either end: with 3
        // entries, a step forward from 2 gives 3, which equals count and means leaving the owner.
        next = start + step;
        while (next >= 0 && next < count && ! isEligible (*list[(size_t) next]))
            next += step;
    }

    // Wrapping came back to the focused component because no other one is eligible, so there is no
    // move to report.
    if (next == found)
        return false;

    if (next >= 0 && next < count)
    {
        currentIndex = next;
        list[(size_t) next]->grabKeyboardFocus();
        return true;
    }

    auto* parent = owner.getParentComponent();
    // Only a direct parent of the same kind is asked. It sees this owner's children as part of its
    // own flattened list and can go on from the focused one.
    if (parent != nullptr && parent->getProperties()[strategyKey].toString() == getName())
        return parent->keyPressed (key);
    // Past the end moves to the next sibling, before the start to the previous one.
    owner.moveKeyboardFocusToSibling (next >= count);
    return true;
}

bool ArrowKeyNavigatorStrategy::focusInitialComponent (juce::Component& owner)
{
    // Looks at direct children alone, without entering nested navigators; whatever they contain is
    // left to the traverser below.
    for (auto* child : owner.getChildren())
    {
        if (isEligible (*child))
        {
            child->grabKeyboardFocus();
            return true;
        }
    }
    if (auto traverser = owner.createKeyboardFocusTraverser())
    {
        if (auto* next = traverser->getNextComponent (&owner))
        {
            next->grabKeyboardFocus();
            return true;
        }
    }
    return false;
}

// Components without an index are left out, but a nested navigator is entered whether or not it
// carries one itself.
void IndexedArrowKeyNavigatorStrategy::collect (juce::Component& component, std::vector<juce::Component*>& list) const
{
    if (component.getProperties()[strategyKey].toString() == getName())
    {
        for (auto* child : component.getChildren())
            collect (*child, list);
        return;
    }
    if (component.getProperties().contains (indexKey))
        list.push_back (&component);
}

std::vector<juce::Component*> IndexedArrowKeyNavigatorStrategy::collectList (juce::Component& owner) const
{
    auto list = ArrowKeyNavigatorStrategy::collectList (owner);
    // Sorting follows flattening, so children of nested navigators mix with the outer ones by
    // index. The stable sort keeps child order among equal indices.
    std::stable_sort (list.begin(), list.end(), [] (juce::Component* a, juce::Component* b) {
        return static_cast<int> (a->getProperties()[indexKey]) < static_cast<int> (b->getProperties()[indexKey]);
    });
    return list;
}

int IndexedArrowKeyNavigatorStrategy::wrappedPosition (const std::vector<juce::Component*>& list, int start, int step) const
{
    const auto count = static_cast<int> (list.size());
    // The added count keeps the sum from going negative, even for start -1. With 4 entries,
    // forward from 3 gives 0 and back from 0 gives 3. The result is a valid position for any
    // non-empty list.
    return step > 0 ? (start + 1 + count) % count : (start + count - 1 + count) % count;
}

// ---- knob label ----

bool KnobLabelStrategy::handleKeyPress (juce::Component& owner, const juce::KeyPress& key)
{
    juce::Slider* slider = nullptr;
    juce::TextEditor* editor = nullptr;
    juce::Component* valueLabel = nullptr;

    for (auto* child : owner.getChildren())
    {
        if (auto* s = dynamic_cast<juce::Slider*> (child))
        {
            slider = s;
            // A slider in assign mode stops the whole strategy, so neither the slider nor the
            // editor gets the key.
            if (static_cast<bool> (s->getProperties()["assignModeEnabled"]))
                return false;
        }
        else if (auto* e = dynamic_cast<juce::TextEditor*> (child))
        {
            if (e->isEnabled())
                editor = e;
        }
        else if (child->getProperties()[componentIdKey].toString() == "MultiTextLabel")
        {
            valueLabel = child;
        }
    }

    const KeyDescription k (key);
    if (slider != nullptr)
    {
        // Only the arrows along the slider's axis turn it; the other pair falls through to the
        // editor part below.
        const bool vertical = slider->isVertical() || static_cast<bool> (slider->getProperties()["vertical"]);
        if (vertical ? k.upDown : k.leftRight)
        {
            auto toSend = key;
            // An inverted slider gets the opposite arrow, for example down for up, so that the key
            // follows the direction shown.
            if (InvertibleSlider::isInverted (*slider))
            {
                const auto opposite = k.code == juce::KeyPress::upKey     ? juce::KeyPress::downKey
                                      : k.code == juce::KeyPress::downKey ? juce::KeyPress::upKey
                                      : k.code == juce::KeyPress::leftKey ? juce::KeyPress::rightKey
                                                                          : juce::KeyPress::leftKey;
                toSend = juce::KeyPress (opposite);
            }
            return slider->keyPressed (toSend);
        }
    }

    if (editor != nullptr)
    {
        const bool typed = typeIntoEditor (*editor, k);
        if (valueLabel == nullptr)
            return typed;
        // Other keys that opened nothing leave the value label as it is.
        if (! (typed || k.escape || k.enter))
            return false;
        // The label gives way to the editor while typing and returns on escape or return. The
        // result still tells only whether the editor took the key, so escape outside the editor
        // shows the label and remains unused.
        valueLabel->setVisible (k.escape || k.enter);
        return typed;
    }
    return false;
}

// ---- multi-widget ----

bool MultiWidgetStrategy::handleKeyPress (juce::Component& owner, const juce::KeyPress& key)
{
    const KeyDescription k (key);
    bool handled = false;
    for (auto* child : owner.getChildren())
    {
        if (auto* button = dynamic_cast<juce::Button*> (child))
        {
            if (k.enter)
            {
                button->triggerClick();
                handled = true;
            }
            // The first button ends the search, whatever the key, so number editors count only
            // when they come before it in child order.
            break;
        }
        if (child->getProperties()[componentIdKey].toString() != "NumberEditor")
            continue;
        if (k.upDown)
        {
            auto* slider = dynamic_cast<juce::Slider*> (child);
            handled = slider != nullptr && slider->keyPressed (key);
            // The first number editor decides about up and down; when it is not a slider, the key
            // stays unused.
            break;
        }
        if (typeIntoNumberEditor (*child, k))
            handled = true;
    }
    return handled;
}

std::unique_ptr<FocusControlStrategy> createFocusControlStrategyNamed (const juce::String& name)
{
    // Names are compared exactly, including case, and callers must be ready for a null result.
    if (name == "arrowKeyNavigator")
        return std::make_unique<ArrowKeyNavigatorStrategy>();
    if (name == "indexedArrowKeyNavigator")
        return std::make_unique<IndexedArrowKeyNavigatorStrategy>();
    if (name == "knobLabel")
        return std::make_unique<KnobLabelStrategy>();
    if (name == "multiWidget")
        return std::make_unique<MultiWidgetStrategy>();
    return nullptr;
}
} // namespace velmo::layout
