/*
 * Checks the item texts, ids, popup rows and menu style that GreyComboBoxControl gives a layout
 * combo box, with the base ComboBoxControl run on the same box for contrast. SetUp makes a
 * settings node from an in-memory definition, loads a skin that borrows its header row styles from
 * the shipped styles.xml, and builds a view with one box. connectedTo then binds a control to one
 * property of that node, and the tests read the outcome back from the box or its root menu. The
 * controls of a test share the box, so one is disconnected before the next connects.
 */
#include "framework/controls/ControlsFixture.h"

#include "Product/Resources/ApplicationResources.h"
#include "app/ui/layout/GreyComboBoxControl.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/ComboBox.h"

namespace malvor::test
{
namespace
{
using namespace velmo::mvc;
using velmo::malvor::common::layout::GreyComboBoxControl;

// Constructed at namespace scope, so both style types are named before SetUp loads a skin that
// contains <menu> and <malvorMenuItem> elements.
velmo::layout::StyleFactory::Initializer menuStyleType { "menu" };
velmo::layout::StyleFactory::Initializer menuItemStyleType { "malvorMenuItem" };

/** The shipped skin's two header row styles and the menu items' default colours, as XML. */
struct ShippedRows
{
    // XML fragments, not documents: styles can hold several sibling elements with no root, so
    // SetUp pastes both strings inside enclosing elements before parsing.
    juce::String styles, defaultColours;
};

// Reads the skin file from the source tree, so the row tests follow the shipped look instead of a
// copy. A file that can't be read yields invalid trees and therefore empty strings, with no
// failure raised here.
ShippedRows shippedRows()
{
    const auto skins = juce::ValueTree::fromXml (
        malvor::test::sourceRoot().getChildFile ("Product/Resources/mvc/styles/styles.xml").loadFileAsString());
    const auto skin = skins.getChild (0);
    // The fragments land in the middle of another document, where an XML declaration would stop
    // the whole text from parsing.
    const auto format = juce::XmlElement::TextFormat().withoutHeader().singleLine();
    ShippedRows rows;
    for (const auto& style : skin.getChildWithName ("styles"))
        if (style.hasType ("malvorMenuItem") && style["name"].toString().startsWith ("dirHeader"))
            rows.styles << style.toXmlString (format);
    rows.defaultColours = skin.getChildWithName ("colourPalette").getChildWithName ("defaultColours").getChildWithName ("malvorMenuItem").toXmlString (format);
    return rows;
}

// A view with one layout combo box, a skin with the grey boxes' menu style, and properties
// whose text conversions show other texts than the plain numbers.
struct GreyComboBoxControlTest : ControlsFixture
{
    // Null when SetUp stopped before or at makeRoot, which is why TearDown checks it.
    std::shared_ptr<ViewController> root;
    std::shared_ptr<velmo::layout::ComboBox> box;
    std::shared_ptr<ModelNode> settings;

    void SetUp() override
    {
        // The properties cover the ways a list of items comes about: port and rate carry a text
        // conversion that replaces an end value with a word, clock and tri have a fixed set of
        // values, and quarter is a stepped decimal with no conversion.
        documents.add ("ctlGreySettings.xml", R"(<modelDefinition class="model"><properties>
            <intProperty id="port" default="2" min="1" max="4"><textConversion id="customDecimals" textAtMin="OFF" textAtMax="ALL"/></intProperty>
            <doubleProperty id="rate" default="0.5" min="0" max="1" step="0.5"><textConversion id="customDecimals" textAtMax="FULL"/></doubleProperty>
            <boolProperty id="clock" default="false"/>
            <enumProperty id="tri" type="intProperty" default="0"><enumValues>
              <enumValue value="0" name="Zero"/><enumValue value="1" name="One"/><enumValue value="2" name="Two"/>
            </enumValues></enumProperty>
            <doubleProperty id="quarter" default="0.5" min="0" max="1" step="0.25"/>
          </properties></modelDefinition>)");
        settings = documents.create ("ctlGreySettings.xml");
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        const auto rows = shippedRows();
        // The skin needs the menu style under the exact name the second test looks up,
        // malvorExpAssignmentMenu. The palette's N20, ff121212, is also the colour the picture
        // test expects in the middle of a row.
        manager->getLayoutFactory()->getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
            <skins name="Skins">
              <skin name="Default" defaultSkin="true">
                <colourPalette><colours T0="00000000" N20="ff121212" N40="ff2e2e2e" N70="ff616161" N90="ffababab" N100="ffffffff"/>
                  <defaultColours>)" + rows.defaultColours + R"(</defaultColours></colourPalette>
                <styles><view name="plain"/><comboBox name="plain"><colours arrowIconOriginalColour="N100" buttonNormalBackgroundColour="N20" buttonNormalBorderColour="N40" buttonNormalArrowColour="N90" buttonNormalTextColour="N100" buttonSelectedBackgroundColour="N40" buttonSelectedBorderColour="N70" buttonSelectedArrowColour="N100" buttonSelectedTextColour="N100"/></comboBox><menu name="malvorExpAssignmentMenu" fontHeight="13"/>)"
                                                                                 + rows.styles + R"(</styles>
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
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so root may not exist
        // here.
        if (root != nullptr)
            root->unloadView();
    }

    // Builds the control class asked for and connects it to a property of settings. The template
    // argument decides the class; the definition stays the same, type name included, so a grey and
    // a base control differ in nothing but their code. The caller disconnects it before connecting
    // another.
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

    // Joins each item's text and id, as in "OFF=1". Ids count from 1 because a JUCE combo box
    // reserves 0 for no selection, so an id is the item's index plus one and not the property's
    // value: rate's 0 has id 1.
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
    // The item count follows from range and step: rate runs from 0 to 1 in steps of 0.5, which
    // makes three items. Its conversion has no textAtMin, so the base control shows 0.0 at the
    // bottom and FULL at the top. clock has no conversion and reads the same in both columns.
    const Case cases[] = {
        { "port", "1=1,2=2,3=3,4=4", "OFF=1,2.0=2,3.0=3,ALL=4" },
        { "rate", "0=1,0.5=2,1=3", "0.0=1,0.5=2,FULL=3" },
        { "clock", "False=1,True=2", "False=1,True=2" },
    };

    for (const auto& c : cases)
    {
        auto grey = connectedTo<GreyComboBoxControl> (c.property);
        EXPECT_EQ (texts().joinIntoString (","), c.plain) << c.property;
        // Disconnected first, so that the texts read next are the base control's work on the
        // shared box.
        grey->disconnect();

        auto base = connectedTo<ComboBoxControl> (c.property);
        EXPECT_EQ (texts().joinIntoString (","), c.converted) << c.property;
        base->disconnect();
    }
}

TEST_F (GreyComboBoxControlTest, ConnectGivesThePopupTheMenuStyleAndPicksStillWrite)
{
    auto base = connectedTo<ComboBoxControl> ("port");
    // The base control leaves the popup without a look, which shows that the one found below comes
    // from the grey control.
    EXPECT_EQ (box->getMenuLookAndFeel(), nullptr);
    base->disconnect();

    auto grey = connectedTo<GreyComboBoxControl> ("port");
    // Must be fatal: if both lookups gave null, the comparison after it would pass.
    ASSERT_NE (box->getMenuLookAndFeel(), nullptr);
    EXPECT_EQ (box->getMenuLookAndFeel(), root->getMenuLookAndFeel ("malvorExpAssignmentMenu"));
    // port defaults to 2 and its list starts at 1, so the selected index is 2 - 1 = 1.
    EXPECT_EQ (box->getSelectedItemIndex(), 1);

    // Index 3 stands for 1 + 3 = 4. The synchronous notification reaches the control before this
    // call returns, so the property can be read at once.
    box->setSelectedItemIndex (3, juce::sendNotificationSync);
    EXPECT_EQ (static_cast<int> (settings->get ("port")), 4);
    // One pick has to be one undo step.
    EXPECT_EQ (history->getUndoActions().size(), 1u);
}
} // namespace
} // namespace malvor::test

namespace malvor::test
{
namespace
{
TEST_F (GreyComboBoxControlTest, EnumIntAndDecimalItemsAreHeaderRowsAndOnlyTheLastIsRounded)
{
    using velmo::malvor::common::layout::MalvorMenuItem;
    struct Case
    {
        const char* property;
        const char* rows; // "text=id", "*" after the rounded row
    };
    // The star belongs to the last row alone. quarter gives 1 / 0.25 + 1 = 5 rows, and its numbers
    // appear without padding zeros, 0.5 rather than 0.50.
    const Case cases[] {
        { "tri", "Zero=1,One=2,Two=3*" },
        { "port", "1=1,2=2,3=3,4=4*" },
        { "quarter", "0=1,0.25=2,0.5=3,0.75=4,1=5*" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.property);
        // Drops the lines of the previous case, so an error is reported under the property that
        // caused it.
        log.clear();
        auto grey = connectedTo<GreyComboBoxControl> (c.property);
        EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << log.lines().joinIntoString ("\n");
        juce::StringArray rows;
        std::vector<juce::Image> pictures;
        // Walks the root menu because the custom row components hang on the menu's items; the
        // box's own item calls give only texts and ids.
        for (juce::PopupMenu::MenuItemIterator it (*box->getRootMenu()); it.next();)
        {
            const auto& item = it.getItem();
            auto* row = dynamic_cast<MalvorMenuItem*> (item.customComponent.get());
            ASSERT_NE (row, nullptr) << item.text;
            const bool rounded = velmo::layout::getBoolProperty (&row->getStyle(), "roundBottomLeft", false);
            // The style's bottom left flag stands for the rounded look here; the pixels checked
            // below confirm it on the painted row.
            rows.add (item.text + "=" + juce::String (item.itemID) + (rounded ? "*" : ""));
            int width = 0, height = 0;
            row->getIdealSize (width, height);
            EXPECT_EQ (width, 62);
            EXPECT_EQ (height, 32);
            row->setSize (width, height);
            // Starts fully transparent, so a pixel the row leaves unpainted, such as one outside a
            // rounded corner, reads as alpha 0.
            juce::Image picture (juce::Image::ARGB, width, height, true);
            juce::Graphics g (picture);
            row->paintEntireComponent (g, true);
            pictures.push_back (picture);
        }
        EXPECT_EQ (rows.joinIntoString (","), c.rows);
        // The dark rows: square corners but the last one's bottom corners.
        ASSERT_FALSE (pictures.empty());
        // In a 62 by 32 row, (31, 16) is the middle, (0, 31) the bottom left pixel and (0, 0) the
        // top left one. With three rows, only i = 2 meets i + 1 == 3 and must have a transparent
        // bottom corner.
        for (size_t i = 0; i < pictures.size(); ++i)
        {
            EXPECT_EQ (pictures[i].getPixelAt (31, 16), juce::Colour (0xff121212)) << i;
            EXPECT_EQ (pictures[i].getPixelAt (0, 31).getAlpha(), i + 1 == pictures.size() ? 0 : 255) << i;
            EXPECT_EQ (pictures[i].getPixelAt (0, 0).getAlpha(), 255) << i;
        }
        grey->disconnect();
    }
}
} // namespace
} // namespace malvor::test
