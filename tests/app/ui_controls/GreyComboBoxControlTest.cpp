#include "framework/controls/ControlsFixture.h"

#include "app/ui/layout/GreyComboBoxControl.h"
#include "velmo_layout/ComboBox.h"

namespace malvor::test
{
namespace
{
using namespace velmo::mvc;
using velmo::malvor::common::layout::GreyComboBoxControl;

velmo::layout::StyleFactory::Initializer menuStyleType { "menu" };

// A view with one layout combo box, a skin with the grey boxes' menu style, and properties
// whose text conversions show other texts than the plain numbers.
struct GreyComboBoxControlTest : ControlsFixture
{
    std::shared_ptr<ViewController> root;
    std::shared_ptr<velmo::layout::ComboBox> box;
    std::shared_ptr<ModelNode> settings;

    void SetUp() override
    {
        documents.add ("ctlGreySettings.xml", R"(<modelDefinition class="model"><properties>
            <intProperty id="port" default="2" min="1" max="4"><textConversion id="customDecimals" textAtMin="OFF" textAtMax="ALL"/></intProperty>
            <doubleProperty id="rate" default="0.5" min="0" max="1" step="0.5"><textConversion id="customDecimals" textAtMax="FULL"/></doubleProperty>
            <boolProperty id="clock" default="false"/>
          </properties></modelDefinition>)");
        settings = documents.create ("ctlGreySettings.xml");
        manager->getLayoutFactory()->getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
            <skins name="Skins">
              <skin name="Default" defaultSkin="true">
                <colourPalette><colours/><defaultColours/></colourPalette>
                <styles><view name="plain"/><comboBox name="plain"/><menu name="malvorExpAssignmentMenu" fontHeight="13"/></styles>
              </skin>
            </skins>)"));
        addView ("ctlGreyPanel.xml", R"(<comboBox name="midiBox" styleName="plain" bounds="x:0px, y:0px, w:100px, h:20px"/>)");
        files.add ("ctlGreyPanel.def.xml", R"(<viewController name="ctlGreyPanel" layout="ctlGreyPanel.xml"/>)");
        root = makeRoot ("ctlGreyPanel.def.xml");
        ASSERT_NE (root, nullptr);
        box = std::dynamic_pointer_cast<velmo::layout::ComboBox> (root->getComponent ("midiBox"));
        ASSERT_NE (box, nullptr);
    }

    void TearDown() override
    {
        if (root != nullptr)
            root->unloadView();
    }

    template <typename ControlClass>
    std::shared_ptr<ControlClass> connectedTo (const juce::String& property)
    {
        auto definition = definitionFor<ComboBoxControlDefinition> (property, box);
        definition->typeName = "greyComboBoxControl";
        definition->firstReference = settings;
        auto control = std::make_shared<ControlClass> (definition, *root);
        control->connect();
        return control;
    }

    juce::StringArray texts() const
    {
        juce::StringArray made;
        for (int i = 0; i < box->getNumItems(); ++i)
            made.add (box->getItemText (i) + "=" + juce::String (box->getItemId (i)));
        return made;
    }
};

TEST_F (GreyComboBoxControlTest, NumbersShowPlainlyWhateverTheTextConversion)
{
    struct Case
    {
        const char* property;
        const char* plain;
        const char* converted; // the base control's texts, for contrast
    };
    const Case cases[] = {
        { "port", "1=1,2=2,3=3,4=4", "OFF=1,2.0=2,3.0=3,ALL=4" },
        { "rate", "0=1,0.5=2,1=3", "0.0=1,0.5=2,FULL=3" },
        { "clock", "False=1,True=2", "False=1,True=2" },
    };

    for (const auto& c : cases)
    {
        auto grey = connectedTo<GreyComboBoxControl> (c.property);
        EXPECT_EQ (texts().joinIntoString (","), c.plain) << c.property;
        grey->disconnect();

        auto base = connectedTo<ComboBoxControl> (c.property);
        EXPECT_EQ (texts().joinIntoString (","), c.converted) << c.property;
        base->disconnect();
    }
}

TEST_F (GreyComboBoxControlTest, ConnectGivesThePopupTheMenuStyleAndPicksStillWrite)
{
    auto base = connectedTo<ComboBoxControl> ("port");
    EXPECT_EQ (box->getMenuLookAndFeel(), nullptr);
    base->disconnect();

    auto grey = connectedTo<GreyComboBoxControl> ("port");
    ASSERT_NE (box->getMenuLookAndFeel(), nullptr);
    EXPECT_EQ (box->getMenuLookAndFeel(), root->getMenuLookAndFeel ("malvorExpAssignmentMenu"));
    EXPECT_EQ (box->getSelectedItemIndex(), 1);

    box->setSelectedItemIndex (3, juce::sendNotificationSync);
    EXPECT_EQ (static_cast<int> (settings->get ("port")), 4);
    EXPECT_EQ (history->getUndoActions().size(), 1u);
}
} // namespace
} // namespace malvor::test
