#pragma once

#include "app/cloud/Environment.h"

#include <memory>
#include <unordered_map>

namespace velmo::malvor
{
/** The cloud environments of the connected units, by unit key, and the address of the cloud
    web pages for one of them. */
class CloudService
{
public:
    /** The application's own instance, which the service provider publishes while it owns
        it, for the layers below the provider; null outside a running application. */
    static CloudService* getCurrent() noexcept;
    static void setCurrent (CloudService* service) noexcept;

    CloudService();
    ~CloudService();

    cloud::Environment* getEnvironment (const juce::String& key) const;
    bool hasEnvironment (const juce::String& key) const;
    /** Registers an environment for the key; an existing one stays. */
    void addEnvironment (const juce::String& key, const cloud::Endpoint& endpoint);
    void removeEnvironment (const juce::String& key);

    /** The environment's web address, or the custom address when one is given and well
        formed, with the access token and the client name as query parameters. The token only
        travels over https: a custom address that is not https is ignored in favour of the
        environment's own. */
    juce::URL buildCloudWebUrl (const cloud::Environment& environment, const juce::URL& customUrl) const;

private:
    std::unordered_map<juce::String, std::unique_ptr<cloud::Environment>> environments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudService)
};
} // namespace velmo::malvor
