// The IR loaders' load buttons and invert controls: the IR's name, "Choose IR file", "No Impulse
// Responses available" or a missing IR with its warning icon after the text, the font height by
// the text's length, one blink while IRs are tried, and the invert button's half turn.
#include "IrLoaderPanelsProgram.h"

#include "app/ui/shell/MeasureFirstLineBounds.h"
#include "velmo_core/data/FontResources.h"

using namespace malvor::test;

namespace
{
struct IrLoadButtons : IrLoaderPanelsProgram
{
    // The height is read from the button's style, where it is held as text, so this is the size
    // chosen for the current caption.
    static float fontHeight (Panel& shown, const juce::String& button)
    {
        auto* style = part<velmo::layout::TextButton> (shown, button)->getComponentStyle();
        return (float) style->getString ("fontHeight").getDoubleValue();
    }

    /** Where the missing-IR icon belongs: 20 pixels after the text, measured in the button's font. */
    static int iconX (Panel& shown, const juce::String& button)
    {
        // The font uses the height now in force, so a long caption at 13 is measured at 13. The
        // width is rounded up before the gap is added: 100.2 pixels of text would put the icon at
        // 121.
        auto shownButton = part<velmo::layout::TextButton> (shown, button);
        auto* style = shownButton->getComponentStyle();
        auto font = velmo::font::FontResources::getInstance()->getFont (style->getString ("fontName")).withHeight (fontHeight (shown, button));
        const auto text = shownButton->getButtonText();
        return (int) std::ceil (velmo::malvor::common::measureFirstLineBounds (font, text.toRawUTF8()).getWidth()) + 20;
    }
};
} // namespace

TEST_F (IrLoadButtons, TheButtonNamesTheIrWhatStandsForNoneOrTheMissingOneWithItsIconAfterTheText)
{
    ASSERT_TRUE (boot());
    // The prefix has 17 characters and this name 24. One character less makes 40, which keeps the
    // height of 16, while 41 drops it to 13; the two cases using it stand on either side of that
    // limit.
    const juce::String fortyOne ("012345678901234567890123"); // after "Missing IR file: ": 41 characters
    // "ir" and "name" are the parameter ids that receive "key" and "kept". The second loader of a
    // dual panel uses 10 and 23 where the first cases use 2 and 22.
    const struct
    {
        int id;
        const char* button;
        int ir, name;
        juce::String key, kept;
        juce::String text;
        bool icon;
        float height;
    } cases[] {
        { 29001, "loadButton", 2, 22, "CIR_B", "", "IR B", false, 16.0f },
        { 29001, "loadButton", 2, 22, "", "", "Choose IR file", false, 16.0f },
        { 29001, "loadButton", 2, 22, "CIR_X", "Old Room", "Missing IR file: Old Room", true, 16.0f },
        { 29001, "loadButton", 2, 22, "CIR_X", "", "Missing IR file", true, 16.0f },
        { 29001, "loadButton", 2, 22, "CIR_X", fortyOne.dropLastCharacters (1), "Missing IR file: " + fortyOne.dropLastCharacters (1), true, 16.0f },
        { 29001, "loadButton", 2, 22, "CIR_X", fortyOne, "Missing IR file: " + fortyOne, true, 13.0f },
        { 29003, "loadButton1", 10, 23, "CIR_Y", "Hall 2", "Missing IR file: Hall 2", true, 16.0f },
        { 29003, "loadButton1", 10, 23, "CIR_C", "Hall 2", "IR C", false, 16.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        auto shown = show (c.id);
        ASSERT_NE (shown, nullptr);
        // The IR is cleared first so that nothing of the previous case stays, then the kept name
        // is reported, and the key last, so the name is already there when a missing IR needs it.
        report (c.id, c.ir, "");
        report (c.id, c.name, c.kept);
        report (c.id, c.ir, c.key);
        EXPECT_EQ (buttonText (*shown, c.button), c.text);
        // A missing IR or none at all leaves the button enabled, since another can still be
        // chosen; compare the empty library below.
        EXPECT_TRUE (part (*shown, c.button)->isEnabled());
        EXPECT_EQ (fontHeight (*shown, c.button), c.height);
        // The icon's name is the button's name with a suffix, such as "loadButton1missingIrIcon",
        // which gives each loader of a dual panel its own.
        auto icon = part (*shown, juce::String (c.button) + "missingIrIcon");
        ASSERT_NE (icon, nullptr);
        EXPECT_EQ (icon->isVisible(), c.icon);
        if (c.icon)
        {
            EXPECT_EQ (icon->getX(), iconX (*shown, c.button));
        }
    }
}

TEST_F (IrLoadButtons, AnEmptyLibraryHasNoIrToChoose)
{
    // Has to be set before boot, which brings up the program with the library it will have.
    withIrs = false;
    ASSERT_TRUE (boot (numLoaderParameters, true));
    auto shown = show (29003);
    ASSERT_NE (shown, nullptr);
    report (29003, 2, "");
    EXPECT_EQ (buttonText (*shown, "loadButton0"), "No Impulse Responses available");
    EXPECT_FALSE (part (*shown, "loadButton0")->isEnabled());
    // The arrows have nothing to step to.
    EXPECT_EQ (sentBy (29003, [&] { shown->performAction ("loadNextIr", { part (*shown, "loadNextButton0").get(), {} }); }, 0).size(), 0);
}

TEST_F (IrLoadButtons, TriedIrsBlinkOnceAndTheBlinkEndsWithTheAuditionAndWithTheView)
{
    ASSERT_TRUE (boot());
    auto shown = show (29001);
    ASSERT_NE (shown, nullptr);
    auto button = part<velmo::layout::TextButton> (*shown, "loadButton");
    click (*shown, "loadButton");
    EXPECT_EQ (shown->getBlinkingAnimation(), nullptr) << "an open list alone does not blink";

    clickIr (*shown, "B");
    // Holding the animation keeps it available after the panel lets go of it, so that its end can
    // be checked, and lets the second pick be compared by identity.
    const auto blink = shown->getBlinkingAnimation();
    ASSERT_NE (blink, nullptr);
    EXPECT_TRUE (blink->isRunning());
    EXPECT_TRUE (button->isUsingAlternateFont());
    EXPECT_TRUE (button->getToggleState());
    clickIr (*shown, "C");
    EXPECT_EQ (shown->getBlinkingAnimation(), blink) << "a second audition keeps the one blink";

    // The selected text's strength goes between 0.5 and 1.
    float lowest = 1.0f, highest = 0.0f;
    // Forty steps of 20 ms sample 800 ms of the blink. Samples can miss the exact turning points,
    // so the limits below are looser than 0.5 and 1, and 0.49 leaves room for rounding.
    for (int step = 0; step < 40; ++step)
    {
        settle (20.0);
        const auto alpha = button->getComponentStyle()->getColour ("selectedTextColour").getFloatAlpha();
        lowest = std::min (lowest, alpha);
        highest = std::max (highest, alpha);
    }
    EXPECT_LT (lowest, 0.6f);
    EXPECT_GT (highest, 0.9f);
    EXPECT_GE (lowest, 0.49f);

    // "Cancel" ends it at full strength.
    click (*shown, "cancelSelection");
    EXPECT_TRUE (blink->isFinished());
    EXPECT_EQ (shown->getBlinkingAnimation(), nullptr);
    EXPECT_FALSE (button->isUsingAlternateFont());
    EXPECT_FLOAT_EQ (button->getComponentStyle()->getColour ("selectedTextColour").getFloatAlpha(), 1.0f);

    // A blink still running when the panel goes ends with it.
    click (*shown, "loadButton");
    clickIr (*shown, "B");
    const auto left = shown->getBlinkingAnimation();
    ASSERT_NE (left, nullptr);
    // The test's own pointer is dropped first, so it does not keep the panel alive when the next
    // one replaces it.
    shown.reset();
    show (29002);
    settle (500.0);
    EXPECT_FALSE (left->isRunning());
}

TEST_F (IrLoadButtons, InvertTurnsTheButtonHalfATurnIn400MsAndBack)
{
    ASSERT_TRUE (boot());
    for (const int id : { 29001, 29003 })
    {
        SCOPED_TRACE (id);
        auto shown = show (id);
        ASSERT_NE (shown, nullptr);
        const juce::String suffix (isDualId (id) ? "0" : "");
        auto button = part<velmo::layout::DrawableButton> (*shown, "invertButton" + suffix);
        auto led = part<velmo::layout::DrawableLed> (*shown, "invertLed" + suffix);
        ASSERT_TRUE (button != nullptr && led != nullptr);
        EXPECT_EQ (button->getImageRotation(), 0.0f);

        for (const bool on : { true, false })
        {
            SCOPED_TRACE (on);
            // Switching on turns from 0 to minus pi, and switching off runs the same way back.
            const auto from = on ? 0.0f : -juce::MathConstants<float>::pi, to = on ? -juce::MathConstants<float>::pi : 0.0f;
            reportSwitch (id, 1, on);
            EXPECT_TRUE (led->getState() == on);
            EXPECT_EQ (button->getToggleState(), on);
            const auto turning = shown->getInvertAnimation();
            ASSERT_NE (turning, nullptr);
            // The first wait ends inside the turn and the second takes the total to 500 ms, past
            // the 400 ms it lasts.
            settle (150.0);
            const auto midway = button->getImageRotation();
            // The product is positive only if the turn has begun in the right direction, and the
            // second part holds only before its end. Switching on, a midway value of -1 gives
            // about 3.14, and 1 is less than pi.
            EXPECT_TRUE ((midway - from) * (to - from) > 0.0f && std::abs (midway - from) < std::abs (to - from)) << midway;
            settle (350.0);
            EXPECT_NEAR (button->getImageRotation(), to, 1.0e-4f);
            EXPECT_TRUE (turning->isFinished());

            // The state already shown changes nothing, animated or not.
            shown->updateInvertState ("invertLed" + suffix, "invertButton" + suffix, on, true);
            // The same animation object is still held, so the repeated state started no new turn.
            EXPECT_EQ (shown->getInvertAnimation(), turning);
        }
    }
}
