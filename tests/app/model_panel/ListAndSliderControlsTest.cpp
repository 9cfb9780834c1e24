// The combo-box control (fixed step names, the unit's own list with rich items, a list that
// changes while shown) and the two-tone slider control (styles by state, the pedal on the
// slider, the unit label after the value text) over the simulated unit.
#include "ModelPanelFixture.h"

#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/panels/parameters/ComboBoxViewController.h"
#include "app/ui/panels/parameters/TwoToneSliderViewController.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/WidgetFrame.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace malvor::test
{
namespace
{
using velmo::malvor::common::ComboBoxViewController;
using velmo::malvor::common::TwoToneSliderViewController;

class ListAndSliderControls : public ModelPanelFixture
{
protected:
    void setValue (int index, double value) { listParameter (index)->getValue (gridController->getSelectedScene())->set ("value", value); }

    void addEntry (velmo::mvc::ListModelNode& list, const juce::String& name, const juce::String& icon = {}, const juce::String& metadata = {})
    {
        auto entry = documents.create ("programDynamicStep.xml");
        entry->set ("name", name);
        entry->set ("icon", icon);
        entry->set ("metadata", metadata);
        list.addListItem (entry, nullptr);
    }

    struct Item
    {
        int id;
        juce::String text;
        const velmo::malvor::common::layout::MalvorMenuItem* rich;
    };

    static std::vector<Item> itemsOf (velmo::layout::ComboBox& box)
    {
        std::vector<Item> items;
        juce::PopupMenu::MenuItemIterator it (*box.getRootMenu());
        while (it.next())
        {
            const auto& item = it.getItem();
            items.push_back ({ item.itemID, item.text,
                               dynamic_cast<const velmo::malvor::common::layout::MalvorMenuItem*> (item.customComponent.get()) });
        }
        return items;
    }

    static juce::String property (const Item& item, const char* name)
    {
        return item.rich != nullptr ? velmo::layout::styleText (&item.rich->getStyle(), name) : juce::String ("<plain>");
    }
};

TEST_F (ListAndSliderControls, FixedStepNamesSelectTheRoundedPositionAndNoStepsLeaveTheSelection)
{
    ASSERT_TRUE (openListPanel());
    auto combo = openControl<ComboBoxViewController> (Panel::SlotModel, voice, "parameterView.xml");
    auto* box = part<velmo::layout::ComboBox> (*combo, "comboBox");
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (shown (*combo, "comboBoxContainer"));
    ASSERT_EQ (box->getNumItems(), 3);
    EXPECT_EQ (box->getItemText (1), "Flat");
    EXPECT_EQ (box->getItemId (0), 1);

    // Position 0.5 of three names is the second; the others by rounding.
    for (const auto& [value, index] : { std::pair { 1.0, 1 }, std::pair { 2.0, 2 }, std::pair { 0.0, 0 } })
    {
        setValue (voice, value);
        EXPECT_EQ (box->getSelectedItemIndex(), index) << value;
    }

    // Step names but no steps: the names are listed, the selection is left as it is.
    auto none = openControl<ComboBoxViewController> (Panel::SlotModel, noSteps, "parameterView.xml");
    auto* noneBox = part<velmo::layout::ComboBox> (*none, "comboBox");
    ASSERT_EQ (noneBox->getNumItems(), 2);
    noneBox->setSelectedItemIndex (1, juce::dontSendNotification);
    setValue (noSteps, 0.0);
    none->selectCurrentItem();
    EXPECT_EQ (noneBox->getSelectedItemIndex(), 1);
}

TEST_F (ListAndSliderControls, TheUnitsListGivesNumberedRichItemsAndIsRebuiltWhenItGrows)
{
    ASSERT_TRUE (openListPanel());
    auto list = listParameter (entries)->getSubModel<velmo::mvc::ListModelNode> ("dynamicSteps");
    ASSERT_NE (list, nullptr);
    const juce::String long27 ("Twenty Seven Characters Lng");
    const juce::String long26 ("Twenty Six Characters Long");
    ASSERT_EQ (long27.length(), 27);
    ASSERT_EQ (long26.length(), 26);
    addEntry (*list, "Alpha");
    addEntry (*list, "");
    addEntry (*list, "Gamma", "folder/AMP.png", "Mk 2");
    addEntry (*list, long27, "blocks/reverb.png", "Hall B");
    addEntry (*list, long26, "blocks/reverb.png", "Hall B");
    addEntry (*list, "Plain Icon", "deep/path/delay.png");
    setValue (entries, 1.0); // the list's last position

    auto combo = openControl<ComboBoxViewController> (Panel::SlotModel, entries, "parameterView.xml");
    auto* box = part<velmo::layout::ComboBox> (*combo, "comboBox");
    ASSERT_NE (box, nullptr);
    auto items = itemsOf (*box);
    ASSERT_EQ (items.size(), 5u);

    struct ItemCase
    {
        int id;
        const char* text;
        const char* icon;
        const char* additional;
        const char* justification;
        const char* topMargin;
        const char* height;
        const char* multiline;
    };
    const ItemCase cases[] = {
        { 1, "Alpha", nullptr, "", "", "", "", "" },
        { 2, "Gamma", "AMPMenuItem.svg", "Mk2", "topLeft", "20", "42", "false" },
        { 3, long27.toRawUTF8(), "reverbMenuItem.svg", "HallB", "topLeft", "20", "60", "true" },
        { 4, long26.toRawUTF8(), "reverbMenuItem.svg", "HallB", "topLeft", "20", "42", "false" },
        { 5, "Plain Icon", "delayMenuItem.svg", "", "left", "0", "42", "false" },
    };
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& expected = cases[i];
        const auto& item = items[i];
        SCOPED_TRACE (expected.text);
        EXPECT_EQ (item.id, expected.id);
        EXPECT_EQ (item.text, expected.text);
        if (expected.icon == nullptr)
        {
            EXPECT_EQ (item.rich, nullptr);
            continue;
        }
        ASSERT_NE (item.rich, nullptr);
        EXPECT_EQ (property (item, "leftIcons"), expected.icon);
        EXPECT_EQ (property (item, "additionalText"), expected.additional);
        EXPECT_EQ (property (item, "textJustification"), expected.justification);
        EXPECT_EQ (property (item, "textTopMargin"), expected.topMargin);
        EXPECT_EQ (property (item, "preferredHeight"), expected.height);
        EXPECT_EQ (property (item, "multilineText"), expected.multiline);
    }
    // The last of six entries is the fifth item: the unnamed entry has none.
    EXPECT_EQ (box->getSelectedItemIndex(), 4);
    setValue (entries, 0.2); // the unnamed entry: the selection stays
    EXPECT_EQ (box->getSelectedItemIndex(), 4);
    setValue (entries, 0.4); // the third entry, the second item
    EXPECT_EQ (box->getSelectedItemIndex(), 1);
    setValue (entries, 1.0);
    EXPECT_EQ (ComboBoxViewController::getMenuItemIconFile ("a/b/cab.png"), "cabMenuItem.svg");

    // The unit adds an entry while the panel is open: the list is made again, the value
    // reselected by the new count.
    addEntry (*list, "Omega");
    flush();
    items = itemsOf (*box);
    ASSERT_EQ (items.size(), 6u);
    EXPECT_EQ (items.back().text, "Omega");
    EXPECT_EQ (items.back().id, 6);
    EXPECT_EQ (box->getSelectedItemIndex(), 5);
}

TEST_F (ListAndSliderControls, ATwoToneSliderShowsThePedalOnItselfInItsStyleAndItsUnitFollowsTheTypedText)
{
    ASSERT_TRUE (openListPanel());
    const std::array<juce::String, 3> styles { "twoToneHorizontalSlider", "twoToneHorizontalSliderWhite", "twoToneHorizontalSliderExp" };
    auto slider = openControl<TwoToneSliderViewController> (Panel::SlotModel, time, TwoToneSliderViewController::defaultViewFile, styles,
                                                            true, true);
    ASSERT_NE (slider, nullptr);
    EXPECT_TRUE (slider->handlesDisabledState());
    auto* editor = part<velmo::layout::TextEditor> (*slider, "sliderValue");
    auto* unit = part<velmo::layout::TextLabel> (*slider, "unitLabel");
    ASSERT_NE (editor, nullptr);
    ASSERT_NE (unit, nullptr);
    EXPECT_TRUE (unit->isVisible());
    EXPECT_EQ (unit->getText(), "ms");
    EXPECT_EQ (slider->getAppliedStyleName(), styles[0]);

    // Typing moves the unit with the text's end.
    editor->setText ("5", true);
    flush();
    const int shortX = unit->getX();
    editor->setText ("1500.5", true);
    flush();
    EXPECT_GT (unit->getX(), shortX);
    editor->setText ("5", true);
    flush();
    EXPECT_EQ (unit->getX(), shortX);
    EXPECT_GT (shortX, editor->getX() + 4);

    // Scene mode whitens the slider; a pedal shown on the slider hides the editor and the unit.
    auto parameter = listParameter (time);
    parameter->set ("sceneMode", true);
    EXPECT_EQ (slider->getAppliedStyleName(), styles[1]);
    parameter->set ("expression", 2);
    EXPECT_EQ (slider->getAppliedStyleName(), styles[2]);
    EXPECT_FALSE (editor->isVisible());
    EXPECT_FALSE (unit->isVisible());
    auto* widget = part<velmo::layout::StyledSlider> (*slider, "slider");
    ASSERT_NE (widget, nullptr);
    EXPECT_EQ (widget->expressionNumber, 2);
    EXPECT_TRUE ((bool) widget->getProperties()["assignModeEnabled"]);
    EXPECT_TRUE ((bool) widget->getProperties()["sliderFlag"]);

    // Without the pedal they come back, in the scene-mode style.
    parameter->set ("expression", 0);
    EXPECT_EQ (slider->getAppliedStyleName(), styles[1]);
    EXPECT_TRUE (editor->isVisible());
    EXPECT_TRUE (unit->isVisible());
    parameter->set ("sceneMode", false);
    EXPECT_EQ (slider->getAppliedStyleName(), styles[0]);

    // The mask is the view's: the control leaves it alone whatever the enabled state, and it
    // shows as the binding the creating panel gives says.
    ASSERT_NE (part<juce::Component> (*slider, "disabledMask"), nullptr);
    slider->updateDisabledMask();
    EXPECT_FALSE (shown (*slider, "disabledMask"));
    auto masked = std::make_shared<TwoToneSliderViewController> (Panel::SlotModel, (unsigned long) time, manager, panel.get(),
                                                                 juce::Identifier ("maskedSlider"), TwoToneSliderViewController::defaultViewFile,
                                                                 styles, false, false);
    masked->setDisabledOverlayBinding ("true");
    masked->setContainer ("slot4");
    panel->addAndShowChild (masked, {});
    flush();
    controls.push_back (masked);
    EXPECT_TRUE (shown (*masked, "disabledMask"));
}
} // namespace
} // namespace malvor::test
