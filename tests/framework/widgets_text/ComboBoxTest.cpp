// Combo boxes: "valueChange" values, the wrapping arrow keys, the popup click, the typing
// limits of an editable box, the pop-up item areas and the closed box drawn at key pixels.
#include "framework/widgets_basic/BasicWidgetsFixture.h"
#include "velmo_layout/ComboBox.h"

namespace
{
using velmo::layout::ComboBox;
using malvor::test::BasicWidgetsFixture;

// The same colours as in boxStyle below; the two must be changed together, or the pixel checks
// fail.
const juce::Colour background (0xff102030), border (0xffffffff), arrow (0xffff0000), text (0xff00ff00), disabledText (0xff0000ff);

// The extra attributes are placed inside the opening tag after a space, so callers need not begin
// with one. The hover background is the odd one out, yellow, so that a hover state shows up in a
// picture. One test splices more colours in at "<colours ", so that text must stay as it is.
juce::String boxStyle (const juce::String& attributes = {})
{
    return R"(<comboBox name="s" borderThickness="2" arrowWidth="10" arrowHeight="8" arrowMargin="5" )" + attributes + R"(>
        <colours buttonNormalBackgroundColour="FF102030" buttonSelectedBackgroundColour="FF102030" buttonOverBackgroundColour="FFFFFF00"
                 buttonDisabledBackgroundColour="FF102030" buttonNormalBorderColour="FFFFFFFF" buttonSelectedBorderColour="FFFFFFFF"
                 buttonOverBorderColour="FFFFFFFF" buttonDisabledBorderColour="FFFFFFFF" buttonNormalArrowColour="FFFF0000"
                 buttonSelectedArrowColour="FFFF0000" buttonOverArrowColour="FFFF0000" buttonDisabledArrowColour="FFFF0000"
                 buttonNormalTextColour="FF00FF00" buttonSelectedTextColour="FF00FF00" buttonOverTextColour="FF00FF00"
                 buttonDisabledTextColour="FF0000FF"/></comboBox>)";
}

struct ComboBoxTest : BasicWidgetsFixture
{
    // Items get the ids 1 to n because JUCE keeps id 0 for "nothing selected"; an item's index is
    // therefore its id minus one. The size of 120 by 30 is what the pixel and label numbers of the
    // drawing test are worked out from.
    std::shared_ptr<ComboBox> box (int items = 3, const juce::String& attributes = {})
    {
        auto made = make<ComboBox> ("<comboBox name=\"c\" " + attributes + "/>", { "valueChange", "mousePopupMenu", "focusLost" });
        for (int i = 1; i <= items; ++i)
            made->addItem ("item " + juce::String (i), i);
        made->setBounds (0, 0, 120, 30);
        return made;
    }
};

TEST_F (ComboBoxTest, ValueChangeCarriesTheIdMinusOne)
{
    auto b = box();
    // Each id differs from the one selected before it, since an unchanged selection would not
    // notify. Id 0 comes last because a new box already has nothing selected; it is reported as
    // -1.
    const struct
    {
        int id;
        const char* seen;
    } cases[] = { { 1, "valueChange:0" }, { 3, "valueChange:2" }, { 0, "valueChange:-1" } };
    for (const auto& c : cases)
    {
        received.clear();
        b->setSelectedId (c.id, juce::sendNotificationSync);
        EXPECT_EQ (received.joinIntoString (" "), c.seen);
    }
}

TEST_F (ComboBoxTest, ArrowKeysWrapAroundTheEnds)
{
    auto b = box();
    const struct
    {
        int from;
        int key;
        int to;
    } cases[] = { { 0, juce::KeyPress::upKey, 2 }, { 2, juce::KeyPress::downKey, 0 } };
    for (const auto& c : cases)
    {
        // The starting item is chosen silently and the list cleared afterwards, so that only the
        // key's own action is counted.
        b->setSelectedItemIndex (c.from, juce::dontSendNotification);
        received.clear();
        EXPECT_TRUE (b->keyPressed (juce::KeyPress (c.key)));
        EXPECT_EQ (b->getSelectedItemIndex(), c.to);
        // The selection is checked right after the key, the action only after the posted messages
        // are delivered. The value carried equals the item's index, as it is the id minus one.
        deliverPostedMessages();
        EXPECT_EQ (received.joinIntoString (" "), "valueChange:" + juce::String (c.to));
        EXPECT_EQ (static_cast<int> (b->getViewModel()->get ("selectedItemIndex")), c.to) << "the view model follows";
    }

    // With one item there is nothing to wrap to, so the selection must stay where it is.
    auto single = box (1);
    single->setSelectedItemIndex (0, juce::dontSendNotification);
    single->keyPressed (juce::KeyPress (juce::KeyPress::upKey));
    EXPECT_EQ (single->getSelectedItemIndex(), 0) << "one item: JUCE's own handling";
}

TEST_F (ComboBoxTest, PopupClickRunsItsActionAndOpensNoList)
{
    auto b = box();
    b->mouseDown (mouse (*b, right()));
    // The exact text also shows that no "valueChange" ran with the popup click.
    EXPECT_EQ (received.joinIntoString (" "), "mousePopupMenu");
    EXPECT_FALSE (b->isPopupActive());
}

TEST_F (ComboBoxTest, EditableBoxObeysItsTypingLimitsWithoutContextMenu)
{
    auto b = box (3, "allowedChars=\"0123456789\" maxNumChars=\"3\"");
    applyStyle (*b, boxStyle ("isEditable=\"true\""));
    draw (*b); // the paint applies "isEditable"
    // Without this the label would have no use for an editor, and the checks below would say
    // nothing about the limits.
    ASSERT_TRUE (b->isTextEditable());
    auto* label = b->getLabel();
    ASSERT_NE (label, nullptr);
    // A label has a text editor only while it is being edited, so it must be opened before it can
    // be fetched.
    label->showEditor();
    auto* editor = label->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->insertTextAtCaret ("12a3456");
    // The "a" is dropped first and the rest, "123456", is then cut to three characters. Cutting
    // first would leave "12a" and so only "12".
    EXPECT_EQ (editor->getText(), "123");
    EXPECT_FALSE (editor->isPopupMenuEnabled());
}

TEST_F (ComboBoxTest, PopupItemTextMargins)
{
    auto b = box();
    applyStyle (*b, boxStyle());
    auto* lookAndFeel = b->getComboBoxLookAndFeel();
    ASSERT_NE (lookAndFeel, nullptr);
    // The margin is the same on both sides: 300 - 2 * 14 = 272 and 400 - 2 * 14 = 372, but 200 - 2
    // * 10 = 180. Narrow lists get a smaller margin, and it no longer grows between 300 and 400.
    const struct
    {
        int width;
        juce::Rectangle<int> textArea;
    } cases[] = { { 300, { 14, 0, 272, 20 } }, { 200, { 10, 0, 180, 20 } }, { 400, { 14, 0, 372, 20 } } };
    for (const auto& c : cases)
        EXPECT_EQ (lookAndFeel->getItemTextArea ({ 0, 0, c.width, 20 }), c.textArea) << c.width;

    applyStyle (*b, boxStyle ("popupItemMarginX=\"4\" popupItemTextMarginX=\"6\""));
    // Given margins add up: 4 + 6 = 10 on each side, leaving 300 - 20 = 280. The look-and-feel is
    // fetched again after the new style instead of using the earlier pointer.
    EXPECT_EQ (b->getComboBoxLookAndFeel()->getItemTextArea ({ 0, 0, 300, 20 }), juce::Rectangle<int> (10, 0, 280, 20));
}

TEST_F (ComboBoxTest, PopupBackgroundsAndItemBackgrounds)
{
    auto b = box();
    // The popup colours are spliced into the common style. All item text colours are fully
    // transparent, so the "x" drawn later cannot disturb a pixel check.
    applyStyle (*b, boxStyle (R"(borderCorner="6" borderIsSeamlessWithMenu="true" popupItemMarginX="10" popupSelectedItemFillBackground="true")")
                        .replace ("<colours ", R"(<colours popupBackgroundColour="FF303030" itemOverBackgroundColour="FFFF00FF"
                                  itemSelectedBackgroundColour="FF00FFFF" itemNormalBackgroundColour="FFFFFF00" itemDisabledBackgroundColour="FF000000"
                                  itemNormalTextColour="00000000" itemOverTextColour="00000000" itemSelectedTextColour="00000000"
                                  itemSelectedOverTextColour="00000000" itemDisabledTextColour="00000000" )"));
    auto& lookAndFeel = *b->getComboBoxLookAndFeel();

    // The image starts out cleared, so alpha 0 later means that nothing was painted there. The
    // Graphics object has its own block so that it is finished before pixels are read.
    juce::Image list (juce::Image::ARGB, 120, 60, true);
    {
        juce::Graphics g (list);
        lookAndFeel.drawPopupMenuBackground (g, 120, 60);
    }
    EXPECT_PIXEL (list, 0, 0, juce::Colour (0xff303030)) << "square top corners join the box";
    EXPECT_EQ (list.getPixelAt (0, 59).getAlpha(), 0) << "the bottom corners are round";

    // With an item margin of 10, x = 2 lies inside the margin and x = 60 in the middle of the row.
    // The tick's background covers the margin too, the highlight's does not.
    const struct
    {
        const char* what;
        bool highlighted, ticked;
        int x;
        juce::Colour expected;
    } cases[] = {
        { "normal: no background of its own", false, false, 60, juce::Colours::transparentBlack },
        { "ticked: the whole row", false, true, 2, juce::Colour (0xff00ffff) },
        { "highlighted: inside the margins", true, false, 60, juce::Colour (0xffff00ff) },
        { "highlighted: not in the margin", true, false, 2, juce::Colours::transparentBlack },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::Image item (juce::Image::ARGB, 120, 24, true);
        {
            juce::Graphics g (item);
            // The two fixed flags before the highlight say that the item is no separator and is
            // active; the null pointers stand for no icon and no text colour of its own.
            lookAndFeel.drawPopupMenuItem (g, { 0, 0, 120, 24 }, false, true, c.highlighted, c.ticked, false, "x", {}, nullptr, nullptr);
        }
        EXPECT_PIXEL (item, c.x, 12, c.expected);
    }
}

TEST_F (ComboBoxTest, ClosedBoxAtKeyPixels)
{
    auto b = box();
    applyStyle (*b, boxStyle());
    b->setSelectedId (1, juce::dontSendNotification);
    auto picture = draw (*b);
    // Inside the 2-pixel border and above the text, where only the background is painted.
    EXPECT_PIXEL (picture, 60, 4, background);
    EXPECT_PIXEL (picture, 0, 15, border);
    // The triangle's top edge spans x 104..114 at y = 15 - 4 = 11 (inner width 118).
    EXPECT_PIXEL (picture, 108, 13, arrow);
    ASSERT_NE (b->getLabel(), nullptr);
    EXPECT_EQ (b->getLabel()->findColour (juce::Label::textColourId), text);
    // With W = 120 and H = 30 this is x = 30 / 6 = 5 and width = 120 - 28 = 92, which keeps the
    // text clear of the arrow on the right.
    EXPECT_EQ (b->getLabel()->getBounds(), juce::Rectangle<int> (5, 1, 92, 28)) << "indent H/6, width W - (H - 2)";

    b->setEnabled (false);
    // The colour is read without a draw in between, so the label must follow the enablement at
    // once.
    EXPECT_EQ (b->getLabel()->findColour (juce::Label::textColourId), disabledText);
    b->setEnabled (true);

    // The platform makes a new label when the box moves into a parent, a colour changes or the
    // look-and-feel changes: the new one still draws in the style's text colour.
    juce::Component parent;
    juce::LookAndFeel_V4 other;
    // The changes build on each other and their order matters: the parent's look-and-feel can only
    // reach the box once the first step has made it a child. The second sets white, which must not
    // win over the style's green.
    const std::pair<const char*, std::function<void()>> changes[] = {
        { "a new parent", [&] { parent.addAndMakeVisible (*b); } },
        { "a colour", [&] { b->setColour (juce::ComboBox::textColourId, juce::Colours::white); } },
        { "the parent's look-and-feel", [&] { parent.setLookAndFeel (&other); } },
    };
    for (const auto& [change, apply] : changes)
    {
        apply();
        ASSERT_NE (b->getLabel(), nullptr) << change;
        EXPECT_EQ (b->getLabel()->findColour (juce::Label::textColourId), text) << change;
    }
    // The look-and-feel is declared after the parent and so destroyed before it; JUCE requires
    // that no component still uses it by then. The box is taken out as well, since it outlives the
    // parent.
    parent.setLookAndFeel (nullptr);
    parent.removeChildComponent (b.get());

    auto empty = box (0);
    applyStyle (*empty, boxStyle());
    // The same pixel that showed the arrow above.
    EXPECT_PIXEL (draw (*empty), 108, 13, background) << "no items, no arrow";

    auto scaled = box();
    applyStyle (*scaled, boxStyle ("comboBoxClosedScaler=\"0.5\""));
    // Half of 120 is 60, so x = 30 is the middle of the drawn box and x = 90 lies well outside it.
    picture = draw (*scaled);
    EXPECT_PIXEL (picture, 30, 4, background);
    EXPECT_EQ (picture.getPixelAt (90, 4).getAlpha(), 0) << "the closed box is half as wide";

    auto hover = box();
    applyStyle (*hover, boxStyle ("hasHoverState=\"false\""));
    EXPECT_EQ (hover->getComboBoxLookAndFeel()->getStateColour (ComboBox::ComboBoxLookAndFeel::ColourKind::background), background);
}
} // namespace
