#pragma once

#include "velmo_layout/TreeComponent.h"

#include <vector>

namespace velmo::layout
{
/** The "listBox" layout type: one-line text rows, each optionally led by a check box,
    drawn through juce::ListBox with the widget as its own model. A check-box click, a
    double click and Return raise "valueChange" with the row number. */
class ListBox : public velmo::mvc::TreeComponent<juce::ListBox>,
                public juce::ListBoxModel
{
public:
    struct Item
    {
        juce::String text;
        bool ticked = false;
        bool clickable = true;
    };

    /** Draws only the scroll-bar thumbs, in the list box's style colours. */
    class ListBoxLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height, bool vertical,
                            int thumbStart, int thumbSize, bool mouseOver, bool mouseDown) override;
    };

    explicit ListBox (const Factory::BuilderCallbackArgs& args);
    ~ListBox() override;

    int getNumRows() override { return static_cast<int> (items.size()); }
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& e) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent& e) override;
    void returnKeyPressed (int lastRowSelected) override;
    juce::MouseCursor getMouseCursorForRow (int) override { return rowMouseCursor; }

    SetupPropertyMap getSetupPropertyMap() override;
    void propertiesLoaded() override;
    void setLookAndFeel (const Style& style) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

    void clearItems();
    void applyStyle();
    juce::Font getItemFont() const;

    const juce::String& getNoItemsText() const noexcept { return noItemsText; }
    juce::Rectangle<float> getCheckMarkArea() const noexcept { return checkMarkArea; }
    ListBoxLookAndFeel* getOwnedLookAndFeel() const noexcept { return lookAndFeel.get(); }

    /** The rows in display order; after changing them call updateContent. */
    std::vector<Item> items;

protected:
    juce::String noItemsText;
    std::unique_ptr<juce::Drawable> tickDrawable;
    std::unique_ptr<ListBoxLookAndFeel> lookAndFeel;
    juce::Rectangle<float> checkMarkArea;
    juce::MouseCursor rowMouseCursor;

private:
    bool usesCheckMark() const;
    bool enabledForEvents() const;
    void paintDefault (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListBox)
};
} // namespace velmo::layout
