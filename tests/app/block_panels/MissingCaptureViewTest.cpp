// The missing-capture view of a panel over the simulated unit: the one button that fits the
// computer's state, the warning text, the settings it opens, the cloud's answers that make a
// download impossible, and a failed check that is not final.
#include "BlockPanelFixture.h"

#include "app/cloud/CloudService.h"
#include "app/cloud_rest/CloudRestFixture.h"

#include "app/core/ApplicationEnums.h"
#include "app/state/DirectoryDownloadBatchData.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/StateServices.h"
#include "app/ui/panels/ModelPanelMissingCaptureViewController.h"

using namespace malvor::test;

namespace
{
using MissingView = velmo::malvor::common::ModelPanelMissingCaptureViewController;
// Both texts carry the capture name that SetUp and the second view pass in, "Old Amp"; change them
// together.
const juce::String missingText = "The Velmo Capture Old Amp is missing. Please re-download it from Malvor Cloud.";
const juce::String notPossibleText
    = "The Velmo Capture Old Amp is missing. Re-downloading is not possible - Velmo Capture is either private or does not exist on the Malvor Cloud.";

// Shows the view on the root view beside the open editor. The tests drive it through its actions
// and by writing the state nodes it listens to.
struct MissingCapture : BlockPanelFixture
{
    void SetUp() override
    {
        BlockPanelFixture::SetUp();
        ASSERT_NE (openEditor (panelPreset()), nullptr);
        auto root = manager.getRootViewController();
        // The key holds a slash, a space and an ampersand on purpose, so that the cloud test can
        // see whether it is escaped in the query.
        view = std::make_shared<MissingView> (manager, root.get(), juce::Identifier (MissingView::defaultChildType), MissingView::defaultChildLayout,
                                              "Old Amp", "key/with space&more");
        root->addAndShowChild (view, {});
        flush();
        ASSERT_TRUE (view->isViewLoaded());
    }

    void TearDown() override
    {
        // The view is null when an assertion ended SetUp early, since TearDown still runs then. It
        // leaves the root view before the base fixture takes down what it stands on.
        if (view != nullptr)
            manager.getRootViewController()->removeChild (view);
        view.reset();
        BlockPanelFixture::TearDown();
    }

    /** Sets the two states and lets the view hear them; the unit's next status poll writes
        "internetAvailable" again, so the caller reads the view before running the loop. */
    void setOnline (bool internet, bool loggedIn)
    {
        velmo::malvor::common::getCurrentMainModelNode ("cloud")->set ("loggedIn", loggedIn);
        velmo::malvor::common::getCurrentMainModelNode ("main")->set ("internetAvailable", internet);
    }

    /** The buttons shown, by id, joined. */
    juce::String shownButtons()
    {
        // A button that is missing from the tree counts as not shown. Joining the ids lets one
        // comparison catch a wrong button as well as two at once, and an empty string means that
        // none is shown.
        juce::StringArray shown;
        for (const char* id : { "missingCaptureDownloadButton", "missingCaptureNoInternetButton", "missingCaptureNeedsLoginButton" })
            if (auto c = view->getView()->getTree()->findComponent (id); c != nullptr && c->isVisible())
                shown.add (id);
        return shown.joinIntoString ("|");
    }

    static juce::var json (const char* text) { return juce::JSON::parse (text); }

    std::shared_ptr<MissingView> view;
};

/** The same, with the unit's cloud environment on a local server that answers the check. */
struct MissingCaptureInTheCloud : MissingCapture
{
    void SetUp() override
    {
        // The base has to connect the unit first: the environment replaced below is the one
        // registered for its path.
        MissingCapture::SetUp();
        // The connected unit's environment becomes one on the local server.
        deployment = std::make_unique<ScopedDeployment> (deploymentAt (server.baseUrl()));
        auto* service = velmo::malvor::ServiceProvider::getInstance()->getCloudService();
        // The old environment is removed before one is added under the same path, by which time
        // the local deployment is in place.
        service->removeEnvironment (pathA);
        service->addEnvironment (pathA, velmo::malvor::cloud::Endpoint (2));
    }

    void TearDown() override
    {
        // The reverse of SetUp: the view and the editor go while the local deployment still
        // stands, and only then is the deployment put back.
        MissingCapture::TearDown();
        deployment.reset();
    }

    // Declared before the deployment that uses its address, so it is destroyed after it.
    LocalHttpServer server;
    std::unique_ptr<ScopedDeployment> deployment;
};
} // namespace

TEST_F (MissingCapture, OneButtonFitsTheStateAndTheTextNamesTheCapture)
{
    struct Case
    {
        bool internet, loggedIn;
        const char* button;
    };
    // A lacking connection outranks a lacking login: with both false the no-internet button shows,
    // not the login one. The warning text stays the same in all four states.
    for (const auto& c : { Case { true, true, "missingCaptureDownloadButton" }, Case { true, false, "missingCaptureNeedsLoginButton" },
                           Case { false, true, "missingCaptureNoInternetButton" }, Case { false, false, "missingCaptureNoInternetButton" } })
    {
        setOnline (c.internet, c.loggedIn);
        EXPECT_EQ (shownButtons(), c.button) << c.internet << c.loggedIn;
        EXPECT_EQ (view->getWarningText(), missingText);
    }

    // Online but signed out, the login action has to lead to the sign-in screen.
    setOnline (true, false);
    view->performAction ("openLoginWindow", {});
    auto browser = velmo::malvor::common::getCurrentMainModelNode ("deviceSettingsBrowser");
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->get ("selectedSettingsSection").toString(), "myAccount");
    EXPECT_EQ (browser->get ("selectedMyAccountScreen"), velmo::mvc::CloudLoginScreen::SignIn.value);
    view->performAction ("openInternetSettings", {});
    EXPECT_EQ (browser->get ("selectedSettingsSection").toString(), "wifi");
    // The section was left at "wifi" just above, so finding "myAccount" again shows that this
    // second action really switched it.
    setOnline (true, true);
    view->performAction ("openLoginWindow", {});
    EXPECT_EQ (browser->get ("selectedSettingsSection").toString(), "myAccount");
    EXPECT_EQ (browser->get ("selectedMyAccountScreen"), velmo::mvc::CloudLoginScreen::ViewProfile.value) << "signed in: the profile";
}

TEST_F (MissingCapture, AnswersThatRefuseTheDownloadAreFinalAndAFailureIsNot)
{
    setOnline (false, true); // no check runs by itself here
    struct Case
    {
        const char* answer;
        const char* what;
    };
    // Each answer lacks something a download needs: a capture the user may see or wrote, an entry
    // at all, a cloud id, or the expected object around the list. The third is visible and is
    // still refused for want of an id.
    for (const auto& c : { Case { R"({"existing":[{"cloud_id":"c1","visible":false,"author":false}]})", "neither visible nor authored" },
                           Case { R"({"existing":[]})", "an empty array" }, Case { R"({"existing":[{"visible":true}]})", "no cloud id" },
                           Case { R"([1, 2])", "no object" } })
    {
        view->viewDidAppear();
        view->handleProductExistsAnswer (json (c.answer));
        EXPECT_TRUE (view->isDownloadNotPossible()) << c.what;
        EXPECT_EQ (view->getWarningText(), notPossibleText) << c.what;
        // A refusal hides every button, even the no-internet one that this offline state would
        // otherwise show.
        EXPECT_EQ (shownButtons(), "") << c.what;
        view->viewDidAppear();
        EXPECT_TRUE (view->isDownloadNotPossible()) << c.what << ": the cloud's answer stands";
    }

    // A second view is needed because the first one now keeps its refusal for good.
    auto fresh = std::make_shared<MissingView> (manager, manager.getRootViewController().get(), juce::Identifier ("freshMissingCapture"),
                                                MissingView::defaultChildLayout, "Old Amp", "k");
    manager.getRootViewController()->addAndShowChild (fresh, {});
    flush();
    // A failed check looks just like a refusal at first, with the same flag and text. The
    // difference shows at the next appearance, which clears it.
    fresh->handleProductExistsFailure();
    EXPECT_TRUE (fresh->isDownloadNotPossible());
    EXPECT_EQ (fresh->getWarningText(), notPossibleText);
    fresh->viewDidAppear();
    EXPECT_FALSE (fresh->isDownloadNotPossible()) << "a failed check is asked again";
    EXPECT_EQ (fresh->getWarningText(), missingText);
    // TearDown removes only the fixture's own view, so this one has to be taken off the root view
    // here.
    manager.getRootViewController()->removeChild (fresh);
}

TEST_F (MissingCaptureInTheCloud, TheUsersOwnPrivateCaptureIsDownloadedByItsCloudIdAndABatchWithoutItGivesTheButtonBack)
{
    LogCapture log;
    // Not visible, but authored by the user: being the author is enough. The same entry with
    // author false is refused in the test above.
    server.answerAll (LocalHttpServer::Answer::of (200, R"({"existing":[{"cloud_id":"x","visible":false,"author":true}]})"));
    setOnline (true, true);
    ASSERT_EQ (shownButtons(), "missingCaptureDownloadButton");
    // Downloaded captures go where the unit saves new captures: a folder of the user's.
    auto* directory = velmo::malvor::common::getMainStateController()->getDirectoryStateController();
    for (const char* key : { "local_vc_root", "1_q" }) // the captures' library (which counts them) and the user's folder
    {
        // The same template gives both folders. The one keyed "1_q" is typed as a local user
        // folder, and its key is what the saving destination below names.
        auto folder = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (documents.create ("folderModel.xml"));
        ASSERT_NE (folder, nullptr);
        folder->set ("folderKey", key);
        folder->set ("folderType", juce::String (key) == "1_q" ? "localUser" : "library");
        directory->getVCsModel()->getSubModel<velmo::mvc::ListModelNode> ("subfolders")->addListItem (folder, nullptr);
    }
    velmo::malvor::common::getCurrentMainModelNode ("directory")->set ("vcSavingDestination", "1_q");

    // Marked before the press, so that only product messages sent from here on are counted.
    const auto since = mark (Type::CloudProduct);
    view->performAction ("downloadMissingCapture", {});
    // The key reaches the query escaped: it can add no parameter of its own.
    const auto checks = [&]
    {
        // Counts the checks the server has had so far and looks at the query of each. Unescaped,
        // the ampersand would end the hash at "key/with space" and turn "more" into a parameter.
        int found = 0;
        for (const auto& request : server.requests())
            if (request.path() == "/api/v1/products/exists")
            {
                ++found;
                EXPECT_EQ (request.query(), "hash=key%2Fwith%20space%26more");
            }
        return found;
    };
    // Read without waiting: the check and its answer have to be through when performAction
    // returns, as the cloud id on the next line comes from that answer.
    EXPECT_EQ (checks(), 1);
    EXPECT_EQ (view->getCloudId(), "x");
    ASSERT_FALSE (view->isDownloadNotPossible()) << log.lines().joinIntoString ("\n");
    ASSERT_TRUE (unitReceived (Type::CloudProduct, since + 1));
    const auto sent = received<pb::CloudProductMessage> (Type::CloudProduct, since).front();
    // The unit is asked for the cloud id "x" from the answer, not for the key the capture was
    // looked up by.
    EXPECT_EQ (std::vector<std::string> (sent.product_keys().begin(), sent.product_keys().end()), std::vector<std::string> { "x" });
    EXPECT_EQ (sent.to_indices_size(), 0);

    view->performAction ("downloadMissingCapture", {});
    EXPECT_EQ (checks(), 1) << "a second press starts nothing meanwhile";

    using Batch = velmo::malvor::common::DirectoryDownloadBatchData;
    // Posts the notice that a download batch has ended, as the view hears it. The file type
    // decides whether it concerns the view: 0 is presets and 2 is captures.
    const auto finish = [] (int fileType)
    {
        const Batch::Ptr batch (new Batch (fileType, "Captures", 0, 1));
        velmo::malvor::common::services::post ("cloudDownloadBatchFinishedNotification", juce::var (batch.get()));
    };
    finish (0); // a presets batch says nothing of the capture
    // Lets the notice be delivered first; without this the expectation below would hold merely
    // because nothing had arrived yet.
    flush();
    EXPECT_TRUE (view->isDownloadRequested());
    finish (2);
    // The capture never came, so the end of a captures batch has to drop the request. Otherwise
    // the view would ignore presses for good, as it did with the second one.
    ASSERT_TRUE (until ([&] { return ! view->isDownloadRequested(); })) << "a captures batch ended without the capture";
    setOnline (true, true); // the unit's status poll meanwhile wrote its own "internetAvailable"
    EXPECT_EQ (shownButtons(), "missingCaptureDownloadButton");
    // The third press, but only the second check, because the one in between was ignored.
    view->performAction ("downloadMissingCapture", {});
    EXPECT_EQ (checks(), 2) << "the button works again";
}
