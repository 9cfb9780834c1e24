// The drag-and-drop view and the file target: actions from presses, the file drag's
// callbacks, and which dropped paths are handed on.
#include "ContainersFixture.h"

using namespace malvor::test;
using velmo::layout::DragAndDropFileTarget;
using velmo::layout::DragAndDropView;

namespace
{
// Drives the two drag-and-drop views by calling their mouse and file-drag handlers directly,
// without a real pointer or system drag. These actions are placed inside either view, and the
// fixture's root target appends the id of each triggered action to a list that the tests clear and
// compare. File-drag results come back through callbacks set on the target instead. A file drag in
// progress also silences the mouse actions, so the order of the calls matters.
const char* pressActions = R"(<actions><action id="down" event="mouseDown"/><action id="popup" event="mousePopupMenu"/>
                                       <action id="enter" event="mouseEnter"/><action id="long" event="mouseLongPress"/></actions>)";
} // namespace

TEST_F (ContainersFixture, PopupClicksAreTheRightButtonAndDisabledViewsStayQuiet)
{
    // The normal colour is red and the disabled one an opaque grey, so a single pixel can tell
    // which is on top.
    load (juce::String (R"(<dragAndDropView name="d" styleName="dnd" bounds="rx:0px, ry:0px, w:40px, h:20px">)") + pressActions
              + "</dragAndDropView>",
          R"(<dragAndDropView name="dnd"><colours disabledBackgroundColour="ff808080" normalBackgroundColour="red"/></dragAndDropView>)");
    auto view = get<DragAndDropView> ("d");
    using M = juce::ModifierKeys;
    const std::pair<int, const char*> presses[] = {
        { M::rightButtonModifier, "popup" },
        { M::leftButtonModifier, "down" },
        // ctrl is the command key here: a ctrl-click stays a click.
        { M::leftButtonModifier | M::ctrlModifier, "down" },
    };
    for (const auto& [mods, expected] : presses)
    {
        // Each press is compared with the whole list, so a right click that also sent "down" would
        // fail.
        actions.clear();
        view->mouseDown (eventAt (*view, { 5.0f, 5.0f }, M (mods)));
        EXPECT_EQ (actions, juce::Array<juce::var> ({ expected })) << expected;
    }

    // Both events used below have an action attached, so an empty list means that the disabled
    // state held them back.
    view->setEnabled (false);
    actions.clear();
    view->mouseDown (eventAt (*view, { 5.0f, 5.0f }, M::leftButtonModifier));
    view->mouseEnter (eventAt (*view, { 5.0f, 5.0f }));
    EXPECT_TRUE (actions.isEmpty());
    EXPECT_EQ (render (*view).getPixelAt (20, 10).getARGB(), 0xff808080u) << "covered by the disabled colour";
}

TEST_F (ContainersFixture, AFileTargetFollowsTheFileDragAndHandsOnOnlyExistingFiles)
{
    load (juce::String (R"(<dragAndDropFileTarget name="t" styleName="plain" bounds="rx:0px, ry:0px, w:40px, h:20px">)") + pressActions
          + "</dragAndDropFileTarget>");
    auto target = get<DragAndDropFileTarget> ("t");

    // This has to run before the callbacks are assigned further down.
    EXPECT_FALSE (target->isInterestedInFileDrag ({ "/tmp/x.wav" })) << "no interest callback: no file drag";
    target->mouseDown (eventAt (*target, { 5.0f, 5.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (actions, juce::Array<juce::var> ({ "down" }));

    juce::StringArray calls;
    juce::StringArray dropped;
    target->onIsInterestedInFileDrag = [] (const juce::StringArray&) { return true; };
    target->onFileDragEnter = [&] (const juce::StringArray&, int, int) { calls.add ("enter"); };
    // The x position goes into the entry so that the two moves can be told apart.
    target->onFileDragMove = [&] (const juce::StringArray&, int x, int) { calls.add ("move " + juce::String (x)); };
    target->onFileDragExit = [&] (const juce::StringArray&) { calls.add ("exit"); };
    target->onFilesDropped = [&] (const juce::StringArray& files, int, int) { dropped = files; };

    actions.clear();
    // The mouse enters between the drag's enter and exit, where it must send nothing. The same
    // call after the exit sends its action again.
    target->fileDragEnter ({ "/tmp/x.wav" }, 1, 1);
    target->mouseEnter (eventAt (*target, { 1.0f, 1.0f }));
    target->fileDragMove ({ "/tmp/x.wav" }, 2, 1);
    target->fileDragMove ({ "/tmp/x.wav" }, 3, 1);
    target->fileDragExit ({ "/tmp/x.wav" });
    EXPECT_EQ (calls.joinIntoString (","), "enter,move 2,move 3,exit");
    EXPECT_TRUE (actions.isEmpty()) << "the mouse stays quiet during a file drag";
    target->mouseEnter (eventAt (*target, { 1.0f, 1.0f }));
    EXPECT_EQ (actions, juce::Array<juce::var> ({ "enter" }));

    // The temporary name does not exist yet, so it can be created as a folder.
    const auto folder = juce::File::createTempFile ("drop");
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("take.wav");
    ASSERT_TRUE (file.replaceWithText ("x"));
    LogCapture log;
    calls.clear();
    // One of the five paths passes. The others are a folder, a missing file, a relative path and a
    // device, which exists but is not a regular file, hence four log lines.
    target->filesDropped ({ file.getFullPathName(), folder.getFullPathName(), folder.getChildFile ("gone.wav").getFullPathName(),
                            "relative.wav", "/dev/null" },
                          4, 4);
    EXPECT_EQ (dropped, juce::StringArray (file.getFullPathName()));
    EXPECT_EQ (log.linesWith ("Dropped path skipped, not an existing regular file").size(), 4);

    // With no path left, the drop callback is not called and the exit callback runs in its place.
    // The single "exit" also shows that the earlier drop, which had a file to hand on, did not
    // report an exit.
    dropped.clear();
    target->filesDropped ({ folder.getFullPathName() }, 4, 4);
    EXPECT_TRUE (dropped.isEmpty());
    EXPECT_EQ (calls.joinIntoString (","), "exit") << "nothing left: the drag just leaves";
    EXPECT_FALSE (target->isFileDragInProgress());
    folder.deleteRecursively();
}

TEST_F (ContainersFixture, AFileTargetHeldPastTheLongPressTimeTriggersTheLongPressOnly)
{
    load (juce::String (R"(<dragAndDropFileTarget name="t" styleName="plain" longPressEnabled="true" longPressTimeMs="10"
                                  bounds="rx:0px, ry:0px, w:40px, h:20px">)")
          + pressActions + "</dragAndDropFileTarget>");
    auto target = get<DragAndDropFileTarget> ("t");
    ASSERT_TRUE (target->isLongPressEnabled());
    // No release follows, so the press is still held when the 10 ms run out.
    target->mouseDown (eventAt (*target, { 5.0f, 5.0f }, juce::ModifierKeys::leftButtonModifier));
    // The long press arrives later, through the message loop, so the loop has to run here.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return actions.contains ("long"); }));
    // With long press enabled the press does not send "down" at once, unlike in the test above
    // where the attribute is absent.
    EXPECT_EQ (actions, juce::Array<juce::var> ({ "long" }));
}
