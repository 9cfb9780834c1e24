#pragma once

// Definitions, views and a button type for the controller-tree tests, over the VML-views
// fixture's manager and model. Every test names its documents apart: definitions are cached
// by file name for the whole run.
#include "framework/vml_views/VmlViewsFixture.h"
#include "support/TestSupport.h"

#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"
#include "velmo_mvc_controllers/controllers/ViewControllerCreator.h"
#include "velmo_mvc_controllers/controllers/ViewControllerDefinition.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"

namespace malvor::test
{
class FixtureButton : public velmo::mvc::TreeComponent<juce::TextButton>
{
public:
    using TreeComponent::TreeComponent;
};

inline velmo::layout::LayoutComponentRegistration<FixtureButton> fixtureButtonType { "fixtureButton" };
inline velmo::layout::StyleFactory::Initializer fixtureButtonStyleType { "fixtureButton" };

struct ScreensFixture : VmlViewsFixture
{
    ScreensFixture()
    {
        manager->getLayoutFactory()->getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
            <skins name="Skins">
              <skin name="Default" defaultSkin="true">
                <colourPalette><colours/><defaultColours/></colourPalette>
                <styles><view name="plain"/><view name="transparentView"/><fixtureButton name="plain"/></styles>
              </skin>
            </skins>)"));
        // View files the tests name only so that a controller made by identifier has one: no
        // document answers them, and the controllers' views are not what these tests look at.
        for (const char* placeholder : { "anyView.xml", "plainView.xml", "byTypeView.xml", "dialogView.xml", "skipView.xml", "tapView.xml",
                                         "tunerView.xml", "directoryRecentFavoritesView.xml" })
            ScreenLogGuard::expect ("Resource not found: " + juce::String (placeholder));
        files.add ("modalWrapperView.xml", sourceRoot().getChildFile ("Product/Resources/mvc/views/modalWrapperView.xml").loadFileAsString());
    }

    velmo::mvc::ViewControllerFactory& factory() { return *velmo::mvc::ViewControllerFactory::getInstance(); }

    /** The root controller of a definition document, attached to the content. */
    std::shared_ptr<velmo::mvc::ViewController> makeRoot (const juce::String& file)
    {
        auto root = factory().createFromDefinitionFile (file, *manager, nullptr, {});
        if (root != nullptr)
        {
            root->loadViewIfNeeded();
            root->attachView (false);
        }
        return root;
    }

    static juce::StringArray identifiers (const std::vector<std::shared_ptr<velmo::mvc::ViewController>>& controllers)
    {
        juce::StringArray names;
        for (const auto& controller : controllers)
            names.add (controller->getIdentifier().toString());
        return names;
    }

    /** The build a definition may name so that it is skipped here. */
    static juce::String otherBuild() { return velmo::mvc::getBuildType() == "standalone" ? "plugin" : "standalone"; }
};
} // namespace malvor::test
