#pragma once

#include "app/cloud/ApiFactory.h"

namespace velmo::malvor::cloud
{
/** Fingerprints of the user's download lists, of presets and of captures. Every outcome,
    also no answer, reaches the operation's one member, with the whole response. Several
    requesters share the service: each call answers the member as it was when the call was
    made, so a requester that sets the member later (or clears it) never takes or drops
    another requester's answer. */
class DownloadedProducts : public Api, public std::enable_shared_from_this<DownloadedProducts>
{
public:
    static constexpr ApiFactory::Place place = ApiFactory::Place::main;

    using Api::Api;

    std::function<void (const rest::Response&)> onGetDownloadedPresetsHashResponse;
    std::function<void (const rest::Response&)> onGetDownloadedCapturesHashResponse;

    void getDownloadedPresetsHash();
    void getDownloadedCapturesHash();

private:
    void get (int key, std::function<void (const rest::Response&)> DownloadedProducts::*member);
};
} // namespace velmo::malvor::cloud
