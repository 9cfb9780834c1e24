#pragma once

// A manager with a loaded interface over a fixture model, the layout types of the layout-tree
// tests, and view files written to a folder the resources service searches. Every test gives
// its view files names of their own: the VML cache keys them by name.
#include "framework/layout_tree/LayoutTreeFixture.h"
#include "framework/mvc_vlang/MvcVlangTestSupport.h"
#include "support/LogCapture.h"
#include "support/ScreenLogGuard.h"

#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/manager/Manager.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"
#include "velmo_mvc/mvc/vml/VMLCache.h"

#include <gtest/gtest.h>

namespace malvor::test
{
/** Records its hooks in order, runs a deferred method and exposes its dynamic attributes. */
class RecordingController : public velmo::mvc::ViewController
{
public:
    using ViewController::ViewController;
    using ViewController::dynamicAttributes;

    void registerActions() override
    {
        hooks.add ("registerActions");
        if (registerOwnCloseModal)
            closeModalRefused = ! registerAction ("closeModal", [] (const ActionArguments&) {});
        registerAction ("bar", [this] (const ActionArguments&) { ++barRuns; });
    }
    void viewWillLoad() override { hooks.add ("viewWillLoad"); }
    void viewDidLoad() override { hooks.add ("viewDidLoad"); }
    void viewWillUnload() override { hooks.add ("viewWillUnload"); }
    void viewDidUnload() override { hooks.add ("viewDidUnload"); }
    void viewWillAppear() override { hooks.add ("viewWillAppear"); }
    void viewDidAppear() override { hooks.add ("viewDidAppear"); }
    void viewWillDisappear() override { hooks.add ("viewWillDisappear"); }
    void viewDidDisappear() override { hooks.add ("viewDidDisappear"); }
    void viewWillLayout() override { hooks.add ("viewWillLayout"); }
    void viewDidLayout() override { hooks.add ("viewDidLayout"); }
    void connectToModel() override { hooks.add ("connectToModel"); }
    void disconnectFromModel() override { hooks.add ("disconnectFromModel"); }
    bool isActionEnabled (const juce::Identifier& name) override { return name != juce::Identifier ("vetoed"); }

    void deferred()
    {
        ++deferredRuns;
        if (retriggers > 0)
        {
            --retriggers;
            deferredMethod.trigger (*this);
        }
    }

    void setDynamicAttribute (const juce::String& name, const juce::String& bindingText)
    {
        auto record = std::make_unique<DynamicAttribute>();
        record->items = velmo::mvc::vlang::DynamicBindingParser::parse (bindingText).value_or (std::vector<velmo::mvc::vlang::DynamicBindingParser::Item> {});
        dynamicAttributes[juce::Identifier (name)] = std::move (record);
    }

    Controller::AsyncMethod<&RecordingController::deferred> deferredMethod;
    juce::StringArray hooks;
    int deferredRuns = 0;
    int retriggers = 0;
    int barRuns = 0;
    bool registerOwnCloseModal = false;
    bool closeModalRefused = false;
};

/** For a fixture that loads an interface over fixture documents only: it has no root
    definition or skin document of the application's (its own skins follow), and so no style for
    the tooltip; the lines that say so are expected. */
inline void expectInterfaceOverFixtureDocuments()
{
    // The root controller's and the styles' documents have names of the fixtures' own, which no
    // document answers: once another test of the process has made the program's documents
    // reachable, its root and its whole skin would be made here.
    for (const char* line : { "Resource not found: applicationViewController.xml", "Resource not found: fixtureRootViewController.xml",
                              "Resource not found: styles.xml", "Resource not found: fixtureStyles.xml",
                              "Cannot find style: tooltipWindow" })
        ScreenLogGuard::expect (line);
}

struct VmlViewsFixture : ::testing::Test
{
    FixtureDocumentFolder files;
    juce::Component content;
    LogCapture log;
    std::unique_ptr<velmo::mvc::Manager> manager;

    VmlViewsFixture()
    {
        ModelDocuments::factory(); // the factory exists before the documents are read
        addLevelDocuments (documents, "vmlv");
        velmo::mvc::Configuration::resetInstance (juce::ValueTree::fromXml (
            R"(<configuration rootViewController="fixtureRootViewController.xml" styles="fixtureStyles.xml"><applicationModel filename="vmlvRoot.xml" name="appModel"/></configuration>)"));
        velmo::mvc::vml::VMLCache::getInstance()->clear();
        expectInterfaceOverFixtureDocuments();
        manager = std::make_unique<velmo::mvc::Manager>();
        manager->loadApplicationModel();
        content.setBounds (0, 0, 800, 600);
        manager->loadUserInterface (nullptr, nullptr, content);
        manager->getLayoutFactory()->getSkinManager().loadSkins (fixtureSkins());
    }

    ~VmlViewsFixture() override
    {
        velmo::layout::Menu::setPresenter ({});
        manager->unloadUserInterface();
        manager.reset();
        velmo::mvc::Configuration::resetInstance (juce::ValueTree ("configuration"));
    }

    std::shared_ptr<velmo::mvc::ModelNode> model() const { return manager->getApplicationModel(); }
    std::shared_ptr<velmo::mvc::ModelNode> in() const { return model()->getSubModel ("in"); }

    /** A view file whose root view fills its parent and holds the given subviews. */
    void addView (const juce::String& name, const juce::String& subviews) const
    {
        files.add (name, R"(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <view name="root" styleName="plain" bounds="rx:0%, ry:0%, w:100%, h:100%">
    <subviews>)" + subviews + R"(</subviews>
  </view>
</layout>
)");
    }

    std::shared_ptr<RecordingController> makeController (const juce::String& identifier, const juce::String& viewFile,
                                                         velmo::mvc::ViewController* parent = nullptr)
    {
        return std::make_shared<RecordingController> (*manager, parent, juce::Identifier (identifier), viewFile);
    }

    ModelDocuments documents;
};
} // namespace malvor::test
