#pragma once

#include "velmo_layout/TreeComponent.h"

#include <vector>

namespace velmo::layout
{
/** The "listBox" layout type: a list box that is its own model and owns its rows. Row
    painting, clicks and setup properties belong to the widget itself; here: its members,
    its construction and its row count. */
class ListBox : public velmo::mvc::TreeComponent<juce::ListBox>,
                public juce::ListBoxModel
{
public:
    struct Row
    {
        juce::String text;
        bool ticked = false;
        bool clickable = true;
    };

    explicit ListBox (const Factory::BuilderCallbackArgs& args);
    ~ListBox() override;

    int getNumRows() override { return static_cast<int> (rows.size()); }
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
    juce::MouseCursor getMouseCursorForRow (int) override { return rowCursor; }

protected:
    juce::String noItemsText;
    std::vector<Row> rows;
    std::unique_ptr<juce::Component> ownedComponent;
    std::unique_ptr<juce::LookAndFeel> listLookAndFeel;
    juce::Rectangle<float> checkMarkArea;
    juce::MouseCursor rowCursor;

private:
    JUCE_LEAK_DETECTOR (ListBox)
};
} // namespace velmo::layout
