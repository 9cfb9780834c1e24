#pragma once
// An environment whose deployment is the local test server, and a recorder of which
// callback answered a request.

#include "app/cloud/ApiFactory.h"
#include "app/cloud/DeploymentSettings.h"
#include "app/cloud/Environment.h"
#include "app/cloud/rest/Request.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace malvor::test
{
/** The production deployment's values, set for the test and put back after it. */
class ScopedDeployment
{
public:
    explicit ScopedDeployment (const velmo::malvor::cloud::DeploymentSettings& values) : saved (velmo::malvor::cloud::DeploymentSettings::current())
    {
        velmo::malvor::cloud::DeploymentSettings::setCurrent (values);
    }
    ~ScopedDeployment() { velmo::malvor::cloud::DeploymentSettings::setCurrent (saved); }

private:
    velmo::malvor::cloud::DeploymentSettings saved;
};

/** Every deployment address names the server. */
inline velmo::malvor::cloud::DeploymentSettings deploymentAt (const juce::String& base)
{
    velmo::malvor::cloud::DeploymentSettings values;
    values.apiAddress = base;
    values.secondaryApiAddress = base;
    values.webAddress = base + "/library";
    values.logsApiKey = "logs-key-7";
    return values;
}

/** Every request of the environment's pool has ended and its callbacks, and what they
    posted, have run. */
inline bool settleCloudRequests (velmo::malvor::cloud::Environment& environment, int heldBack = 0)
{
    auto& pool = environment.getManager().pool;
    for (int round = 0; round < 20; ++round)
    {
        if (! runMessageLoopUntil ([&] { return pool.getNumJobs() <= heldBack; }, 20000))
            return false;
        if (! drainMessageQueue (1, 20000))
            return false;
        if (pool.getNumJobs() <= heldBack)
            return true;
    }
    return false;
}

/** Which callback ran (by name) and with what. */
struct CallbackRecorder
{
    juce::StringArray calls;
    velmo::malvor::cloud::rest::Response last;

    void attach (velmo::malvor::cloud::rest::Request& request)
    {
        using R = velmo::malvor::cloud::rest::Request;
        const std::pair<R::Callback R::*, const char*> members[] = {
            { &R::onComplete, "onComplete" }, { &R::onFailure, "onFailure" }, { &R::onSuccess, "onSuccess" },
            { &R::onUnauthorized, "onUnauthorized" }, { &R::onNotFound, "onNotFound" }, { &R::onConflict, "onConflict" },
            { &R::onPreconditionFailed, "onPreconditionFailed" }, { &R::onBadRequest, "onBadRequest" }, { &R::onError, "onError" },
        };
        for (const auto& [member, name] : members)
            request.*member = [this, name = juce::String (name)] (const velmo::malvor::cloud::rest::Response& response)
            {
                calls.add (name);
                last = response;
            };
    }
};

class CloudRestFixture : public testing::Test
{
protected:
    LocalHttpServer server;
    ScopedDeployment deployment { deploymentAt (server.baseUrl()) };
    std::unique_ptr<velmo::malvor::cloud::Environment> environment = std::make_unique<velmo::malvor::cloud::Environment> (velmo::malvor::cloud::Endpoint (2));

    juce::URL at (const juce::String& path) const { return juce::URL (server.baseUrl() + path); }

    /** Every request started has ended and every callback it posted has run, including
        requests that those callbacks started. */
    void settle()
    {
        for (;;)
        {
            ASSERT_TRUE (runMessageLoopUntil ([&] { return environment->getManager().pool.getNumJobs() == 0; }, 15000));
            bool flushed = false;
            juce::MessageManager::callAsync ([&flushed] { flushed = true; });
            ASSERT_TRUE (runMessageLoopUntil ([&] { return flushed; }, 5000));
            if (environment->getManager().pool.getNumJobs() == 0)
                return;
        }
    }
};

/** The services of the fixture's environment, with a record of which member answered. */
class CloudServiceFixture : public CloudRestFixture
{
protected:
    juce::StringArray calls;
    std::vector<velmo::malvor::cloud::rest::Response> responses;

    template <class Service>
    std::shared_ptr<Service> make()
    {
        return environment->getApiFactory().create<Service>();
    }

    auto record (const juce::String& name)
    {
        return [this, name] (const velmo::malvor::cloud::rest::Response& response)
        {
            calls.add (name);
            responses.push_back (response);
        };
    }

    auto recordPlain (const juce::String& name)
    {
        return [this, name] { calls.add (name); };
    }
};
} // namespace malvor::test
