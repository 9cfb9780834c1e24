// The small custom widgets from a layout document with their styles: the browsers with the
// top-level list each owns and lays out, the sevrin EQ background, the drawbar's inverted value mapping
// (an empty range included) and the preset MIDI out cell, which takes the keyboard.
#include "app/ui/layout/BackupBrowser.h"
#include "app/ui/layout/DirectoryBankBrowser.h"
#include "app/ui/layout/DirectoryBrowser.h"
#include "app/ui/layout/DrawbarSlider.h"
#include "app/ui/layout/LayoutTypes.h"
#include "app/ui/layout/PresetMidiOutBrowser.h"
#include "app/ui/layout/PresetMidiOutListCell.h"
#include "app/ui/layout/SevrinEQBackground.h"
#include "support/LayoutTrees.h"
#include "support/LayoutTypes.h"
#include "support/LogCapture.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/WidgetFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace velmo::malvor::common::layout;

// Lays out every widget once per test from an inline skin and document, and the tests then look
// them up by name. The bounds are in pixels from the parent's corner, so expected rectangles can
// be read straight from the layout. The MIDI cell test builds its cells by hand and uses nothing
// from the tree.
struct SmallWidgets : ::testing::Test
{
    SmallWidgets()
    {
        rootView.setBounds (0, 0, 1000, 800);
        parent.setBounds (0, 0, 400, 300);
        // Loaded before the layout, which names these styles. The font height of 13 and line
        // thickness of 2 differ from the fallback of 0 that the checks pass, so reading them back
        // proves the style was found.
        factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
            <skins name="S"><skin name="Default" defaultSkin="true">
              <colourPalette><colours N30="ff1e1e1e"/><defaultColours/></colourPalette>
              <styles>
                <view name="plain"/>
                <directoryBrowser name="directoryBrowser" fontHeight="13"><colours backgroundColour="N30"/></directoryBrowser>
                <directoryBankBrowser name="directoryBankBrowser" fontHeight="13"><colours backgroundColour="N30"/></directoryBankBrowser>
                <presetMidiOutBrowser name="presetMidiOutBrowser" fontHeight="13"><colours backgroundColour="N30"/></presetMidiOutBrowser>
                <backupBrowser name="backupBrowser" fontHeight="13"><colours backgroundColour="N30"/></backupBrowser>
                <sevrinEQBackground name="sevrinEQBackground" lineThickness="2"/>
                <drawbarSlider name="drawbar"/>
              </styles></skin></skins>)"));
        malvor::test::LogCapture log;
        // The columns of 120, 48, 100, 100 and 32 pixels fill the parent's 400 exactly, and the
        // two browsers in the third share its height of 300.
        tree = malvor::test::loadTreeInto (parent, "smallWidgets.xml", factory, nullptr, juce::ValueTree::fromXml (R"(
            <layout><view name="root" styleName="plain" bounds="rx:0%, ry:0%, w:100%, h:100%"><subviews>
              <directoryBrowser name="sidebar" styleName="directoryBrowser" bounds="rx:0px, ry:0px, w:120px, h:300px"/>
              <directoryBankBrowser name="banks" styleName="directoryBankBrowser" bounds="rx:120px, ry:0px, w:48px, h:300px"/>
              <presetMidiOutBrowser name="messages" styleName="presetMidiOutBrowser" bounds="rx:168px, ry:0px, w:100px, h:150px"/>
              <backupBrowser name="backups" styleName="backupBrowser" bounds="rx:168px, ry:150px, w:100px, h:150px"/>
              <sevrinEQBackground name="eq" styleName="sevrinEQBackground" bounds="rx:268px, ry:0px, w:100px, h:200px">
                <subviews><view name="parameter0" styleName="plain" bounds="rx:10px, ry:0px, w:20px, h:200px"/></subviews>
              </sevrinEQBackground>
              <drawbarSlider name="drawbar" styleName="drawbar" bounds="rx:368px, ry:0px, w:32px, h:200px"/>
            </subviews></view></layout>)"));
        // Saved while the local capture still exists; the load assertions print it.
        loadLog = log.lines().joinIntoString ("\n");
    }

    ~SmallWidgets() override { tree.reset(); }

    // A missing component gives a rectangle of -1s, which matches no expected bounds, so the
    // comparison fails instead of a null pointer being followed.
    juce::Rectangle<int> boundsOf (const char* name) const
    {
        auto found = tree->findComponent (juce::Identifier (name));
        return found != nullptr ? found->getBounds() : juce::Rectangle<int> (-1, -1, -1, -1);
    }

    // Runs the same checks for each browser type. A failed ASSERT leaves only this helper, so the
    // caller goes on to the next browser, and the trace says which one failed.
    template <typename Browser>
    void expectBrowserWithItsList (const char* name, juce::Rectangle<int> bounds)
    {
        SCOPED_TRACE (name);
        auto browser = tree->getComponent<Browser> (juce::Identifier (name));
        ASSERT_NE (browser, nullptr);
        EXPECT_EQ (browser->getBounds(), bounds);
        ASSERT_NE (browser->getComponentStyle(), nullptr);
        EXPECT_EQ (velmo::layout::styleInt (browser->getComponentStyle(), "fontHeight", 0), 13) << "its style is the skin's";

        auto& list = browser->getList();
        EXPECT_EQ (list.getParentComponent(), browser.get());
        // Child 0 is the rearmost in JUCE's drawing order, so whatever else a browser holds is
        // drawn over its list.
        EXPECT_EQ (browser->getChildComponent (0), &list);
        EXPECT_TRUE (list.isVisible());
        // The largest size_t stands for "no index", as this list is not nested in another one.
        EXPECT_EQ (list.getListIndex(), (size_t) -1) << "a top-level list";
        EXPECT_EQ (list.getBounds(), browser->getLocalBounds()) << "the browser lays its list out over its whole area";
    }

    malvor::test::LayoutTypes types;
    juce::Component parent;
    juce::Component rootView;
    // Declared after rootView, which it refers to, and before tree, so the tree is always
    // destroyed first.
    velmo::layout::Factory factory { rootView };
    std::unique_ptr<velmo::layout::Tree> tree;
    juce::String loadLog;
};

TEST_F (SmallWidgets, TheBrowsersLayOutFromTheDocumentEachOwningItsTopLevelList)
{
    ASSERT_TRUE (tree->isLoaded()) << loadLog;
    expectBrowserWithItsList<DirectoryBrowser> ("sidebar", { 0, 0, 120, 300 });
    expectBrowserWithItsList<DirectoryBankBrowser> ("banks", { 120, 0, 48, 300 });
    expectBrowserWithItsList<PresetMidiOutBrowser> ("messages", { 168, 0, 100, 150 });
    expectBrowserWithItsList<BackupBrowser> ("backups", { 168, 150, 100, 150 });
}

TEST_F (SmallWidgets, TheSevrinBackgroundHoldsItsBandViewsAndTheDrawbarIsAVerticalSliderThatDoesNotJump)
{
    auto eq = tree->getComponent<SevrinEQBackground> ("eq");
    ASSERT_NE (eq, nullptr);
    EXPECT_EQ (eq->getBounds(), juce::Rectangle<int> (268, 0, 100, 200));
    EXPECT_EQ (velmo::layout::styleNumber (eq->getComponentStyle(), "lineThickness", 0.0f), 2.0f);
    // These bounds are relative to the background, not the root: the view's x stays 10 although
    // the background itself starts at 268.
    EXPECT_EQ (boundsOf ("parameter0"), juce::Rectangle<int> (10, 0, 20, 200));
    EXPECT_EQ (tree->findComponent ("parameter0")->getParentComponent(), eq.get());

    auto drawbar = tree->getComponent<DrawbarSlider> ("drawbar");
    ASSERT_NE (drawbar, nullptr);
    EXPECT_EQ (drawbar->getBounds(), juce::Rectangle<int> (368, 0, 32, 200));
    EXPECT_EQ (drawbar->getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (drawbar->getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_FALSE (drawbar->getSliderSnapsToMousePosition());

    drawbar->setRange (0.0, 8.0, 1.0);
    // Positions grow downwards, so a smaller one is higher up. A plain vertical JUCE slider has
    // its minimum at the bottom; this one is turned over.
    EXPECT_LT (drawbar->getPositionOfValue (0.0), drawbar->getPositionOfValue (8.0)) << "the minimum sits at the top";
}

TEST_F (SmallWidgets, TheDrawbarMappingIsInvertedAndToleratesAnEmptyRange)
{
    auto drawbar = tree->getComponent<DrawbarSlider> ("drawbar");
    ASSERT_NE (drawbar, nullptr);

    // An interval of 0 turns off snapping, so the fractions below map to exact values.
    drawbar->setRange (0.0, 8.0, 0.0);
    struct Case
    {
        double proportion, value;
    };
    // The value is 8 - proportion * 8, so 0.25 gives 6, and back again (8 - 6) / 8 = 0.25. Each
    // pair is checked both ways, which shows that the two functions undo each other.
    for (const auto& c : { Case { 0.0, 8.0 }, Case { 0.25, 6.0 }, Case { 0.75, 2.0 }, Case { 1.0, 0.0 } })
    {
        EXPECT_DOUBLE_EQ (drawbar->proportionOfLengthToValue (c.proportion), c.value) << c.proportion;
        EXPECT_DOUBLE_EQ (drawbar->valueToProportionOfLength (c.value), c.proportion) << c.value;
    }

    // A range of one value: nothing to divide by; the value sits at the top.
    drawbar->setRange (3.0, 3.0, 0.0);
    // With both ends at 3, every proportion has to give that one value.
    for (const auto proportion : { 0.0, 0.5, 1.0 })
        EXPECT_DOUBLE_EQ (drawbar->proportionOfLengthToValue (proportion), 3.0) << proportion;
    // The same end as the minimum of an ordinary range, which also maps to 1.0.
    EXPECT_DOUBLE_EQ (drawbar->valueToProportionOfLength (3.0), 1.0);
    // Dividing zero by the empty range would give NaN, and that would carry on into the pixel
    // position.
    EXPECT_TRUE (std::isfinite (drawbar->getPositionOfValue (3.0)));
}

// Gives one counting callback to both kinds of cell. The count is shared and never reset, so its
// staying at 1 shows that neither the disabled cell nor the base cell called it.
TEST_F (SmallWidgets, ThePresetMidiOutCellPassesKeysOnlyWhileEnabledWhereTheBaseCellPassesNone)
{
    int passed = 0;
    // Returns true, so a true result from keyPressed goes with a key that reached the callback.
    const auto countKey = [&passed] (const velmo::layout::ListCell&, const juce::KeyPress&) {
        ++passed;
        return true;
    };
    const juce::KeyPress down (juce::KeyPress::downKey);

    PresetMidiOutListCell cell ({ 0, 2 }, { 500, 40 });
    cell.onKeyPressed = countKey;
    EXPECT_TRUE (cell.keyPressed (down));
    EXPECT_EQ (passed, 1);
    cell.setTooltip ("Program change");
    EXPECT_EQ (cell.getTooltip(), "Program change");

    // The callback is still set here, so the refusal comes from the enabled state alone.
    cell.setEnabled (false);
    EXPECT_FALSE (cell.keyPressed (down));
    EXPECT_EQ (passed, 1) << "a disabled cell passes nothing";

    // Enabled and given the same callback, yet it reports the key as unused, which leaves it free
    // for a parent component to handle.
    velmo::layout::ListCell base ({ 0, 2 });
    base.onKeyPressed = countKey;
    EXPECT_FALSE (base.keyPressed (down));
    EXPECT_EQ (passed, 1);
}
} // namespace
