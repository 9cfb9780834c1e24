#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

namespace velmo::malvor::cloud
{
/** Where one cloud environment lives: its kind (0 development, 1, 2 production), four
    addresses, the fourth being the address of the cloud web pages, and whether the build
    accepts it. */
struct Endpoint
{
    int kind = 0;
    std::array<juce::String, 4> addresses;
    bool valid = false;

    /** "prod" gives the production endpoint (kind 2, valid); any other name logs
        "GA build: invalid cloud endpoint: " with the name and gives an invalid endpoint. */
    static Endpoint fromName (const juce::String& name);
};

/** The signed-in state of an environment. */
struct LoginData
{
    juce::String accessToken;
    juce::String refreshToken;
    /** When the access token expires, in milliseconds since 1970; 0 while unknown. */
    juce::int64 expiresAt = 0;
};

/** One unit's cloud environment. The REST client fills in the rest. */
class Environment
{
public:
    explicit Environment (const Endpoint& endpoint) : kind (endpoint.kind), addresses (endpoint.addresses) {}

    int getKind() const noexcept { return kind; }
    const juce::String& getAddress (size_t index) const { return addresses.at (index); }
    const juce::String& getWebAddress() const { return addresses[3]; }

    LoginData& getLogin() noexcept { return login; }
    const LoginData& getLogin() const noexcept { return login; }

    /** Replaces the login on the message thread; the expiry also goes where the token
        refresher's thread reads it. */
    void setLogin (const LoginData& newLogin)
    {
        login = newLogin;
        tokenExpiry.store (newLogin.expiresAt);
    }

    /** The expiry of the last login set, readable from any thread; 0 while not signed in. */
    juce::int64 getTokenExpiry() const noexcept { return tokenExpiry.load(); }

private:
    int kind;
    std::array<juce::String, 4> addresses;
    LoginData login;
    std::atomic<juce::int64> tokenExpiry { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Environment)
};
} // namespace velmo::malvor::cloud
