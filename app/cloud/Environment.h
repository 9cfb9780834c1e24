#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace velmo::malvor::cloud
{
/** Where one cloud environment lives: its kind and four addresses, the fourth being the
    address of the cloud web pages. */
struct Endpoint
{
    int kind = 0;
    std::array<juce::String, 4> addresses;
};

/** The signed-in state of an environment. */
struct LoginData
{
    juce::String accessToken;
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

private:
    int kind;
    std::array<juce::String, 4> addresses;
    LoginData login;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Environment)
};
} // namespace velmo::malvor::cloud
