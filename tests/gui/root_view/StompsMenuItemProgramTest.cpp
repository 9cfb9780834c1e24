// The stomp assignment item in the program: the stomps named and the selected one toggled, the
// walk over the shorter of the stomps and the buttons, and the momentary / latching switch.
#include "TopBarProgram.h"

#include "app/ui/layout/MalvorStompsMenuItem.h"
#include "support/FixtureDocumentFolder.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextButton.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
struct StompsMenuItemProgram : TopBarProgram
{
    std::unique_ptr<layout::MalvorStompsMenuItem> make (const char* layoutFile, const std::vector<juce::String>& ids,
                                                        const layout::MalvorStompsMenuItem::MomentaryStompData& data, int stomps)
    {
        auto* factory = topBar()->getManager().getLayoutFactory();
        auto style = factory->getSkinManager().getSkin()->getStyle ("malvorStompsMenuItem", "stompsMenuItem");
        elements = std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (
            velmo::mvc::ModelFactory::getInstance()->createModel ("stomps" + juce::String (stomps) + "Model.xml"));
        if (elements == nullptr)
            return nullptr;
        for (int i = 0; i < stomps; ++i)
            elements->getItemUnchecked (i)->set ("name", juce::String::charToString ((juce::juce_wchar) ('A' + i)));
        return std::make_unique<layout::MalvorStompsMenuItem> (*style, layoutFile, *factory, juce::Identifier ("stompsTest"), ids, data,
                                                               *elements, *topBar()->getInterpreter());
    }

    static juce::String text (layout::MalvorStompsMenuItem& item, const char* id)
    {
        auto button = item.getLayoutTree()->getComponent<velmo::layout::TextButton> (id);
        return button != nullptr ? button->getButtonText() + (button->getToggleState() ? "*" : "") : juce::String ("(none)");
    }

    void SetUp() override
    {
        TopBarProgram::SetUp();
        for (int n : { 2, 3, 4 })
            documents.add ("stomps" + juce::String (n) + "Model.xml",
                           "<modelDefinition class=\"arrayModel\" elementDefinition=\"modelRepoModelPreset.xml\" numElements=\"" + juce::String (n)
                               + "\"><properties/></modelDefinition>");
    }

    FixtureDocumentFolder documents;
    std::shared_ptr<velmo::mvc::ArrayModelNode> elements;
};

TEST_F (StompsMenuItemProgram, TheStompsAreNamedTheSelectedOneToggledAndTheShorterOfStompsAndButtonsWalked)
{
    ASSERT_NE (bootToTopBar(), nullptr);
    const struct { int buttons, stomps; std::vector<juce::String> expected; } cases[] {
        { 3, 3, { "A", "B", "C*", "" } },
        { 4, 2, { "A", "B", "", "" } },  // more buttons than stomps: the rest stay empty
        { 2, 4, { "A", "B", "", "" } },  // more stomps than buttons: no button past the last
    };
    for (const auto& c : cases)
    {
        std::vector<juce::String> ids;
        for (int i = 0; i < c.buttons; ++i)
            ids.push_back ("stompButton" + juce::String (i));
        auto item = make ("stompsMenuItemView.xml", ids, { 2, false, true, false }, c.stomps);
        ASSERT_NE (item, nullptr);
        std::vector<juce::String> shown;
        for (int i = 0; i < 4; ++i)
            shown.push_back (text (*item, ("stompButton" + juce::String (i)).toRawUTF8()));
        EXPECT_EQ (shown, c.expected) << c.buttons << " buttons, " << c.stomps << " stomps";
    }
}

TEST_F (StompsMenuItemProgram, TheSwitchShowsTheSelectedStompsModeAndFlipsOnAPress)
{
    ASSERT_NE (bootToTopBar(), nullptr);
    const std::vector<juce::String> ids { "stompButton0", "stompButton1" };
    {
        auto item = make ("stompsMenuItemViewMomentary.xml", ids, { 1, true, false, true }, 2);
        ASSERT_NE (item, nullptr);
        auto* tree = item->getLayoutTree();
        auto sw = tree->getComponent<velmo::layout::Switch> ("momentaryLatchingSwitch");
        ASSERT_NE (sw, nullptr);
        EXPECT_FALSE (sw->getState());
        EXPECT_EQ (text (*item, "switchValueMomentary"), "Momentary*");
        EXPECT_EQ (text (*item, "switchValueLatching"), "Latching");
        EXPECT_TRUE (tree->findComponent ("stompSwitchDisabledOverlay")->isVisible()) << "the switch cannot be used";
        ASSERT_TRUE ((bool) sw->onMousePress);
        sw->onMousePress();
        EXPECT_TRUE (sw->getState());
        EXPECT_EQ (text (*item, "switchValueLatching"), "Latching*");
    }
    {
        auto item = make ("stompsMenuItemViewMomentary.xml", ids, { -1, false, true, true }, 2);
        ASSERT_NE (item, nullptr);
        auto sw = item->getLayoutTree()->getComponent<velmo::layout::Switch> ("momentaryLatchingSwitch");
        ASSERT_NE (sw, nullptr);
        EXPECT_TRUE (sw->getState()) << "latching without a selected stomp";
        EXPECT_FALSE ((bool) sw->onMousePress);
        EXPECT_TRUE (item->getLayoutTree()->findComponent ("stompSwitchDisabledOverlay")->isVisible());
    }
}
} // namespace
