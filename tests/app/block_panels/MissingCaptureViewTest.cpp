// The missing-capture view of a panel over the simulated unit: the one button that fits the
// computer's state, the warning text, the settings it opens, the cloud's answers that make a
// download impossible, and a failed check that is not final.
#include "BlockPanelFixture.h"

#include "app/core/ApplicationEnums.h"
#include "app/state/MainStateController.h"
#include "app/ui/panels/ModelPanelMissingCaptureViewController.h"

using namespace malvor::test;

namespace
{
using MissingView = velmo::malvor::common::ModelPanelMissingCaptureViewController;
const juce::String missingText = "The Velmo Capture Old Amp is missing. Please re-download it from Malvor Cloud.";
const juce::String notPossibleText
    = "The Velmo Capture Old Amp is missing. Re-downloading is not possible - Velmo Capture is either private or does not exist on the Malvor Cloud.";

struct MissingCapture : BlockPanelFixture
{
    void SetUp() override
    {
        BlockPanelFixture::SetUp();
        ASSERT_NE (openEditor (panelPreset()), nullptr);
        auto root = manager.getRootViewController();
        view = std::make_shared<MissingView> (manager, root.get(), juce::Identifier (MissingView::defaultChildType), MissingView::defaultChildLayout,
                                              "Old Amp", "key/with space&more");
        root->addAndShowChild (view, {});
        flush();
        ASSERT_TRUE (view->isViewLoaded());
    }

    void TearDown() override
    {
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
        juce::StringArray shown;
        for (const char* id : { "missingCaptureDownloadButton", "missingCaptureNoInternetButton", "missingCaptureNeedsLoginButton" })
            if (auto c = view->getView()->getTree()->findComponent (id); c != nullptr && c->isVisible())
                shown.add (id);
        return shown.joinIntoString ("|");
    }

    static juce::var json (const char* text) { return juce::JSON::parse (text); }

    std::shared_ptr<MissingView> view;
};
} // namespace

TEST_F (MissingCapture, OneButtonFitsTheStateAndTheTextNamesTheCapture)
{
    struct Case
    {
        bool internet, loggedIn;
        const char* button;
    };
    for (const auto& c : { Case { true, true, "missingCaptureDownloadButton" }, Case { true, false, "missingCaptureNeedsLoginButton" },
                           Case { false, true, "missingCaptureNoInternetButton" }, Case { false, false, "missingCaptureNoInternetButton" } })
    {
        setOnline (c.internet, c.loggedIn);
        EXPECT_EQ (shownButtons(), c.button) << c.internet << c.loggedIn;
        EXPECT_EQ (view->getWarningText(), missingText);
    }

    setOnline (true, false);
    view->performAction ("openLoginWindow", {});
    auto browser = velmo::malvor::common::getCurrentMainModelNode ("deviceSettingsBrowser");
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->get ("selectedSettingsSection").toString(), "myAccount");
    EXPECT_EQ (browser->get ("selectedMyAccountScreen"), velmo::mvc::CloudLoginScreen::SignIn.value);
    view->performAction ("openInternetSettings", {});
    EXPECT_EQ (browser->get ("selectedSettingsSection").toString(), "wifi");
}

TEST_F (MissingCapture, AnswersThatRefuseTheDownloadAreFinalAndAFailureIsNot)
{
    setOnline (false, true); // no check runs by itself here
    struct Case
    {
        const char* answer;
        const char* what;
    };
    for (const auto& c : { Case { R"({"existing":[{"cloud_id":"c1","visible":false,"author":false}]})", "neither visible nor authored" },
                           Case { R"({"existing":[]})", "an empty array" }, Case { R"({"existing":[{"visible":true}]})", "no cloud id" },
                           Case { R"([1, 2])", "no object" } })
    {
        view->viewDidAppear();
        view->handleProductExistsAnswer (json (c.answer));
        EXPECT_TRUE (view->isDownloadNotPossible()) << c.what;
        EXPECT_EQ (view->getWarningText(), notPossibleText) << c.what;
        EXPECT_EQ (shownButtons(), "") << c.what;
        view->viewDidAppear();
        EXPECT_TRUE (view->isDownloadNotPossible()) << c.what << ": the cloud's answer stands";
    }

    auto fresh = std::make_shared<MissingView> (manager, manager.getRootViewController().get(), juce::Identifier ("freshMissingCapture"),
                                                MissingView::defaultChildLayout, "Old Amp", "k");
    manager.getRootViewController()->addAndShowChild (fresh, {});
    flush();
    fresh->handleProductExistsFailure();
    EXPECT_TRUE (fresh->isDownloadNotPossible());
    EXPECT_EQ (fresh->getWarningText(), notPossibleText);
    fresh->viewDidAppear();
    EXPECT_FALSE (fresh->isDownloadNotPossible()) << "a failed check is asked again";
    EXPECT_EQ (fresh->getWarningText(), missingText);
    manager.getRootViewController()->removeChild (fresh);
}

TEST_F (MissingCapture, AVisibleCaptureIsDownloadedByItsCloudId)
{
    setOnline (false, true);
    view->handleProductExistsAnswer (json (R"({"existing":[{"cloud_id":"cloud-7","author":true}]})"));
    EXPECT_EQ (view->getCloudId(), "cloud-7");
}
