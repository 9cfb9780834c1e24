// The top bar in the program over a booted simulated unit: its strip over the main view, the
// unit's name and picture, the section buttons following "selectedSection", undo and redo
// following the unit's depths, and the volume value with its 500 ms hold on the stepped clock.
#include "TopBarProgram.h"

using namespace malvor::test;
using namespace velmo::malvor::common;
namespace pb = malvor_protobuf_v2;

namespace
{
TEST_F (TopBarProgram, TheBarShowsTheUnitsNameAndPictureAndTheSectionsAndFollowsTheUndoDepths)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    EXPECT_EQ (boundsOf ("topBarView"), juce::Rectangle<int> (0, 0, 1064, 48));
    EXPECT_EQ (boundsOf ("usbDeviceNameEditor"), juce::Rectangle<int> (76, 7, 300, 32));
    EXPECT_EQ (boundsOf ("usbDeviceDrawableButton"), juce::Rectangle<int> (48, 12, 24, 24));
    expectNear (boundsOf ("gridButton"), { 362, 0, 128, 48 }, 1); // centred at 40 %
    expectNear (boundsOf ("directoryButton"), { 574, 0, 128, 48 }, 1); // centred at 60 %
    EXPECT_TRUE (visible ("usbDeviceDrawableButton"));
    EXPECT_FALSE (visible ("newDeviceAddedDot"));
    EXPECT_FALSE (visible ("cloudButton"));

    // The unit's own name, as its device state controller holds it.
    auto* provider = velmo::malvor::StateProvider::getInstanceWithoutCreating();
    ASSERT_NE (provider, nullptr);
    const auto current = provider->getConnectionStateController().getCurrentDevice();
    ASSERT_NE (current, nullptr);
    auto editor = std::dynamic_pointer_cast<velmo::layout::TextEditor> (bar->getComponent ("usbDeviceNameEditor"));
    ASSERT_NE (editor, nullptr);
    EXPECT_TRUE (current->getDeviceCustomName().isNotEmpty());
    EXPECT_EQ (editor->getText(), current->getDeviceCustomName());

    // Sections: directory by default, then whatever "selectedSection" says.
    const auto toggled = [&] (const char* name) {
        auto button = std::dynamic_pointer_cast<juce::Button> (bar->getComponent (name));
        return button != nullptr && button->getToggleState();
    };
    auto main = getMainStateController()->getMainModel();
    const struct { int section; bool directory, grid, cloud; } sections[] {
        { 1, false, true, false }, { 2, false, false, true }, { 0, true, false, false } };
    for (const auto& c : sections)
    {
        main->set ("selectedSection", c.section);
        EXPECT_EQ (toggled ("directoryButton"), c.directory) << c.section;
        EXPECT_EQ (toggled ("gridButton"), c.grid) << c.section;
        EXPECT_EQ (toggled ("cloudButton"), c.cloud) << c.section;
    }

    // Undo and redo follow the depths the unit reports.
    auto undoRedo = subModel ("undoRedo");
    ASSERT_NE (undoRedo, nullptr);
    const struct { int undo, redo; } depths[] { { 0, 0 }, { 2, 0 }, { 0, 1 }, { 3, 4 } };
    for (const auto& d : depths)
    {
        undoRedo->set ("undoFrames", d.undo);
        undoRedo->set ("redoFrames", d.redo);
        EXPECT_EQ (visible ("undoButton"), d.undo > 0) << d.undo << "/" << d.redo;
        EXPECT_EQ (visible ("redoButton"), d.redo > 0) << d.undo << "/" << d.redo;
        EXPECT_EQ (visible ("undoRepoSeparatorView"), d.undo > 0 || d.redo > 0) << d.undo << "/" << d.redo;
    }
}

TEST_F (TopBarProgram, TheVolumeValueShowsWhileTheVolumeChangesAndHidesHalfASecondAfterTheLastChange)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    auto volume = subModel ("masterVolume");
    auto undoRedo = subModel ("undoRedo");
    ASSERT_NE (volume, nullptr);
    undoRedo->set ("undoFrames", 1);
    undoRedo->set ("redoFrames", 0);
    stepTo (clock.now - start + 600.0);
    ASSERT_FALSE (visible ("masterVolumeLabel"));

    const struct { double volume; const char* text; } values[] { { 0.125, "12" }, { 0.375, "38" }, { 1.0, "100" }, { 0.0, "0" } };
    for (const auto& v : values)
    {
        volume->set ("masterVolume", v.volume);
        EXPECT_EQ (volumeText(), v.text) << v.volume;
        EXPECT_TRUE (visible ("masterVolumeLabel"));
        EXPECT_FALSE (visible ("undoButton")) << "the value takes undo's place";
        stepTo (clock.now - start + 300.0); // changes 300 ms apart keep it up
        EXPECT_TRUE (visible ("masterVolumeLabel")) << v.volume;
    }
    stepTo (clock.now - start + 250.0);
    EXPECT_FALSE (visible ("masterVolumeLabel")) << "500 ms after the last change";
    EXPECT_TRUE (visible ("undoButton"));
    EXPECT_FALSE (visible ("redoButton"));

    // A drag start shows the value, disengages and tells the main view; its end hides the value.
    bar->performAction ("volumeDragStart", {});
    EXPECT_TRUE (visible ("masterVolumeLabel"));
    EXPECT_FALSE (static_cast<bool> (volume->get ("engaged")));
    bar->performAction ("volumeDragEnd", {});
    EXPECT_FALSE (visible ("masterVolumeLabel"));

    // Each knob value goes to the unit as one message.
    const auto before = volumeMessages().size();
    for (const double value : { 0.25, 0.5, 0.75 })
        EXPECT_TRUE (bar->performAction ("volumeChange", { nullptr, juce::var (value) }));
    ASSERT_TRUE (InProcessProgram::until ([&] { stepTo (clock.now - start + 10.0); return volumeMessages().size() >= before + 3; }))
        << "three volume messages after " << before;
    const auto messages = volumeMessages();
    ASSERT_EQ (messages.size(), before + 3);
    EXPECT_FLOAT_EQ (messages[before].volume(), 0.25f);
    EXPECT_FLOAT_EQ (messages[before + 2].volume(), 0.75f);
}
} // namespace

namespace
{
TEST_F (TopBarProgram, EnteringTheBarClearsTheGridsHoverMarks)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    auto* gridState = getMainStateController()->getGridStateController();
    ASSERT_NE (gridState, nullptr);
    auto* grid = gridState->getGridModel();
    ASSERT_NE (grid, nullptr);
    grid->set ("hoverDevice", 2);
    grid->set ("hoverInputPort", 1);
    grid->set ("hoverOutputPort", 3);
    grid->set ("hoveredSlot", velmo::IndexPath (1, 2).toVar());
    EXPECT_TRUE (bar->performAction ("resetHoverDevice", {}));
    EXPECT_EQ (static_cast<int> (grid->get ("hoverDevice")), -1);
    EXPECT_EQ (static_cast<int> (grid->get ("hoverInputPort")), -1);
    EXPECT_EQ (static_cast<int> (grid->get ("hoverOutputPort")), -1);
    EXPECT_EQ (velmo::IndexPath::fromVar (grid->get ("hoveredSlot")), velmo::IndexPath (-1, -1));
}
} // namespace
