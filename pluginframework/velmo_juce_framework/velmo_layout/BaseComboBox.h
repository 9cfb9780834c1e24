#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::layout
{
/** The view-model description of every combo box: the generic properties, then
    "scrollWheelEnabled", "editableText", "selectedId", "selectedItemIndex",
    "textWhenNothingSelected" and "textWhenNoChoicesAvailable". */
class BaseComboBoxViewModel
{
public:
    static const velmo::mvc::ViewModel::Data& getData();
    static void fillData (velmo::mvc::ViewModel::Data& data);
};

/** The base of the drop-down list: its view model, its typing limits and the
    expression-assignment state. The view model's "selectedId" and "selectedItemIndex"
    follow every selection change, whoever made it. */
template <typename ComboBoxBase>
class BaseComboBox : public velmo::mvc::TreeComponent<ComboBoxBase>
{
public:
    explicit BaseComboBox (const Factory::BuilderCallbackArgs& args);
    ~BaseComboBox() override;

    void createViewModel() override;
    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void propertiesLoaded() override;

    juce::String allowedChars;
    int maxNumChars = -1;
    bool assignModeEnabled = false;
    int expressionNumber = 1;
    bool expAssignmentSelected = false;

private:
    /** Refreshes the two selection properties when JUCE reports a change. */
    struct SelectionFollower : juce::ComboBox::Listener
    {
        explicit SelectionFollower (BaseComboBox& o) : owner (o) {}
        void comboBoxChanged (juce::ComboBox*) override;
        BaseComboBox& owner;
    };
    SelectionFollower selectionFollower { *this };

    JUCE_LEAK_DETECTOR (BaseComboBox)
};

extern template class BaseComboBox<juce::ComboBox>;

} // namespace velmo::layout
