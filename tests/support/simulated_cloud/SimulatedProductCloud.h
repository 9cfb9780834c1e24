#pragma once

#include "support/LocalHttpServer.h"

#include <mutex>

namespace malvor::test
{
/** The cloud's product service as a local test server answers it: uploads of products are
    kept (their names, in order) and answered with the status the test sets (201 unless set);
    every other request is not found. Any thread. */
class SimulatedProductCloud
{
public:
    /** The server's script. */
    LocalHttpServer::Answer answer (const LocalHttpServer::Request& request);

    /** The status uploads get from the next one on. */
    void setUploadStatus (int status);
    /** The names of the products uploaded so far ("name" of each upload document). */
    juce::StringArray uploadedNames() const;

private:
    mutable std::mutex mutex;
    int uploadStatus = 201;
    juce::StringArray names;
};
} // namespace malvor::test
