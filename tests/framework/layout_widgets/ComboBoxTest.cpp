// Combo boxes: the view model follows every selection change, writes through it select, and
// a selection runs "valueChange" with the id minus one while enabled.
#include "WidgetFixture.h"
#include "velmo_layout/ComboBox.h"

namespace
{
using malvor::test::WidgetFixture;
using velmo::layout::ComboBox;

// Checks that a combo box and its view model agree on the selection, whichever side changes it.
// Each test takes a fresh three-item box from `combo()`, selects through the widget or through
// `setViewModelProperty`, and reads the result back with the two static helpers. The "valueChange"
// actions land in the fixture's `received`.
struct ComboBoxTest : WidgetFixture
{
    std::shared_ptr<ComboBox> combo()
    {
        auto made = make<ComboBox> ("<comboBox name=\"c\" maxNumChars=\"4\" allowedChars=\"ab\"/>", { "valueChange" });
        // Ids count from 1 and indexes from 0, so "two" has id 2 and index 1.
        made->addItemList ({ "one", "two", "three" }, 1);
        return made;
    }

    static int selectedId (velmo::mvc::ViewModel& model) { return static_cast<int> (model.get ("selectedId")); }
    static int selectedIndex (velmo::mvc::ViewModel& model) { return static_cast<int> (model.get ("selectedItemIndex")); }
};

TEST_F (ComboBoxTest, ViewModelStartsFromTheWidgetAndFollowsEverySelection)
{
    auto box = combo();
    auto model = box->getViewModel();
    ASSERT_NE (model, nullptr);
    // Nothing is selected yet: id 0 and index -1.
    EXPECT_EQ (selectedId (*model), 0);
    EXPECT_EQ (selectedIndex (*model), -1);
    EXPECT_FALSE (static_cast<bool> (model->get ("editableText")));
    EXPECT_EQ (box->maxNumChars, 4);
    EXPECT_EQ (box->allowedChars, "ab");

    const auto idChanges = countChanges (*model, "selectedId");
    box->setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (selectedId (*model), 2);
    EXPECT_EQ (selectedIndex (*model), 1);
    EXPECT_EQ (*idChanges, 1);
    // Id 2 minus one gives the action's value, 1.
    EXPECT_EQ (received.joinIntoString (" "), "valueChange:1");

    box->setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ (selectedId (*model), 3);
    EXPECT_EQ (selectedIndex (*model), 2);
}

TEST_F (ComboBoxTest, WritingTheSelectionThroughTheViewModelSelectsAndNotifies)
{
    auto box = combo();
    auto model = box->getViewModel();
    int changes = 0;
    const auto actionsRun = [this] { return received.size(); };
    // The init capture copies the existing handler before the assignment replaces it. Calling
    // `inner` keeps that handler at work; without it the box's own response to a change would be
    // lost.
    box->onChange = [&changes, inner = box->onChange] {
        ++changes;
        inner();
    };
    EXPECT_TRUE (box->setViewModelProperty ("selectedId", 3));
    EXPECT_EQ (box->getSelectedId(), 3);
    // The change notification of a view-model write is waited for on the message loop, so the
    // action is counted only afterwards.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return changes == 1; }));
    EXPECT_EQ (actionsRun(), 1);
    EXPECT_EQ (received[0], "valueChange:2");
    EXPECT_EQ (selectedIndex (*model), 2);
    EXPECT_EQ (selectedId (*model), 3);

    received.clear();
    box->setEnabled (false);
    box->setSelectedId (1, juce::sendNotificationSync);
    EXPECT_TRUE (received.isEmpty());
    // Disabling silences the action but not the view model, which still takes id 1.
    EXPECT_EQ (selectedId (*model), 1);
}
} // namespace
