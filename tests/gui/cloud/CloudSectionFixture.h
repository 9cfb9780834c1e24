#pragma once
// The cloud section in the program over a booted simulated unit: the unit's cloud environment
// opens its page at a fixed https address, every web view the program makes gets a fake page
// that records what the program asks of it, and the device settings are a plain stand-in.

#include "gui/root_view/ProgramScreenshot.h"

#include "app/cloud/DeploymentSettings.h"
#include "app/cloud/Environment.h"
#include "app/state/CloudStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/cloud/CloudBrowserViewController.h"
#include "app/ui/cloud/CloudNeedToLoginViewController.h"
#include "app/ui/cloud/CloudViewController.h"
#include "app/ui/shell/MainViewController.h"
#include "app/ui/shell/SectionsViewController.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "support/FixtureDocumentFolder.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "velmo_layout/WebView.h"

#include <ProductionAutomation.pb.h>

namespace malvor::test
{
/** The page of a web view: what the program loads and runs in it; the test plays the page's side. */
struct FakeCloudPage : juce::Component, velmo::layout::IWebBrowser
{
    juce::Component& getComponent() override { return *this; }
    void goToURL (const juce::String& url) override { urls.add (url); }
    void evaluateJavascript (const juce::String& script) override { scripts.add (script); }
    void addUserScript (const juce::String&) override {}

    /** The page has finished loading the address. */
    void finished (const juce::String& url)
    {
        auto* event = new juce::DynamicObject();
        event->setProperty ("url", url);
        emitEvent (velmo::layout::WebView::pageFinishedEvent, juce::var (event));
    }

    /** The page calls a native function; the result it was given, or void when none came. */
    juce::var call (const juce::String& name)
    {
        auto* event = new juce::DynamicObject();
        event->setProperty ("name", name);
        event->setProperty ("params", juce::Array<juce::var>());
        event->setProperty ("resultId", ++calls);
        const auto before = scripts.size();
        emitEvent (velmo::layout::WebView::invokeEvent, juce::var (event));
        if (scripts.size() != before + 1)
            return {};
        // emitByBackend("__juce__complete", "<payload as JSON>");
        const auto& script = scripts[before];
        const auto argument = script.fromFirstOccurrenceOf ("\"__juce__complete\", ", false, false).upToLastOccurrenceOf (");", false, false);
        const auto payload = juce::JSON::parse (juce::JSON::fromString (argument).toString());
        if (static_cast<int> (payload["promiseId"]) != calls)
            return "(answer to another call)";
        return payload["result"];
    }

    juce::StringArray urls, scripts;
    int calls = 0;
};

struct CloudSectionProgram : ProgramScreenshot
{
    static constexpr const char* pageAddress = "https://cloud.example/library";

    CloudSectionProgram()
    {
        documents.add ("deviceSettingsViewController.xml",
                       R"(<viewController name="deviceSettingsViewController" layout="settingsStandInView.xml"/>)");
        documents.add ("settingsStandInView.xml", R"(<layout><view name="settingsStandInView" styleName="N34View"
                                                        bounds="mx:50%, my:50%, w:400px, h:300px"/></layout>)");
        // Stand-ins for the library and grid sections, so that the cloud section can be left.
        for (const juce::String name : { "directory", "grid" })
        {
            documents.add (name + "ViewController.xml", "<viewController name=\"" + name + "ViewController\" layout=\"" + name + "StandInView.xml\"/>");
            documents.add (name + "StandInView.xml", "<layout><view name=\"" + name
                                                          + "StandInView\" styleName=\"transparentView\" bounds=\"rx:0%, ry:0%, w:100%, h:100%\"/></layout>");
        }
        velmo::layout::WebView::setDefaultBrowserFactory ([this] (const juce::WebBrowserComponent::Options&) {
            auto made = std::make_unique<FakeCloudPage>();
            pages.push_back (made.get());
            return made;
        });
    }

    ~CloudSectionProgram() override { velmo::layout::WebView::setDefaultBrowserFactory ({}); }

    void TearDown() override { velmo::malvor::cloud::DeploymentSettings::setCurrent (savedDeployment); }

    /** Boots the unit into the main view; the cloud's web address is the page's. */
    bool boot (const juce::String& webAddress = pageAddress)
    {
        startProgram();
        stepTo (4600);
        // After the services start, which read their own settings; before the unit comes.
        savedDeployment = velmo::malvor::cloud::DeploymentSettings::current();
        auto deployment = savedDeployment;
        // The account's own requests (the profile after a sign-in) go to the local stand-in.
        deployment.apiAddress = server.baseUrl();
        deployment.secondaryApiAddress = server.baseUrl();
        deployment.webAddress = webAddress;
        velmo::malvor::cloud::DeploymentSettings::setCurrent (deployment);
        unit = program.plug (pathA);
        if (stepUntil ([&] { return sections() != nullptr && sections()->isViewLoaded(); }, 30000) < 0.0)
            return false;
        stepTo (clock.now - start + 200.0);
        return environment() != nullptr;
    }

    std::shared_ptr<velmo::malvor::common::SectionsViewController> sections() const
    {
        auto main = screenOf<velmo::malvor::common::MainViewController> ("mainViewController");
        return main != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::SectionsViewController> (main->findChild ("sectionsViewController"))
                               : nullptr;
    }

    std::shared_ptr<velmo::malvor::common::CloudViewController> cloudScreen() const
    {
        auto shown = sections();
        return shown != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::CloudViewController> (shown->findChild ("cloudViewController"))
                                : nullptr;
    }

    std::shared_ptr<velmo::malvor::common::CloudNeedToLoginViewController> prompt() const
    {
        auto screen = cloudScreen();
        return screen != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::CloudNeedToLoginViewController> (
                                       screen->findChild ("cloudNeedToLoginViewController"))
                                 : nullptr;
    }

    std::shared_ptr<velmo::malvor::common::CloudBrowserViewController> browser() const
    {
        auto screen = cloudScreen();
        return screen != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::CloudBrowserViewController> (
                                       screen->findChild ("cloudBrowserViewController"))
                                 : nullptr;
    }

    std::shared_ptr<velmo::layout::WebView> webView() const
    {
        auto page = browser();
        return page != nullptr && page->isViewLoaded() ? std::dynamic_pointer_cast<velmo::layout::WebView> (page->getComponent ("webView"))
                                                       : nullptr;
    }

    velmo::malvor::cloud::Environment* environment() const
    {
        auto* main = velmo::malvor::common::getMainStateController();
        auto* cloud = main != nullptr ? main->getCloudStateController() : nullptr;
        return cloud != nullptr ? cloud->getEnvironment() : nullptr;
    }

    std::shared_ptr<velmo::mvc::ModelNode> subModel (const char* name) const
    {
        auto* main = velmo::malvor::common::getMainStateController();
        auto* model = main != nullptr ? main->getMainModel() : nullptr;
        return model != nullptr ? model->getSubModel (name) : nullptr;
    }

    void signIn (const juce::String& token)
    {
        environment()->getCredentials().setTokenData (token, "refresh-secret-2", 3600);
        subModel ("cloud")->set ("loggedIn", true);
    }

    void showSection (int section)
    {
        velmo::malvor::common::getMainStateController()->getMainModel()->set ("selectedSection", section);
        stepTo (clock.now - start + 100.0);
    }

    /** The settings stand-in as a modal window on the root, the way the prompt opens it. */
    std::shared_ptr<velmo::mvc::ViewController> openSettings() const
    {
        return program.getRoot()->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                                        .attachedToRoot()
                                                        .withDefinition ("deviceSettingsViewController.xml")
                                                        .withName ("modalSettingsViewController")
                                                        .asModal());
    }

    /** The window area of a component of the screen's view. */
    juce::Rectangle<int> boundsOf (velmo::mvc::ViewController& screen, const char* name) const
    {
        auto component = screen.getComponent (name);
        return component != nullptr && component->getParentComponent() != nullptr
                   ? program.getWindow()->getLocalArea (component->getParentComponent(), component->getBounds())
                   : juce::Rectangle<int>();
    }

    std::vector<malvor_protobuf_v2::CloudLoginMessage> loginMessages() const
    {
        std::vector<malvor_protobuf_v2::CloudLoginMessage> result;
        for (const auto& frame : unit->framesOfType ((int) velmo::malvor::usb::MalvorMessageType::CloudLogin))
            result.push_back (frame.frame.parsed<malvor_protobuf_v2::CloudLoginMessage>());
        return result;
    }

    LocalHttpServer server { [] (const LocalHttpServer::Request&) { return LocalHttpServer::Answer::of (404); } };
    FixtureDocumentFolder documents;
    std::vector<FakeCloudPage*> pages;
    std::shared_ptr<SimulatedUnit> unit;
    velmo::malvor::cloud::DeploymentSettings savedDeployment;
};
} // namespace malvor::test
