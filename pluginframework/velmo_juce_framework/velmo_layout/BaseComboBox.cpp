/*
 * Joins a JUCE combo box to its layout node and view model. Values flow two ways: the property
 * table writes the model's values into the combo box, and a listener registered for the object's
 * whole life refreshes the selection properties when the box reports a change. Setup attributes
 * from the layout are applied through a separate map of handlers.
 */
#include "velmo_layout/BaseComboBox.h"

#include "velmo_layout/DefaultViewModel.h"
#include "velmo_mvc/mvc/properties/PropertyTypeBool.h"
#include "velmo_mvc/mvc/properties/PropertyTypeInt64.h"
#include "velmo_mvc/mvc/properties/PropertyTypeString.h"

#include <limits>

namespace velmo::layout
{
namespace
{
// The setup attributes' names, made once rather than for every component built.
namespace setupKeys
{
const juce::Identifier allowedChars ("allowedChars");
const juce::Identifier maxNumChars ("maxNumChars");
const juce::Identifier scrollWheelEnabled ("scrollWheelEnabled");
} // namespace setupKeys
} // namespace

const velmo::mvc::ViewModel::Data& BaseComboBoxViewModel::getData()
{
    return velmo::mvc::DefaultViewModel::sharedData (&fillData);
}

void BaseComboBoxViewModel::fillData (velmo::mvc::ViewModel::Data& data)
{
    using C = juce::ComboBox;
    using velmo::mvc::PropertyTypeBool;
    using velmo::mvc::PropertyTypeInt64;
    using velmo::mvc::PropertyTypeString;
    // Both selection properties accept the whole 64-bit range and default to 0. JUCE takes 0 as
    // "nothing selected" for an id but as the first item for an index.
    const auto wholeNumber = [] {
        return PropertyTypeInt64::createDefinition (0, std::numeric_limits<juce::int64>::min(), std::numeric_limits<juce::int64>::max());
    };

    // Passing nullptr as the getter means this property can be set but has no way to read the
    // value back from the box.
    data.addProperty<C> (
        "scrollWheelEnabled", PropertyTypeBool::createDefinition (false),
        [] (C& c, NodeComponent&, const juce::var& v) { c.setScrollWheelEnabled (static_cast<bool> (v)); }, nullptr);
    data.addProperty<C> (
        "editableText", PropertyTypeBool::createDefinition (false),
        [] (C& c, NodeComponent&, const juce::var& v) { c.setEditableText (static_cast<bool> (v)); },
        [] (C& c, NodeComponent&) -> juce::var { return c.isTextEditable(); });
    // JUCE delivers this notification asynchronously, so listeners, the selection follower among
    // them, hear of the new id on a later message and not inside this call.
    data.addProperty<C> (
        "selectedId", wholeNumber(),
        [] (C& c, NodeComponent&, const juce::var& v) { c.setSelectedId (static_cast<int> (v), juce::sendNotification); },
        [] (C& c, NodeComponent&) -> juce::var { return c.getSelectedId(); });
    data.addProperty<C> (
        "selectedItemIndex", wholeNumber(),
        [] (C& c, NodeComponent&, const juce::var& v) { c.setSelectedItemIndex (static_cast<int> (v), juce::sendNotification); },
        [] (C& c, NodeComponent&) -> juce::var { return c.getSelectedItemIndex(); });
    data.addProperty<C> (
        "textWhenNothingSelected", PropertyTypeString::createDefinition ({}),
        [] (C& c, NodeComponent&, const juce::var& v) { c.setTextWhenNothingSelected (v.toString()); },
        [] (C& c, NodeComponent&) -> juce::var { return c.getTextWhenNothingSelected(); });
    data.addProperty<C> (
        "textWhenNoChoicesAvailable", PropertyTypeString::createDefinition ({}),
        [] (C& c, NodeComponent&, const juce::var& v) { c.setTextWhenNoChoicesAvailable (v.toString()); },
        [] (C& c, NodeComponent&) -> juce::var { return c.getTextWhenNoChoicesAvailable(); });
}

template <typename ComboBoxBase>
BaseComboBox<ComboBoxBase>::BaseComboBox (const Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<ComboBoxBase> (args, juce::String())
{
    this->addListener (&selectionFollower);
}

template <typename ComboBoxBase>
BaseComboBox<ComboBoxBase>::~BaseComboBox()
{
    // Runs while the follower and the JUCE base are both still alive; the listener list holds a
    // plain pointer that must not outlast the follower.
    this->removeListener (&selectionFollower);
}

template <typename ComboBoxBase>
void BaseComboBox<ComboBoxBase>::SelectionFollower::comboBoxChanged (juce::ComboBox*)
{
    // The box can report a change while there is no view model to refresh.
    if (owner.viewModel == nullptr)
        return;
    static const juce::Identifier selectedId { "selectedId" }, selectedItemIndex { "selectedItemIndex" };
    // Id and index describe the same selection, so both are refreshed together. With items of ids
    // 10 and 20, choosing the second gives id 20 and index 1.
    owner.viewModel->refreshProperty (selectedId);
    owner.viewModel->refreshProperty (selectedItemIndex);
}

template <typename ComboBoxBase>
void BaseComboBox<ComboBoxBase>::createViewModel()
{
    this->createViewModelFrom (BaseComboBoxViewModel::getData());
}

template <typename ComboBoxBase>
NodeComponent::SetupPropertyMap BaseComboBox<ComboBoxBase>::getSetupPropertyMap()
{
    NodeComponent::SetupPropertyMap map;
    map[setupKeys::scrollWheelEnabled] = [this] (const juce::var& v) { this->setScrollWheelEnabled (static_cast<bool> (v)); };
    // This limit and the allowed characters are only stored in members here, while the scroll
    // wheel setting goes straight to the box. The handlers capture this, so the map must not be
    // used after the component is gone.
    map[setupKeys::maxNumChars] = [this] (const juce::var& v) { maxNumChars = static_cast<int> (v); };
    map[setupKeys::allowedChars] = [this] (const juce::var& v) { allowedChars = v.toString(); };
    return map;
}

template <typename ComboBoxBase>
void BaseComboBox<ComboBoxBase>::propertiesLoaded()
{
    if (this->getWantsKeyboardFocus())
        this->setMouseClickGrabsKeyboardFocus (true);
}

// The template's bodies live in this file, so a combo box base not listed here would fail to link
// when used elsewhere.
template class BaseComboBox<juce::ComboBox>;

} // namespace velmo::layout
