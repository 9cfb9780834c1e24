// The stomp assignment item in the program: the stomps named and the selected one toggled, the
// walk over the shorter of the stomps and the buttons, the stomps' icons, and the momentary /
// latching switch. The buttons are named as the panels and the grid name them.
#include "TopBarProgram.h"

#include "app/ui/layout/MalvorStompsMenuItem.h"
#include "support/FixtureDocumentFolder.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextButton.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
// Builds the stomp item directly over the layout factory and interpreter of a booted top bar, so a
// test has to call bootToTopBar() before make(). The model documents are registered in SetUp, and
// make() turns one of them into the stomps for its item. The fixture holds a single model at a
// time, so an item from an earlier make() should be gone before the next call replaces the model
// it was given.
struct StompsMenuItemProgram : TopBarProgram
{
    // Returns null when the model cannot be created, and the tests assert on that before they use
    // the item. The ids decide which buttons the item gets, and the stomp count picks the model
    // document, so the two can differ on purpose.
    std::unique_ptr<layout::MalvorStompsMenuItem> make (const char* layoutFile, const std::vector<juce::String>& ids,
                                                        const layout::MalvorStompsMenuItem::MomentaryStompData& data, int stomps,
                                                        const juce::StringArray& icons = {})
    {
        auto* factory = topBar()->getManager().getLayoutFactory();
        auto style = factory->getSkinManager().getSkin()->getStyle ("malvorStompsMenuItem", "stompsMenuItem");
        // Kept in a fixture member because the item receives the model by reference; a local
        // pointer would let the model go when this method returns.
        elements = std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (
            velmo::mvc::ModelFactory::getInstance()->createModel ("stomps" + juce::String (stomps) + "Model.xml"));
        if (elements == nullptr)
            return nullptr;
        for (int i = 0; i < stomps; ++i)
        {
            // Stomps are named by position: index 0 is "A", index 2 is "C". The expected captions
            // in the tests rest on this.
            elements->getItemUnchecked (i)->set ("name", juce::String::charToString ((juce::juce_wchar) ('A' + i)));
            // A StringArray gives an empty string for an index past its end, so a short icon list
            // leaves the remaining stomps without an icon instead of failing.
            if (icons[i].isNotEmpty())
                elements->getItemUnchecked (i)->set ("icon", icons[i]);
        }
        return std::make_unique<layout::MalvorStompsMenuItem> (*style, layoutFile, *factory, juce::Identifier ("stompsTest"), ids, data,
                                                               *elements, *topBar()->getInterpreter());
    }

    static juce::String button (int i) { return "sceneButton" + juce::String::charToString ((juce::juce_wchar) ('A' + i)); }

    // Gives caption and toggle state in one string: "C*" is a toggled button C. "(none)" means
    // there is no such button, which keeps it apart from "", a button that exists with an empty
    // caption.
    static juce::String text (layout::MalvorStompsMenuItem& item, const juce::String& id)
    {
        auto button = item.getLayoutTree()->getComponent<velmo::layout::TextButton> (id);
        return button != nullptr ? button->getButtonText() + (button->getToggleState() ? "*" : "") : juce::String ("(none)");
    }

    void SetUp() override
    {
        // The base set-up runs first; the model documents are then in place before a test boots
        // the program and calls make().
        TopBarProgram::SetUp();
        // Documents exist for 2, 3 and 4 stomps. A test that needs another count has to add its
        // number here.
        for (int n : { 2, 3, 4 })
            documents.add ("stomps" + juce::String (n) + "Model.xml",
                           "<modelDefinition class=\"arrayModel\" elementDefinition=\"sceneModel.xml\" numElements=\"" + juce::String (n)
                               + "\"><properties/></modelDefinition>");
    }

    FixtureDocumentFolder documents;
    std::shared_ptr<velmo::mvc::ArrayModelNode> elements;
};

TEST_F (StompsMenuItemProgram, TheStompsAreNamedTheSelectedOneToggledAndTheShorterOfStompsAndButtonsWalked)
{
    ASSERT_NE (bootToTopBar(), nullptr);
    // The selected index is 2 in each case. With three stomps and three buttons that is "C*"; with
    // two stomps there is no such stomp, and with two buttons it has no button, so no star is
    // expected.
    const struct { int buttons, stomps; std::vector<juce::String> expected; } cases[] {
        { 3, 3, { "A", "B", "C*", "" } },
        { 4, 2, { "A", "B", "", "" } },  // more buttons than stomps: the rest stay empty
        { 2, 4, { "A", "B", "", "" } },  // more stomps than buttons: no button past the last
    };
    for (const auto& c : cases)
    {
        std::vector<juce::String> ids;
        for (int i = 0; i < c.buttons; ++i)
            ids.push_back (button (i));
        auto item = make ("stompsMenuItemView.xml", ids, { 2, false, true, false }, c.stomps);
        ASSERT_NE (item, nullptr);
        std::vector<juce::String> shown;
        // Reads four buttons whatever the case passed in, so a button outside the ids is shown to
        // have stayed empty.
        for (int i = 0; i < 4; ++i)
            shown.push_back (text (*item, button (i)));
        EXPECT_EQ (shown, c.expected) << c.buttons << " buttons, " << c.stomps << " stomps";
    }
}

TEST_F (StompsMenuItemProgram, TheSwitchShowsTheSelectedStompsModeAndFlipsOnAPress)
{
    ASSERT_NE (bootToTopBar(), nullptr);
    const std::vector<juce::String> ids { button (0), button (1) };
    {
        // Stomp 1 is selected and momentary, so the switch starts in its off state with the
        // "Momentary" caption toggled.
        auto item = make ("stompsMenuItemViewMomentary.xml", ids, { 1, true, false, true }, 2);
        ASSERT_NE (item, nullptr);
        auto* tree = item->getLayoutTree();
        auto sw = tree->getComponent<velmo::layout::Switch> ("momentaryLatchingSwitch");
        ASSERT_NE (sw, nullptr);
        EXPECT_FALSE (sw->getState());
        EXPECT_EQ (text (*item, "switchValueMomentary"), "Momentary*");
        EXPECT_EQ (text (*item, "switchValueLatching"), "Latching");
        EXPECT_TRUE (tree->findComponent ("stompSwitchDisabledOverlay")->isVisible()) << "the switch cannot be used";
        // Checked before the call below, so that a missing handler ends the test here instead of
        // being invoked.
        ASSERT_TRUE ((bool) sw->onMousePress);
        // Calls the handler itself, not a mouse event, so the visible overlay does not stand in
        // the way of the flip.
        sw->onMousePress();
        EXPECT_TRUE (sw->getState());
        EXPECT_EQ (text (*item, "switchValueLatching"), "Latching*");
    }
    {
        // Index -1 selects no stomp. The switch then rests on latching and has no press handler,
        // unlike the case above.
        auto item = make ("stompsMenuItemViewMomentary.xml", ids, { -1, false, true, true }, 2);
        ASSERT_NE (item, nullptr);
        auto sw = item->getLayoutTree()->getComponent<velmo::layout::Switch> ("momentaryLatchingSwitch");
        ASSERT_NE (sw, nullptr);
        EXPECT_TRUE (sw->getState()) << "latching without a selected stomp";
        EXPECT_FALSE ((bool) sw->onMousePress);
        EXPECT_TRUE (item->getLayoutTree()->findComponent ("stompSwitchDisabledOverlay")->isVisible());
    }
}
TEST_F (StompsMenuItemProgram, EachStompsIconShowsInItsButtonTheSelectedOneInBlack)
{
    ASSERT_NE (bootToTopBar(), nullptr);
    for (const char* layoutFile : { "stompsMenuItemView.xml", "stompsMenuItemViewMomentary.xml" })
    {
        SCOPED_TRACE (layoutFile);
        std::vector<juce::String> ids;
        for (int i = 0; i < 8; ++i)
            ids.push_back (button (i));
        // The last flag follows the layout: true for the momentary file, false for the plain one.
        // Two icons for three stomps leave stomp C without one.
        auto item = make (layoutFile, ids, { 1, false, true, juce::String (layoutFile).contains ("Momentary") }, 3, { "sceneIconStar", "sceneIconBolt" });
        ASSERT_NE (item, nullptr);
        auto* tree = item->getLayoutTree();
        // Index 1 is selected, so B's "sceneIconBolt" becomes the "Black" picture while A keeps
        // the plain one. C has no icon and its image must be hidden.
        const struct { const char* icon; bool shown; const char* picture; } cases[] {
            { "iconA", true, "sceneIconStar.svg" }, { "iconB", true, "sceneIconBoltBlack.svg" }, { "iconC", false, nullptr },
        };
        for (const auto& c : cases)
        {
            auto image = tree->getComponent<velmo::layout::DrawableImage> (c.icon);
            ASSERT_NE (image, nullptr) << c.icon;
            EXPECT_EQ (image->isVisible(), c.shown) << c.icon;
            // A null picture marks the stomp without an icon; its image is checked for visibility
            // alone.
            if (c.picture != nullptr)
            {
                EXPECT_EQ (image->getComponentStyle()->getString ("backgroundImage"), c.picture);
                EXPECT_NE (image->getDrawable(), nullptr) << "the picture is shipped";
            }
        }
        // Each button says which footswitch it is, so that a press reaches the right stomp.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (velmo::mvc::ViewController::getNodeTag (*tree->getComponent<velmo::layout::TextButton> (button (i))), i);
    }
}
} // namespace
