#pragma once

#include "app/cloud/Endpoint.h"
#include "app/cloud/Manager.h"
#include "app/cloud/credentials/Credentials.h"

#include <memory>

namespace velmo::malvor::cloud
{
class ApiFactory;

/** One unit's cloud deployment: its addresses, the account signed in through it, the
    manager its requests run on and, made on first use, the factory of its services. */
class Environment
{
public:
    explicit Environment (const Endpoint& endpoint);
    ~Environment();

    std::uint16_t getKind() const noexcept { return kind; }
    bool isDev() const noexcept { return kind == 0; }
    bool isOther() const noexcept { return kind == 1; }
    bool isProd() const noexcept { return kind == 2; }

    const juce::String& getApiAddress() const noexcept { return apiAddress; }
    const juce::String& getSecondaryApiAddress() const noexcept { return secondaryApiAddress; }
    /** A secret: never logged. */
    const juce::String& getLogsApiKey() const noexcept { return logsApiKey; }
    const juce::String& getWebAddress() const noexcept { return webAddress; }

    Manager& getManager() noexcept { return *manager; }
    credentials::Credentials& getCredentials() noexcept { return *credentials; }
    const credentials::Credentials& getCredentials() const noexcept { return *credentials; }

    /** Made on the first call, kept until the environment goes. */
    ApiFactory& getApiFactory();

    void enableAlternateDomain() noexcept { manager->useAlternateDomain = true; }
    void disableAlternateDomain() noexcept { manager->useAlternateDomain = false; }

private:
    std::uint16_t kind;
    juce::String apiAddress, secondaryApiAddress, logsApiKey, webAddress;
    // Destroyed in reverse: the factory, the credentials, then the manager.
    std::unique_ptr<Manager> manager;
    std::unique_ptr<credentials::Credentials> credentials;
    std::unique_ptr<ApiFactory> apiFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Environment)
};
} // namespace velmo::malvor::cloud
