/*
 * Gives tests a connected unit whose cloud requests go to a local HTTP server, and records the
 * notifications posted meanwhile. SetUp redirects the deployment, replaces the unit's cloud
 * environment and only then connects, so that the unit picks up the server's address. A test then
 * acts through main and cloud, waits with settle() and compares posted and payloads.
 */
#pragma once
// A connected simulated unit whose cloud environment is the local test server.

#include "app/cloud_rest/CloudRestFixture.h"
#include "app/main_controller/MainControllerFixture.h"

#include "app/cloud/CloudService.h"
#include "app/state/CloudStateController.h"
#include "app/state/StateServices.h"

namespace malvor::test
{
class CloudAccountFixture : public MainControllerFixture
{
protected:
    using Answer = LocalHttpServer::Answer;
    using Cloud = velmo::malvor::common::CloudStateController;

    void SetUp() override
    {
        MainControllerFixture::SetUp();
        // After the services start: they read the deployment settings of their own.
        deployment = std::make_unique<ScopedDeployment> (deploymentAt (server.baseUrl()));
        // Before the unit connects, so that the unit's environment is ours.
        auto* service = velmo::malvor::ServiceProvider::getInstance()->getCloudService();
        // An environment already registered under this path has to go before the new one takes its
        // place.
        service->removeEnvironment (pathA);
        service->addEnvironment (pathA, velmo::malvor::cloud::Endpoint (2));
        main = connectUnit();
        // A failed assertion in SetUp skips the test body, but TearDown still runs, so it must
        // cope with a half-finished setup.
        ASSERT_NE (main, nullptr);
        cloud = main->getCloudStateController();
        ASSERT_NE (cloud, nullptr);
        ASSERT_NE (cloud->getEnvironment(), nullptr);
        ASSERT_EQ (cloud->getEnvironment()->getApiAddress(), server.baseUrl());

        // Each name gets its own observer, whose callback records the name it captured.
        // Notifications posted while connecting came earlier and are not recorded.
        for (const auto& name : observed)
        {
            velmo::mvc::NotificationObserver observer;
            observer.ownerIdentifier = "CloudAccountFixture";
            observer.notificationNames = { name };
            observer.callback = [this, name] (const velmo::mvc::NotificationManager&, const juce::var& payload)
            {
                // Both lists grow together: posted[i] and payloads[i] belong to the same
                // notification, so clear both or neither.
                posted.add (name);
                payloads.push_back (payload);
            };
            manager.getNotificationManager()->addObserver (observer);
        }
    }

    void TearDown() override
    {
        // The owner must match the one used in SetUp. The callbacks hold this, so they have to be
        // gone before the fixture is.
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "CloudAccountFixture";
        manager.getNotificationManager()->removeObserver (observer);
        MainControllerFixture::TearDown();
        // Ends after the base TearDown, so the redirected settings stay in force while the base
        // class cleans up.
        deployment.reset();
    }

    std::shared_ptr<velmo::mvc::ModelNode> model (const char* name) const
    {
        auto* mainModel = velmo::malvor::common::services::mainModel();
        return mainModel != nullptr ? mainModel->getSubModel (name) : nullptr;
    }

    std::shared_ptr<velmo::mvc::ModelNode> captureModel() const
    {
        const auto capture = model ("velmoCapture");
        return capture != nullptr ? capture->getSubModel ("capture2Model") : nullptr;
    }

    /** Every request of the unit's environment has ended and its callbacks have run (but
        for the given number that the test holds back). */
    bool settle (int heldBack = 0) { return settleCloudRequests (*cloud->getEnvironment(), heldBack); }

    juce::StringArray observed { "cloudUserProfileLoadedNotification", "captureLimitCausedFailureNotification",
                                 "controlInitiatedCaptureCloseNotification", "restartCaptureNotification",
                                 "receivedCalibrationUploadSizeNotification", "receivedTrainingUploadSizeNotification",
                                 "receivedCalibrationUploadMetaDataNotification", "tokenRefreshNotification" };
    LocalHttpServer server;
    std::unique_ptr<ScopedDeployment> deployment;
    LogCapture log;
    juce::StringArray posted;
    std::vector<juce::var> payloads;
    Main* main = nullptr;
    Cloud* cloud = nullptr;
};
} // namespace malvor::test
