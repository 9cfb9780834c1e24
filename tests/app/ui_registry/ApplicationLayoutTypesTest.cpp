// The application's table of layout types next to the framework's, as the program records
// them at start-up: every name of the catalogue is a layout type and a style type that
// builds its class; the totals of both tables, the style-only names and
// the one painter; and no registration is refused.
#include "app/ui/layout/ExpAssignmentMarker.h"
#include "app/ui/layout/GlobalModuleActivityIndicator.h"
#include "app/ui/layout/IOBrowser.h"
#include "app/ui/layout/LayoutTypes.h"
#include "app/ui/layout/ProgressBar.h"
#include "app/ui/layout/StatedProgressBar.h"
// Small custom widgets.
#include "app/ui/layout/BackupBrowser.h"
#include "app/ui/layout/DirectoryBankBrowser.h"
#include "app/ui/layout/DirectoryBrowser.h"
#include "app/ui/layout/DrawbarSlider.h"
#include "app/ui/layout/PresetMidiOutBrowser.h"
#include "app/ui/layout/SevrinEQBackground.h"
// Drag-and-drop target view.
#include "app/ui/layout/DragAndDropTargetView.h"
// Library list widgets.
#include "app/ui/layout/DirectoryEntryBrowser.h"
#include "app/ui/layout/DirectoryLoadingFilesBrowser.h"
// Grid widget.
#include "app/ui/layout/grid/Grid.h"
// Top bar widgets.
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/layout/MasterVolumeKnob.h"
#include "app/ui/layout/TopBarButton.h"
// Microphone and response graph widgets.
#include "app/ui/layout/EqGraph.h"
#include "app/ui/layout/EqResponse.h"
#include "app/ui/layout/FrequencyResponseGrid.h"
#include "app/ui/layout/LooperPrerollProgressBar.h"
#include "app/ui/layout/LooperProgressBar.h"
#include "app/ui/layout/MicBackground.h"
#include "app/ui/layout/MicSlider.h"
// Browser widgets.
#include "app/ui/layout/DeviceBrowser.h"
#include "app/ui/layout/ExpressionBrowser.h"
#include "app/ui/layout/QuickScroll.h"
#include "app/ui/layout/QuickScrollOverlay.h"
// Synth and effect panel widgets.
#include "app/ui/layout/AmplifierFilterNode.h"
#include "app/ui/layout/AmplifierVisualisationHandle.h"
#include "app/ui/layout/OctaveSlider.h"
#include "app/ui/layout/PatternTremoloSteps.h"
#include "app/ui/layout/PatternTremoloVisualization.h"
// Gig view widgets.
#include "app/ui/layout/gigview/Editor.h"
#include "app/ui/layout/gigview/ModeEditor.h"
#include "app/ui/layout/gigview/ModeSelector.h"
#include "Product/Resources/ApplicationResources.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/StylePainterFactory.h"
#include "velmo_mvc/mvc/properties/FactoryRegistrations.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

namespace
{
using namespace velmo::layout;
using malvor::test::LogCapture;

// The program's start-up calls, made twice: each table is recorded once.
const bool typesRegistered = (registerFrameworkLayoutTypes(), velmo::malvor::common::layout::registerApplicationLayoutTypes(),
                              registerFrameworkLayoutTypes(), velmo::malvor::common::layout::registerApplicationLayoutTypes(), true);

// The expected totals are built from these: 70 + 37 = 107 layout types and 107 + 8 = 115 style
// types. A new application type needs its count raised here and an entry in both applicationNames
// and landed.
constexpr size_t frameworkLayoutTypes = 70, applicationLayoutTypes = 37, styleOnlyTypes = 8;

// Every application layout name, in the order of the table.
const char* const applicationNames[] = {
    "malvorNameTextEditor", "topBarButton", "globalModuleActivityIndicatorButton", "masterVolumeKnob",
    "expAssignmentMarker", "progressBar", "statedProgressBar", "dragAndDropTargetView", "directoryBrowser",
    "directoryBankBrowser", "directoryEntryBrowser", "directoryLoadingFilesBrowser", "backupBrowser",
    "presetMidiOutBrowser", "deviceBrowser", "quickScroll", "quickScrollOverlay", "expressionBrowser", "ioBrowser",
    "sevrinEQBackground", "grid", "micBackground", "micSlider", "frequencyResponseGrid", "eqResponse", "eqGraph",
    "gigviewModeSelector", "gigviewEditor", "gigviewModeEditor", "looperProgressBar", "looperPrerollProgressBar",
    "patternTremoloVisualization", "patternTremoloSteps", "amplifierVisualisationHandle", "amplifierFilterNode",
    "octaveSlider", "drawbarSlider"
};

// One expected pairing of a layout name with the class it must build. The rows own nothing: the
// names are string literals, and the type information lives as long as the program.
struct Row
{
    const char* name;
    // Held by reference because std::type_info cannot be copied.
    const std::type_info& type;
};

// Every name of the catalogue with the class it builds.
const Row landed[] = {
    { "globalModuleActivityIndicatorButton", typeid (velmo::malvor::common::layout::GlobalModuleActivityIndicator) },
    // Root view and connection screen.
    { "expAssignmentMarker", typeid (velmo::malvor::common::layout::ExpAssignmentMarker) },
    { "progressBar", typeid (velmo::malvor::common::layout::ProgressBar) },
    { "statedProgressBar", typeid (velmo::malvor::common::layout::StatedProgressBar) },
    // Small custom widgets.
    { "directoryBrowser", typeid (velmo::malvor::common::layout::DirectoryBrowser) },
    { "directoryBankBrowser", typeid (velmo::malvor::common::layout::DirectoryBankBrowser) },
    { "backupBrowser", typeid (velmo::malvor::common::layout::BackupBrowser) },
    { "presetMidiOutBrowser", typeid (velmo::malvor::common::layout::PresetMidiOutBrowser) },
    { "sevrinEQBackground", typeid (velmo::malvor::common::layout::SevrinEQBackground) },
    { "drawbarSlider", typeid (velmo::malvor::common::layout::DrawbarSlider) },
    // Small custom widgets: I/O browser.
    { "ioBrowser", typeid (velmo::malvor::common::layout::IOBrowser) },
    // Drag-and-drop target view.
    { "dragAndDropTargetView", typeid (velmo::malvor::common::layout::DragAndDropTargetView) },
    // Library list widgets.
    { "directoryEntryBrowser", typeid (velmo::malvor::common::layout::DirectoryEntryBrowser) },
    { "directoryLoadingFilesBrowser", typeid (velmo::malvor::common::layout::DirectoryLoadingFilesBrowser) },
    // Grid widget.
    { "grid", typeid (velmo::layout::Grid) },
    // Top bar widgets.
    { "topBarButton", typeid (velmo::malvor::common::layout::TopBarButton) },
    { "masterVolumeKnob", typeid (velmo::malvor::common::layout::MasterVolumeKnob) },
    { "malvorNameTextEditor", typeid (velmo::malvor::common::layout::MalvorNameTextEditor) },
    // Browser widgets.
    { "deviceBrowser", typeid (velmo::malvor::common::layout::DeviceBrowser) },
    { "expressionBrowser", typeid (velmo::malvor::common::layout::ExpressionBrowser) },
    { "quickScroll", typeid (velmo::malvor::common::layout::QuickScroll) },
    { "quickScrollOverlay", typeid (velmo::malvor::common::layout::QuickScrollOverlay) },
    // Microphone and response graph widgets.
    { "micBackground", typeid (velmo::malvor::common::layout::MicBackground) },
    { "micSlider", typeid (velmo::malvor::common::layout::MicSlider) },
    { "frequencyResponseGrid", typeid (velmo::malvor::common::layout::FrequencyResponseGrid) },
    { "eqResponse", typeid (velmo::malvor::common::layout::EqResponse) },
    // Synth and effect panel widgets.
    { "patternTremoloSteps", typeid (velmo::malvor::common::layout::PatternTremoloSteps) },
    { "patternTremoloVisualization", typeid (velmo::malvor::common::layout::PatternTremoloVisualization) },
    { "amplifierVisualisationHandle", typeid (velmo::malvor::common::layout::AmplifierVisualisationHandle) },
    { "amplifierFilterNode", typeid (velmo::malvor::common::layout::AmplifierFilterNode) },
    { "octaveSlider", typeid (velmo::malvor::common::layout::OctaveSlider) },
    // Gig view widgets.
    { "gigviewEditor", typeid (velmo::malvor::common::layout::gigview::Editor) },
    { "gigviewModeSelector", typeid (velmo::malvor::common::layout::gigview::ModeSelector) },
    { "gigviewModeEditor", typeid (velmo::malvor::common::layout::gigview::ModeEditor) },
    { "eqGraph", typeid (velmo::malvor::common::layout::EqGraph) },
    { "looperProgressBar", typeid (velmo::malvor::common::layout::LooperProgressBar) },
    { "looperPrerollProgressBar", typeid (velmo::malvor::common::layout::LooperPrerollProgressBar) },
};

// These names have a style but no layout type, so they appear in the style table alone and are not
// built as components. Together with the three framework names below they make up the eight in
// styleOnlyTypes.
const char* const applicationStyleOnlyNames[] = { "malvorMenuItem", "malvorAddRemoveToFavoritesMenuItem", "malvorModelPresetMenuItem",
                                                  "malvorStompsMenuItem", "malvorMenuSectionText" };
const char* const frameworkStyleOnlyNames[] = { "menu", "tooltipWindow", "multiTextLabelItem" };

// Gives each test a factory with one loaded skin that holds a style named "plain" for every name
// in landed. That lets build() create a component from nothing more than its type name.
struct ApplicationLayoutTypesTest : ::testing::Test
{
    // Declared before the factory, which is constructed with a reference to it. Members are
    // destroyed in reverse order, so the root also outlives the factory.
    juce::Component root;
    Factory factory { root };

    ApplicationLayoutTypesTest()
    {
        // Widgets that show a picture of their own find it among the program's resources.
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        juce::String styles;
        // Adds one element per row, for example <grid name="plain"/>. The element name is the
        // style type and the attribute is the name that build() refers to.
        for (const auto& row : landed)
            styles << "<" << row.name << " name=\"plain\"/>";
        // The skin is marked as the default one and its palette is left empty, so the styles get
        // no colours from it.
        factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (
            "<skins name=\"S\"><skin name=\"Default\" defaultSkin=\"true\"><colourPalette><colours/><defaultColours/>"
            "</colourPalette><styles>" + styles + "</styles></skin></skins>"));
    }

    std::shared_ptr<juce::Component> build (const juce::String& typeName)
    {
        // For "grid" this parses <grid name="built" styleName="plain"/>. The component's name
        // differs from the style's, so a test can tell that the name attribute was applied to the
        // component itself.
        return factory.create (juce::ValueTree::fromXml ("<" + typeName + " name=\"built\" styleName=\"plain\"/>"), "/", {}, nullptr);
    }
};

TEST_F (ApplicationLayoutTypesTest, TheCatalogueNamesEveryApplicationTypeOnce)
{
    std::set<juce::String> catalogue;
    // Inserting into the set fails for a name that is already there, so a duplicate row is
    // reported by its name.
    for (const auto& row : landed)
        EXPECT_TRUE (catalogue.insert (row.name).second) << row.name;
    // Sets compare without regard to order, so landed can be grouped by area while
    // applicationNames follows the table. A name missing from either side makes them differ.
    EXPECT_EQ (catalogue, std::set<juce::String> (std::begin (applicationNames), std::end (applicationNames)));
    // Ties the constant to the actual lists, since the totals of the registration tables are
    // checked against it further down.
    EXPECT_EQ (catalogue.size(), applicationLayoutTypes);
}

TEST_F (ApplicationLayoutTypesTest, EveryNameBuildsExactlyItsClass)
{
    for (const auto& row : landed)
    {
        // A new capture for each row, so an error line is reported against the type that caused it
        // and not against a later one.
        LogCapture log;
        const auto component = build (row.name);
        // The lines below dereference the component, so a null result has to end the test here.
        ASSERT_NE (component, nullptr) << row.name;
        // Component is polymorphic, so typeid gives the class of the object actually built. A
        // class derived from the expected one would fail as well.
        EXPECT_EQ (typeid (*component), row.type) << row.name;
        // The name comes from the "built" attribute in the XML, so finding it on the component
        // shows that the attributes were applied after construction.
        EXPECT_EQ (component->getName(), "built") << row.name << ": its setup did not run";
        // Only error lines count here; other messages written while a widget is being built are
        // accepted.
        EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << log.lines().joinIntoString ("\n");
    }
}

TEST_F (ApplicationLayoutTypesTest, BothTablesHoldEveryLandedNameOnceWithItsStyleTypeAndThePainter)
{
    // The start-up calls above ran twice, so a table that took repeated entries would be larger
    // than 107.
    EXPECT_EQ (velmo::mvc::FactoryRegistrations<Factory>::size(), frameworkLayoutTypes + applicationLayoutTypes);
    // 70 + 37 + 8 = 115, because each layout type also has a style type and the style-only names
    // come on top.
    EXPECT_EQ (velmo::mvc::FactoryRegistrations<StyleFactory>::size(),
               frameworkLayoutTypes + applicationLayoutTypes + styleOnlyTypes);
    // 3 + 5 = 8. This keeps the two name lists in step with the constant used in the total above.
    EXPECT_EQ (std::size (frameworkStyleOnlyNames) + std::size (applicationStyleOnlyNames), styleOnlyTypes);
    EXPECT_EQ (velmo::mvc::FactoryRegistrations<StylePainterFactory>::size(), 1u);

    // The capture starts before the factories are made, so that messages from their construction
    // are caught too.
    LogCapture log;
    StylePainterFactory painters;
    const ColourPalette palette;
    // The painters and the palette are declared first and so outlive the style factory that is
    // given them.
    StyleFactory styles { painters, palette };
    // The totals alone would not notice a wrong name in place of a right one, so every name is
    // also looked up by creating its style.
    for (const auto& row : landed)
        EXPECT_NE (styles.create (row.name), nullptr) << row.name;
    for (const auto* name : applicationStyleOnlyNames)
        EXPECT_NE (styles.create (name), nullptr) << name;
    for (const auto* name : frameworkStyleOnlyNames)
        EXPECT_NE (styles.create (name), nullptr) << name;
    // A painter is found by two names together: the style type it belongs to and its own name.
    EXPECT_NE (painters.create ("textButton", "presetTagTextButtonPainter"), nullptr);
    // Stricter than the check on built components: creating styles and the painter must not log a
    // single line.
    EXPECT_TRUE (log.lines().isEmpty()) << log.lines().joinIntoString ("\n");
}

TEST_F (ApplicationLayoutTypesTest, TheStartUpCallsRefuseNoRegistration)
{
    // Has to exist before the second factory, so that a refusal logged while the factory is
    // constructed or loads its skin is seen.
    LogCapture log;
    juce::Component otherRoot;
    // A separate factory with its own root, made while the log is being captured; the fixture's
    // factory was already built before the test body began.
    Factory other { otherRoot };
    // The skin has no styles at all, so what is logged here does not depend on the "plain" styles
    // of the fixture.
    other.getSkinManager().loadSkins (juce::ValueTree::fromXml (
        "<skins name=\"S\"><skin name=\"Default\" defaultSkin=\"true\"><colourPalette><colours/><defaultColours/>"
        "</colourPalette><styles/></skin></skins>"));
    // The check passes when none of these texts occur in the log. They must therefore match the
    // wording of the messages, and a change to a message has to be repeated here.
    for (const auto* text : { "Builder already registered for ", "Component Style registration failed: ", "Registration failed: " })
        EXPECT_TRUE (log.linesWith (text).isEmpty()) << log.lines().joinIntoString ("\n");
}
} // namespace
