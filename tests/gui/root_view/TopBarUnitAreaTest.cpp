// The top bar's unit area in the program over booted simulated units: renaming the unit in
// place (Return renames once and says so in a toast, Escape restores, the same name again or a
// click elsewhere after Escape renames nothing), the pencil behind the name, and the dot and
// toast of a newly plugged unit with the list of such units.
#include "TopBarProgram.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
struct TopBarUnitArea : TopBarProgram
{
    /** The names the units received, in order. */
    juce::StringArray renamesAtUnit() const
    {
        juce::StringArray names;
        for (const auto& frame : unit->framesOfType ((int) velmo::malvor::usb::MalvorMessageType::Version))
        {
            const auto message = frame.frame.parsed<pb::VersionMessage>();
            if (message.has_custom_name())
                names.add (juce::String::fromUTF8 (message.custom_name().data(), (int) message.custom_name().size()));
        }
        return names;
    }

    juce::Colour textColour() const
    {
        auto* style = nameEditor()->getComponentStyle();
        return style != nullptr ? style->getColour ("normalTextColour") : juce::Colour();
    }

    /** The colour the editor's caret is drawn in. */
    juce::Colour caretColour() const { return nameEditor()->findColour (juce::CaretComponent::caretColourId, true); }

    juce::StringArray newDevices() const
    {
        juce::StringArray paths;
        const auto list = getMainStateController()->getMainModel()->get ("newConnectedDevices");
        if (const auto* entries = list.getArray())
            for (const auto& entry : *entries)
                paths.add (entry.toString());
        return paths;
    }

    /** Where the pencil goes behind that text: editor x + the text's width in its font + 3. */
    int pencilXFor (const juce::String& text) const
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (nameEditor()->getFont(), text, 0.0f, 0.0f);
        return (int) (76.0f + glyphs.getBoundingBox (0, -1, true).getWidth() + 3.0f);
    }

    /** What the connection controller posts when a unit went. */
    static void removed (const juce::String& path)
    {
        velmo::malvor::NotificationService::getInstance()->sendNotification (
            velmo::mvc::Notification().setName ("didRemoveDisconnectedDeviceNotification").setData (path));
    }

    /** Delivers what the editor posted (its text-change and Return messages come later). */
    void settle() { stepTo (clock.now - start + 20.0); }

    /** Types Return in the editor and lets it take effect. */
    void pressReturn()
    {
        nameEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        settle();
    }

    /** Waits until the unit's controller holds the name (its status is polled). */
    bool unitNameIs (const juce::String& name)
    {
        return InProcessProgram::until ([&] {
            stepTo (clock.now - start + 10.0);
            return currentUnit()->getDeviceCustomName() == name;
        });
    }

    const juce::Colour success { 0xff45f862 }, white { 0xffffffff };
};

TEST_F (TopBarUnitArea, ReturnRenamesTheUnitOnceWithAToastAndTheSameNameAgainGivesNone)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    auto editor = nameEditor();
    ASSERT_NE (editor, nullptr);
    auto current = currentUnit();
    ASSERT_NE (current, nullptr);
    EXPECT_EQ (editor->getNameType(), layout::MalvorNameTextEditor::device);
    EXPECT_EQ (boundsOf ("usbDeviceEditImage").getX(), pencilXFor (editor->getText()));
    countToasts();

    editor->grabKeyboardFocus();
    ASSERT_TRUE (editor->hasKeyboardFocus (true));
    EXPECT_EQ (textColour(), success) << "the name is green while it is edited";
    EXPECT_EQ (caretColour(), success) << "and so is its caret";
    EXPECT_FALSE (visible ("usbDeviceEditImage"));

    editor->setText ("Studio Amp", true); // as typed: the pencil follows
    settle();
    EXPECT_EQ (boundsOf ("usbDeviceEditImage").getX(), pencilXFor ("Studio Amp"));
    pressReturn();
    EXPECT_FALSE (editor->hasKeyboardFocus (true)) << "Return ends the edit";
    EXPECT_EQ (textColour(), white);
    EXPECT_EQ (caretColour(), white);
    EXPECT_TRUE (unitNameIs ("Studio Amp"));
    EXPECT_EQ (shownToast(), current->getDeviceName() + " (" + current->getDeviceSerialNumber() + ") will now be displayed as Studio Amp.");
    EXPECT_TRUE (current->getDeviceName().isNotEmpty() && current->getDeviceSerialNumber().isNotEmpty());
    ASSERT_TRUE (InProcessProgram::until ([&] {
        stepTo (clock.now - start + 10.0);
        return renamesAtUnit().size() >= 1;
    }));
    EXPECT_EQ (renamesAtUnit(), juce::StringArray ("Studio Amp")) << "Return and the focus loss after it rename once";
    EXPECT_EQ (toastsQueued, 1);

    // The same name again: nothing is sent and no toast comes.
    editor->grabKeyboardFocus();
    pressReturn();
    stepTo (clock.now - start + 300.0);
    EXPECT_EQ (toastsQueued, 1);
    EXPECT_EQ (renamesAtUnit().size(), 1);
}

TEST_F (TopBarUnitArea, EscapeRestoresTheNameAndAClickElsewhereRenamesToTheCleanText)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    auto editor = nameEditor();
    auto current = currentUnit();
    ASSERT_NE (current, nullptr);
    const auto original = current->getDeviceCustomName();
    countToasts();

    editor->grabKeyboardFocus();
    editor->setText ("Half typed", true);
    settle();
    editor->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    settle();
    EXPECT_EQ (editor->getText(), original) << "Escape puts the stored name back";
    EXPECT_FALSE (editor->hasKeyboardFocus (true));
    EXPECT_EQ (textColour(), white);
    EXPECT_EQ (boundsOf ("usbDeviceEditImage").getX(), pencilXFor (original));
    EXPECT_EQ (current->getDeviceCustomName(), original);

    // Losing the focus to a click elsewhere stores the clean text.
    editor->grabKeyboardFocus();
    editor->setText ("  Back   line ", true);
    settle();
    clickAt ({ 900, 400 });
    EXPECT_FALSE (editor->hasKeyboardFocus (true));
    EXPECT_TRUE (unitNameIs ("Back line"));
    EXPECT_EQ (shownToast(), current->getDeviceName() + " (" + current->getDeviceSerialNumber() + ") will now be displayed as Back line.");
    EXPECT_EQ (toastsQueued, 1);

    // A name of spaces committed with Return renames to the unit's default name.
    editor->grabKeyboardFocus();
    editor->setText (" ", true);
    settle();
    pressReturn();
    EXPECT_TRUE (unitNameIs (current->getDeviceName()));
    EXPECT_EQ (editor->getText(), current->getDeviceName()) << "a blank field shows the name it fell back to";

    // Suspension ends an edit without a rename; the typed text stays.
    editor->grabKeyboardFocus();
    editor->setText ("Paused edit", true);
    settle();
    getMainStateController()->getMainModel()->set ("applicationSuspended", true);
    settle();
    EXPECT_FALSE (editor->hasKeyboardFocus (true));
    EXPECT_EQ (editor->getText(), "Paused edit");
    EXPECT_EQ (current->getDeviceCustomName(), current->getDeviceName());
}

TEST_F (TopBarUnitArea, ASecondUnitBringsTheDotAndItsToastAndItsRemovalTakesThemAway)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    countToasts();
    EXPECT_FALSE (visible ("newDeviceAddedDot"));

    program.plug (pathB);
    ASSERT_GE (stepUntil ([&] { return visible ("newDeviceAddedDot"); }, clock.now - start + 5000.0), 0.0);
    EXPECT_EQ (newDevices(), juce::StringArray (pathB));
    EXPECT_EQ (boundsOf ("newDeviceAddedDot"), juce::Rectangle<int> (68, 11, 8, 8));
    EXPECT_EQ (shownToast(), "New device connection detected.");
    EXPECT_GE (toastsQueued, 1);

    // A path the list does not hold changes nothing.
    getMainStateController()->getMainModel()->set ("newConnectedDevices", juce::Array<juce::var> { juce::var (pathB), juce::var (pathB) });
    removed ("/dev/hidraw-z");
    stepTo (clock.now - start + 50.0);
    EXPECT_EQ (newDevices().size(), 2);
    EXPECT_TRUE (visible ("newDeviceAddedDot"));

    // The same path listed twice: one removal leaves the dot, the next takes it away.
    program.unplug (pathB);
    ASSERT_GE (stepUntil ([&] { return newDevices().size() == 1; }, clock.now - start + 5000.0), 0.0);
    EXPECT_TRUE (visible ("newDeviceAddedDot"));
    removed (pathB);
    stepTo (clock.now - start + 50.0);
    EXPECT_TRUE (newDevices().isEmpty());
    EXPECT_FALSE (visible ("newDeviceAddedDot"));
}
} // namespace
