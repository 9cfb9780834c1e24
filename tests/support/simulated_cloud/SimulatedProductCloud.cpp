/*
 * Serves the one upload address of the product service: the name in each posted document is
 * listed, and the status set by the test decides between an empty object and an error list.
 */
#include "support/simulated_cloud/SimulatedProductCloud.h"

namespace malvor::test
{
LocalHttpServer::Answer SimulatedProductCloud::answer (const LocalHttpServer::Request& request)
{
    if (request.method != "POST" || request.path() != "/api/v1/user/products")
        return LocalHttpServer::Answer::of (404, R"([{"code":404,"message":"not found"}])");

    // The document is the JSON part of the multipart body.
    const auto body = request.bodyText();
    // Cuts from the first "{" to the last "}", which drops the multipart headers and boundaries
    // around the document.
    const auto json = juce::JSON::parse (body.fromFirstOccurrenceOf ("{", true, false).upToLastOccurrenceOf ("}", true, false));
    const std::scoped_lock held (mutex);
    // Listed before the status is looked at, so a refused upload appears too.
    names.add (json.getProperty ("name", {}).toString());
    if (uploadStatus >= 200 && uploadStatus < 300)
        return LocalHttpServer::Answer::of (uploadStatus, "{}");
    return LocalHttpServer::Answer::of (uploadStatus, R"([{"code":1,"message":"refused"}])");
}

void SimulatedProductCloud::setUploadStatus (int status)
{
    const std::scoped_lock held (mutex);
    uploadStatus = status;
}

juce::StringArray SimulatedProductCloud::uploadedNames() const
{
    const std::scoped_lock held (mutex);
    return names;
}
} // namespace malvor::test
