/*
 * Plays both ends of a product deletion over one set of products. The answer taught to the unit
 * turns a delete message into one forwarded request per key, and the program's HTTP request for
 * that address then reaches answer, which removes the product. Forwarding alone changes nothing in
 * the set.
 */
#include "support/simulated_cloud/SimulatedProductsCloud.h"

#include "support/simulated_unit/SimulatedCloudFamily.h"

#include "app/usb/protocol/MessageCatalogue.h"

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;

void SimulatedProductsCloud::addProduct (const juce::String& id)
{
    const std::lock_guard lock (mutex);
    products.insert (id);
}

void SimulatedProductsCloud::teach (SimulatedUnit& unit)
{
    unit.answer (velmo::malvor::usb::MalvorMessageType::CloudProduct, taught.guard ([this] (const UnitFrame& request)
    {
        std::vector<UnitFrame> forwards;
        const auto message = request.parsed<pb::CloudProductMessage>();
        if (message.action() == pb::MessageAction::DELETE)
            for (const auto& id : message.product_keys())
                forwards.push_back (forwardedDelete (juce::String (id)));
        return forwards;
    }));
}

UnitFrame SimulatedProductsCloud::forwardedDelete (const juce::String& id)
{
    // The lock covers only the counter, as base is const; the first forwarded request has id 9001.
    std::uint64_t requestId = 0;
    {
        const std::lock_guard lock (mutex);
        requestId = ++nextRequestId;
    }
    return SimulatedCloudFamily::productRequest (requestId, pb::HTTPOperation::DELETE, (base + "/products/" + id).toStdString());
}

LocalHttpServer::Answer SimulatedProductsCloud::answer (const LocalHttpServer::Request& request)
{
    const auto path = request.path();
    if (request.method != "DELETE" || ! path.startsWith ("/products/"))
        return LocalHttpServer::Answer::of (404);
    const auto id = path.fromLastOccurrenceOf ("/", false, false);
    const std::lock_guard lock (mutex);
    // Erasing decides the answer: a second DELETE of the same id gets 404 and is not listed again.
    if (products.erase (id) == 0)
        return LocalHttpServer::Answer::of (404);
    gone.add (id);
    return LocalHttpServer::Answer::of (204, "");
}

juce::StringArray SimulatedProductsCloud::deleted() const
{
    const std::lock_guard lock (mutex);
    return gone;
}
} // namespace malvor::test
