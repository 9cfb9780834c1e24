// A view file loaded through a view controller: its components are placed from their
// anchors, and follow the model property and the siblings their expressions read.
#include "AnchorsFixture.h"
#include "support/FixtureDocumentFolder.h"
#include "support/ModelDocuments.h"

#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/manager/Manager.h"
#include "velmo_mvc/mvc/vml/VMLCache.h"
#include "velmo_layout/Menu.h"

namespace malvor::test::anchors
{
namespace
{
// Builds a small application model and a manager around a plain component, loads one view through
// a controller and compares component bounds with pixel positions worked out by hand. The
// constructor goes from model documents to configuration, manager, model, user interface and
// skins, and the destructor takes this down again. The test then changes the model property and a
// sibling's height and reads the bounds again straight away, with no layout call in between.
struct ControllerViewTest : ::testing::Test
{
    ModelDocuments documents;
    FixtureDocumentFolder files;
    juce::Component content;
    LogCapture log;
    std::unique_ptr<velmo::mvc::Manager> manager;

    ControllerViewTest()
    {
        ModelDocuments::factory();
        documents.add ("ancMain.xml", R"(<modelDefinition class="model"><properties>
                         <boolProperty id="gigviewSelected" default="false"/></properties></modelDefinition>)")
            .add ("ancRoot.xml", R"(<modelDefinition class="model"><submodels>
                    <submodel id="main" definition="ancMain.xml"/></submodels></modelDefinition>)");
        // Names ancRoot.xml as the application model, so it has to be in place before
        // loadApplicationModel runs.
        velmo::mvc::Configuration::resetInstance (juce::ValueTree::fromXml (
            R"(<configuration><applicationModel filename="ancRoot.xml" name="appModel"/></configuration>)"));
        velmo::mvc::vml::VMLCache::getInstance()->clear();
        manager = std::make_unique<velmo::mvc::Manager>();
        manager->loadApplicationModel();
        content.setBounds (0, 0, 1064, 758);
        manager->loadUserInterface (nullptr, nullptr, content);
        manager->getLayoutFactory()->getSkinManager().loadSkins (anchorSkins());
    }

    ~ControllerViewTest() override
    {
        velmo::layout::Menu::setPresenter ({});
        // The interface was loaded into content, so it is unloaded while both content and the
        // manager still exist.
        manager->unloadUserInterface();
        manager.reset();
        velmo::mvc::Configuration::resetInstance (juce::ValueTree ("configuration"));
    }

    std::shared_ptr<velmo::mvc::ModelNode> main() const { return manager->getApplicationModel()->getSubModel ("main"); }
};

TEST_F (ControllerViewTest, AnchoredViewsArePlacedAndFollowWhatTheyRead)
{
    // In the 1064 x 758 content, topbarView ends at 8 + 28 = 36, mainSectionView starts 16 lower
    // at 52 and ends at 106. The marker's condition starts false, so its y is 106, and its x is
    // 1064 - 16 = 1048. The spinner is centred at 379, so its top is 371.
    files.add ("ancScreen.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <view name="root" styleName="plain" bounds="rx:0%, ry:0%, w:100%, h:100%">
    <subviews>
      <view name="topbarView" styleName="plain" x="0px" w="100%" y="8px" h="28px"/>
      <view name="mainSectionView" styleName="plain" x="0px" w="100%" h="54px" fromPrevBottom="16px"/>
      <view name="marker" styleName="plain" w="16px" fromRight="0px" h="16px"
            y="${/main:gigviewSelected} ? topbarView.bottom : mainSectionView.bottom"/>
      <view name="spinner" styleName="plain" x="0px" w="100%" centreY="50%" h="16px"/>
    </subviews>
  </view>
</layout>
)");
    auto controller = std::make_shared<velmo::mvc::ViewController> (*manager, nullptr, juce::Identifier ("screen"), "ancScreen.xml");
    controller->loadViewIfNeeded();
    controller->attachView (false);
    ASSERT_TRUE (controller->isViewAttached());

    // A name that is not found gives a rectangle of -1s, which matches no expected bounds, so the
    // check fails instead of dereferencing null.
    const auto boundsOf = [&controller] (const char* name) {
        auto found = controller->getComponent (name);
        return found != nullptr ? found->getBounds() : juce::Rectangle<int> (-1, -1, -1, -1);
    };
    EXPECT_EQ (boundsOf ("topbarView"), juce::Rectangle<int> (0, 8, 1064, 28));
    EXPECT_EQ (boundsOf ("mainSectionView"), juce::Rectangle<int> (0, 52, 1064, 54));
    EXPECT_EQ (boundsOf ("marker"), juce::Rectangle<int> (1048, 106, 16, 16));
    EXPECT_EQ (boundsOf ("spinner"), juce::Rectangle<int> (0, 371, 1064, 16));

    main()->set ("gigviewSelected", true);
    EXPECT_EQ (boundsOf ("marker").getY(), 36) << "the model property the condition reads";

    auto* topbar = dynamic_cast<velmo::layout::NodeComponent*> (controller->getComponent ("topbarView").get());
    ASSERT_NE (topbar, nullptr);
    juce::var taller ("40px");
    // The bar's bottom moves to 8 + 40 = 48, which pushes mainSectionView to 48 + 16 = 64.
    topbar->getViewModel()->set ("h", taller);
    EXPECT_EQ (boundsOf ("topbarView"), juce::Rectangle<int> (0, 8, 1064, 40));
    EXPECT_EQ (boundsOf ("mainSectionView").getY(), 64) << "the next sibling";
    EXPECT_EQ (boundsOf ("marker").getY(), 48) << "the sibling the expression names";

    // Back to mainSectionView.bottom, now 64 + 54 = 118 rather than the first 106.
    main()->set ("gigviewSelected", false);
    EXPECT_EQ (boundsOf ("marker").getY(), 118);

    controller->unloadView();
}
} // namespace
} // namespace malvor::test::anchors
