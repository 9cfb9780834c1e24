// The IR loader panels' pages: which parameter each of the ten parameter views shows for each
// loader, page and channel, in which colour, and the loaders of one page.
#include "IrLoaderPanelsProgram.h"

#include "velmo_layout/Knobs.h"

using namespace malvor::test;

namespace
{
struct IrLoaderPages : IrLoaderPanelsProgram
{
    /** The track colours of the shown views' knobs, one text when they agree. */
    static juce::String trackColours (Panel& shown)
    {
        juce::StringArray colours;
        for (int view = 0; view < 10; ++view)
            if (auto control = shown.findChild ("parameter" + juce::String (view) + "ViewController"))
            {
                auto* node = dynamic_cast<velmo::layout::NodeComponent*> (control->getComponent ("knob").get());
                auto* style = node != nullptr ? node->getComponentStyle() : nullptr;
                colours.addIfNotAlreadyThere (style != nullptr ? style->getColour ("trackColour").toDisplayString (true) : juce::String ("(no knob)"));
            }
        return colours.joinIntoString (" ");
    }
};
} // namespace

TEST_F (IrLoaderPages, EachLoaderShowsTheParametersOfItsPageAndChannelInTheirViewsAndColours)
{
    ASSERT_TRUE (boot());
    const struct
    {
        int id, page, channel;
        const char* views;
        const char* colours; // empty: the single loaders' knobs keep the block's colour
    } cases[] {
        { 29001, 0, 0, "5:3 6:4 7:5 8:6 9:7", "" },
        { 29001, 1, 0, "0:16 1:17 2:18 3:19 4:20", "" },
        { 29002, 0, 0, "5:3 6:4 7:5 8:7", "" },
        { 29005, 0, 0, "5:3 6:4 7:5 8:6 9:7", "" },
        { 29006, 0, 0, "5:3 6:4 7:5 8:7", "" },
        { 29003, 0, 0, "5:3 6:4 7:5 8:6 9:7", "FF6954FF" },
        { 29003, 0, 1, "5:11 6:12 7:13 8:14 9:15", "FFFFD236" },
        { 29003, 1, 0, "0:16 1:17 2:18 3:19 4:20 9:21", "FFFFFFFF" },
        { 29004, 0, 1, "5:11 6:12 7:13 8:14 9:15", "FFFFD236" },
        { 29007, 1, 0, "0:21", "FFFFFFFF" },
        { 29008, 1, 0, "0:21", "FFFFFFFF" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " page " + juce::String (c.page) + " channel " + juce::String (c.channel));
        auto shown = show (c.id);
        ASSERT_NE (shown, nullptr);
        const bool onePage = c.id == 29005 || c.id == 29006;
        EXPECT_EQ (shown->getNumberOfPages(), onePage ? 1u : 2u);
        EXPECT_EQ (visible (*shown, "section1Button"), ! onePage);
        if (! onePage)
            click (*shown, c.page == 0 ? "section0Button" : "section1Button");
        if (isDualId (c.id) && c.page == 0)
            selectChannel (*shown, c.channel);
        EXPECT_EQ (views (*shown), c.views);
        if (*c.colours != 0)
        {
            EXPECT_EQ (trackColours (*shown), c.colours);
        }
        if (isDualId (c.id))
        {
            // The second page hides the selectors and the channels' bypass switches for a line across.
            for (const char* id : { "selectorContainer0", "selectorContainer1", "bypassButton0", "bypassButton1" })
                EXPECT_EQ (visible (*shown, id), c.page == 0) << id;
            EXPECT_EQ (visible (*shown, "horizontalLine1"), c.page == 1);
            if (c.page == 1)
            {
                EXPECT_EQ (styleColour (*shown, "irLoaderPanelContainer", "normalBackgroundColour"), juce::Colour (0xff1e1e1e));
            }
        }
        if (! onePage)
            click (*shown, "section0Button");
        if (isDualId (c.id))
            selectChannel (*shown, 0);
    }
}
