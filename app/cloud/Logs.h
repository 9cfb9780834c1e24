#pragma once

#include "app/cloud/ApiFactory.h"

namespace velmo::malvor::cloud
{
class Environment;

/** Uploads the program's log archive (and a core dump when asked for) in two steps: asks the
    log service for upload addresses, then PUTs the files to them. The addresses come from
    the cloud's reply: an upload goes out only over https to a host of the environment or
    to a storage host of the deployment (or below one); any other address is refused
    unsent and reported to the upload's error member. */
class Logs : public Api, public std::enable_shared_from_this<Logs>
{
public:
    static constexpr ApiFactory::Place place = ApiFactory::Place::logs;

    using Api::Api;

    std::function<juce::File()> coredumpFileProvider;
    std::function<void()> onSendCoredumpSuccess;
    std::function<void (const rest::Response&)> onSendCoredumpUnauthorized;
    std::function<void (const rest::Response&)> onSendCoredumpError;
    std::function<juce::File()> logFileProvider;
    std::function<void()> onSendLogsSuccess;
    std::function<void (const rest::Response&)> onSendLogsUnauthorized;
    std::function<void (const rest::Response&)> onSendLogsError;

    /** Asks for the upload addresses and, with a reply, starts the uploads it names (the
        core dump first). A failed address request reaches `onSendLogsError`. */
    void getLogUrls (const juce::String& email, const juce::String& correlationId, const juce::String& serialNumber, bool includeCoredump);
    void sendCoredump (const juce::String& url, const juce::MemoryBlock& data);
    void sendLogs (const juce::String& url, const juce::MemoryBlock& data);

    /** Whether an upload may go to the address (see the class comment). */
    bool isUploadAllowed (const juce::URL& url) const;

private:
    void upload (const juce::String& url, const juce::MemoryBlock& data, std::function<void()> Logs::*onSuccess,
                 std::function<void (const rest::Response&)> Logs::*onUnauthorized, std::function<void (const rest::Response&)> Logs::*onError);
    void uploadsFor (const juce::String& body);
};
} // namespace velmo::malvor::cloud
