// The drop-target widget with the shipped skin: the rounded drop area's two coats with
// single-coat corners, the transparent target and a target without a style; its
// callbacks (none installed refuses every drag and ignores every event); and the drag
// payloads a juce::var carries: the application's record and the grid's three.
#include "Product/Resources/ApplicationResources.h"
#include "app/ui/layout/DragAndDropTargetView.h"
#include "app/ui/layout/grid/State.h"
#include "app/ui/shell/AppDragAndDropData.h"
#include "support/LayoutTrees.h"
#include "support/LayoutTypes.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/SkinManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using velmo::malvor::common::layout::DragAndDropTargetView;

// Loads one tree with two drop targets, one in a rounded style and one transparent, for each test.
// Members are built in the order declared, so the layout types come first and rootView exists
// before the factory that is constructed from it.
struct DragAndDropTarget : ::testing::Test
{
    DragAndDropTarget()
    {
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        rootView.setBounds (0, 0, 1000, 800);
        parent.setBounds (0, 0, 300, 100);
        // The skins must be in the factory before the tree loads, because the widgets look up
        // their styleName there.
        factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (
            malvor::test::sourceRoot().getChildFile ("Product/Resources/mvc/styles/styles.xml").loadFileAsString()));
        // Capturing starts after the skins are read, so loadLog holds only the lines of the tree's
        // own loading, which the tests print when a target is absent.
        malvor::test::LogCapture log;
        tree = malvor::test::loadTreeInto (parent, "dropTargets.xml", factory, nullptr, juce::ValueTree::fromXml (R"(
            <layout><view name="root" styleName="transparentView" bounds="rx:0%, ry:0%, w:100%, h:100%"><subviews>
              <dragAndDropTargetView name="presetsDragTarget" styleName="directoryDragAndDropTarget" bounds="rx:0px, ry:0px, w:100px, h:60px"/>
              <dragAndDropTargetView name="hidden" styleName="transparentTarget" bounds="rx:100px, ry:0px, w:100px, h:60px"/>
            </subviews></view></layout>)"));
        loadLog = log.lines().joinIntoString ("\n");
    }

    // Drops the tree while the factory and the parent component it was loaded into still exist.
    ~DragAndDropTarget() override { tree.reset(); }

    std::shared_ptr<DragAndDropTargetView> target (const char* name) const { return tree->getComponent<DragAndDropTargetView> (name); }

    static juce::Image draw (juce::Component& component)
    {
        // The image starts cleared to transparent, so any alpha read later comes from the
        // component's own painting.
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
        return image;
    }

    // Only the description differs between tests; the source component and the position are fixed
    // fillers.
    juce::DragAndDropTarget::SourceDetails details (const juce::var& description) { return { description, &parent, { 5, 5 } }; }

    malvor::test::LayoutTypes types;
    juce::Component parent, rootView;
    velmo::layout::Factory factory { rootView };
    std::unique_ptr<velmo::layout::Tree> tree;
    juce::String loadLog;
};

// Alpha tells how many coats a pixel received: the corners lie outside the rounded rectangle and
// get one, the rest gets both.
TEST_F (DragAndDropTarget, TheRoundedDropAreaShowsTwoCoatsInsideAndOneInItsCorners)
{
    ASSERT_TRUE (tree->isLoaded()) << loadLog;
    auto presets = target ("presetsDragTarget");
    ASSERT_NE (presets, nullptr);
    EXPECT_EQ (presets->getBounds(), juce::Rectangle<int> (0, 0, 100, 60));

    // 0x88 over nothing is one coat; a second gives 1 - (1 - 0x88/255)^2 of 255, 0xc7.
    const auto image = draw (*presets);
    const auto corner = image.getPixelAt (0, 0), inside = image.getPixelAt (50, 30), edge = image.getPixelAt (50, 0);
    EXPECT_NEAR (corner.getAlpha(), 0x88, 2) << corner.toDisplayString (true);
    // 0x88 is 136, which leaves 0.467 uncovered; two coats leave 0.218, so the alpha is about 199,
    // or 0xc7. The tolerance of 2 allows for rounding.
    EXPECT_NEAR (inside.getAlpha(), 0xc7, 2) << inside.toDisplayString (true);
    EXPECT_NEAR (edge.getAlpha(), 0xc7, 2) << "the straight edges are inside the rounded rectangle";
    // Forcing the alpha to full leaves only the colour to compare, which must be the same under
    // one coat or two.
    for (auto c : { corner, inside })
        EXPECT_EQ (c.withAlpha ((juce::uint8) 255), juce::Colour (0xff252525)) << c.toDisplayString (true);
    for (const auto& [x, y] : std::vector<std::pair<int, int>> { { 99, 0 }, { 0, 59 }, { 99, 59 } })
        EXPECT_NEAR (image.getPixelAt (x, y).getAlpha(), 0x88, 2) << x << "," << y;
}

TEST_F (DragAndDropTarget, TheTransparentTargetAndATargetWithoutAStyleShowNothing)
{
    ASSERT_TRUE (tree->isLoaded()) << loadLog;
    ASSERT_NE (target ("hidden"), nullptr) << loadLog;
    // Built directly rather than through the tree, so no style is ever applied to it.
    DragAndDropTargetView bare ({ &factory.getAnimationManager(), {} });
    // draw takes its image size from the component, and the loop reads pixels as far as (99, 59).
    bare.setSize (100, 60);
    for (auto* view : { target ("hidden").get(), &bare })
    {
        const auto image = draw (*view);
        for (const auto& [x, y] : std::vector<std::pair<int, int>> { { 0, 0 }, { 50, 30 }, { 99, 59 } })
            EXPECT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << view->getName() << " " << x << "," << y;
    }
}

// The three event calls return nothing to compare; the test passes when they get through with no
// callback installed.
TEST_F (DragAndDropTarget, WithoutCallbacksEveryDragIsRefusedAndEveryEventIgnored)
{
    ASSERT_TRUE (tree->isLoaded()) << loadLog;
    auto presets = target ("presetsDragTarget");
    const auto payload = details (juce::var (new velmo::malvor::common::AppDragAndDropData (true, &parent)));
    EXPECT_FALSE (presets->isInterestedInDragSource (payload));
    presets->itemDragEnter (payload);
    presets->itemDragExit (payload);
    presets->itemDropped (payload);
}

TEST_F (DragAndDropTarget, TheCallbacksGetTheViewAndTheDescriptionOfEachEvent)
{
    ASSERT_TRUE (tree->isLoaded()) << loadLog;
    auto presets = target ("presetsDragTarget");
    juce::StringArray events;
    // Makes a handler that writes the event, the view's name and the description as one line. The
    // event pointer is captured by value because the parameter is gone once record returns, while
    // events is shared by reference.
    const auto record = [&] (const char* event) {
        return [&events, event] (const DragAndDropTargetView& view, const juce::var& description) {
            events.add (juce::String (event) + " " + view.getName() + " " + description.toString());
        };
    };
    presets->itemDragEnterCallback = record ("enter");
    presets->itemDragExitCallback = record ("exit");
    presets->itemDroppedCallback = record ("drop");
    // The view hands back this callback's answer, so only the description "preset" is accepted. It
    // records nothing, which keeps the interest queries out of the events list.
    presets->isInterestedCallback = [] (const DragAndDropTargetView&, const juce::var& description) { return description == "preset"; };

    EXPECT_TRUE (presets->isInterestedInDragSource (details ("preset")));
    EXPECT_FALSE (presets->isInterestedInDragSource (details ("capture")));
    presets->itemDragEnter (details ("preset"));
    presets->itemDragExit (details ("preset"));
    presets->itemDragEnter (details ("preset"));
    // A drop is reported without an exit before it, so code that clears a highlight on exit must
    // clear it on drop as well.
    presets->itemDropped (details ("preset"));
    EXPECT_EQ (events, juce::StringArray ({ "enter presetsDragTarget preset", "exit presetsDragTarget preset",
                                            "enter presetsDragTarget preset", "drop presetsDragTarget preset" }));
}

// A receiver sees only a juce::var and tells the payloads apart by dynamic_cast on the object
// inside, so a cast to the wrong class has to give null.
TEST (DragPayloads, EachTravelsInAVarAndIsKnownByItsClass)
{
    using velmo::layout::grid::State;
    const juce::var slot (new State::DragAndDropData (State::DragAndDropData::slotKind, { 1, 4 }));
    // The id is above 2147483647, the largest signed 32-bit value, so it would not fit a signed
    // field.
    const juce::var device (new State::DeviceDragAndDropData (4000000000u, "capture-key"));
    const juce::var port (new State::PortDragAndDropData (7, "Input 3", 1));

    auto* block = dynamic_cast<State::DragAndDropData*> (slot.getObject());
    ASSERT_NE (block, nullptr);
    EXPECT_EQ (block->kind, 0);
    EXPECT_EQ (block->source, (velmo::IndexPath { 1, 4 }));
    EXPECT_EQ (dynamic_cast<State::DeviceDragAndDropData*> (slot.getObject()), nullptr);

    auto* model = dynamic_cast<State::DeviceDragAndDropData*> (device.getObject());
    ASSERT_NE (model, nullptr);
    EXPECT_EQ (model->modelId, 4000000000u) << "the repository's ids are unsigned 32-bit";
    EXPECT_EQ (model->key, "capture-key");

    auto* input = dynamic_cast<State::PortDragAndDropData*> (port.getObject());
    ASSERT_NE (input, nullptr);
    EXPECT_EQ (input->value, 7);
    EXPECT_EQ (input->name, "Input 3");
    // The flag is stored as a number, and the check asks only that it is not zero.
    EXPECT_NE (input->isInput, 0);
    EXPECT_EQ (dynamic_cast<State::DragAndDropData*> (port.getObject()), nullptr);
}

TEST (DragPayloads, TheApplicationRecordForgetsASourceThatHasGoneAndOffTheWindowsIsNotOverTheApplication)
{
    auto source = std::make_unique<juce::Component>();
    // The var takes its own reference to the record, so the record stays alive after the temporary
    // pointer ends with this statement.
    const juce::var held (velmo::malvor::common::AppDragAndDropData::makeForCurrentMousePosition (source.get()).get());
    auto* record = dynamic_cast<velmo::malvor::common::AppDragAndDropData*> (held.getObject());
    ASSERT_NE (record, nullptr);
    EXPECT_FALSE (record->overApplication) << "no window of the application is on the desktop";
    EXPECT_EQ (record->sourceComponent.getComponent(), source.get());
    // The record does not own its source: deleting the component turns the stored pointer to null
    // while the var still holds the record, so a receiver must check for null before using it.
    source.reset();
    EXPECT_EQ (record->sourceComponent.getComponent(), nullptr);
}
} // namespace
