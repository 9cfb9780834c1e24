/*
 * Builds the cloud requests that search, count, look up and upload a user's products, and the
 * document that an impulse response is uploaded as. Each request starts from an entry of the
 * endpoint table, has its placeholder filled where it has one, and gets handlers that find the
 * service through a weak pointer and then call one of its callback members. Searches and counts
 * hand the asked product type back with the answer, so a caller can match the two. The count
 * parser and the document builder send nothing themselves.
 */
#include "app/cloud/Products.h"

#include "app/cloud/CloudEndpoints.h"
#include "app/cloud/rest/details/RequestRunner.h"
#include "velmo_core/utils/JsonWebToken.h"

#include <juce_cryptography/juce_cryptography.h>

#include <cmath>
#include <ctime>
#include <limits>

namespace velmo::malvor::cloud
{
namespace
{
    // The requests made with these options carry the sign-in and expect JSON. In this service mode
    // 2 goes with separate handlers for the kinds of failure, and mode 1 with one failure handler
    // for them together.
    RequestOptions optionsFor (bool jsonContent, std::uint16_t callbackMode)
    {
        RequestOptions options;
        options.expectsJson = true;
        options.authenticated = true;
        options.jsonContent = jsonContent;
        options.callbackMode = callbackMode;
        return options;
    }

    RequestInfo withQuery (const RequestInfo& entry, const Api::Pairs& pairs)
    {
        // Works on a copy, so the endpoint entry keeps its placeholder for the next call. The
        // entry's own key list goes into the query builder along with the pairs.
        auto filled = entry;
        filled.path = entry.path.replace (paramsPlaceholder, Api::buildQuery (pairs, entry.queryKeys));
        return filled;
    }
} // namespace

rest::Request::Callback Products::typedJson (std::weak_ptr<Products> service, TypedJson Products::*member, const ProductType& type)
{
    // The type is copied into the handler, so each answer reports the type it was asked with, even
    // when searches overlap. The callback is copied before it is called, so it may replace the
    // member while it runs.
    return [service = std::move (service), member, type] (const rest::Response& response)
    {
        if (const auto alive = service.lock())
            if (const auto callback = (*alive).*member)
                callback (response.json, type);
    };
}

// Like the JSON variant, but passes the whole response, so that the receiver can see more of a
// failure than its body.
rest::Request::Callback Products::typedResponse (std::weak_ptr<Products> service, TypedResponse Products::*member, const ProductType& type)
{
    return [service = std::move (service), member, type] (const rest::Response& response)
    {
        if (const auto alive = service.lock())
            if (const auto callback = (*alive).*member)
                callback (response, type);
    };
}

// Passes just the error list of the response; the status and body do not reach the callback.
rest::Request::Callback Products::errors (std::weak_ptr<Products> service, Errors Products::*member)
{
    return [service = std::move (service), member] (const rest::Response& response)
    {
        if (const auto alive = service.lock())
            if (const auto callback = (*alive).*member)
                callback (response.errors);
    };
}

void Products::run (const rest::Request& request, bool async) const
{
    // Without async the runner is executed directly from the calling thread instead of going
    // through start. It still runs in the manager's scope, which the manager hands over when it
    // ends the environment's requests.
    if (async)
        start (request);
    else
        std::make_shared<rest::details::RequestRunner> (request, manager.scope)->execute();
}

void Products::searchUserProducts (const juce::String& name, const VisibilityType& visibility, const juce::StringArray& tags,
                                   std::uint32_t offset, std::optional<std::uint32_t> limit, const ProductType& type, const SortType& sort,
                                   bool includeDependencies, bool async)
{
    // A key may occur several times: each visibility, type and tag adds a pair of its own. Type
    // flags 5 add the pairs type "preset" and type "velmo_capture".
    Pairs pairs;
    if (name.isNotEmpty())
        pairs.emplace_back ("name", name);
    for (const auto& text : visibility.toStringArray())
        pairs.emplace_back ("visibility", text);
    pairs.emplace_back ("offset", juce::String (offset));
    // No limit leaves the key out, while a limit of 0 is sent as "0".
    if (limit.has_value())
        pairs.emplace_back ("limit", juce::String (*limit));
    for (const auto& text : type.toStringArray())
        pairs.emplace_back ("type", text);
    // An unset sort is skipped here because its text would be empty and would log an error.
    if (sort.value != 0)
        pairs.emplace_back ("sort_by", sort.toString());
    pairs.emplace_back ("include_dependencies", includeDependencies ? "true" : "false");
    for (const auto& tag : tags)
        pairs.emplace_back ("tag", tag);

    auto made = createRequest (withQuery (getProductEndpoints().at (0), pairs), optionsFor (true, 2));
    const auto self = weak_from_this();
    made.onSuccess = typedJson (self, &Products::onSearchUserProductsSuccess, type);
    made.onUnauthorized = typedResponse (self, &Products::onSearchUserProductsUnauthorized, type);
    made.onError = typedResponse (self, &Products::onSearchUserProductsError, type);
    run (made, async);
}

void Products::getUserProductCount (const ProductType& type, bool async)
{
    Pairs pairs;
    for (const auto& text : type.toStringArray())
        pairs.emplace_back ("type", text);

    auto made = createRequest (withQuery (getProductEndpoints().at (8), pairs), optionsFor (false, 1));
    const auto self = weak_from_this();
    made.onSuccess = typedJson (self, &Products::onGetUserProductCountSuccess, type);
    made.onFailure = typedResponse (self, &Products::onGetUserProductCountFailure, type);
    run (made, async);
}

void Products::productExists (const juce::String& hash)
{
    // A copy of the entry, since its path is changed below. The hash is escaped as a parameter, so
    // a slash or ampersand in it cannot change the path's structure.
    auto entry = getProductEndpoints().at (9);
    entry.path = entry.path.replace (idPlaceholder, juce::URL::addEscapeChars (hash, true));
    auto made = createRequest (entry, optionsFor (true, 1));
    const auto self = weak_from_this();
    made.onSuccess = forwardJson (self, &Products::onProductExistsSuccess);
    made.onFailure = errors (self, &Products::onProductExistsFailure);
    // Offers no async choice: the lookup is executed from the calling thread, so a slow answer can
    // hold the caller up.
    run (made, false);
}

void Products::uploadProduct (const juce::var& document)
{
    const auto text = juce::JSON::toString (document, false, 15);
    // The byte count leaves out the closing zero, so the part holds exactly the JSON text.
    juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());

    // No JSON content type is asked for, because the document travels as a file part of a form.
    auto made = createRequest (getProductEndpoints().at (7), optionsFor (false, 2));
    made.setFilePart (bytes, "productFile", "file.zip", "application/json");
    const auto self = weak_from_this();
    made.onSuccess = forward (self, &Products::onUploadProductSuccess);
    made.onUnauthorized = errors (self, &Products::onUploadProductUnauthorized);
    made.onConflict = errors (self, &Products::onUploadProductConflict);
    made.onError = errors (self, &Products::onUploadProductError);
    start (made);
}

int Products::parseProductCount (const juce::var& json)
{
    // The result -1 stands for no usable count, which keeps it apart from a real total of 0.
    if (! json.isObject() || ! json.hasProperty ("total"))
        return -1;
    const auto total = json["total"];
    if (total.isInt() || total.isInt64())
        return static_cast<int> (total);
    if (total.isDouble())
    {
        const auto value = static_cast<double> (total);
        // Takes whole numbers in the range of int: 42.0 gives 42, while 42.5 and -3.0 fall through
        // to -1. The range is checked before the cast because casting a double that does not fit
        // is undefined.
        if (value == std::floor (value) && value >= 0 && value <= std::numeric_limits<int>::max())
            return static_cast<int> (value);
    }
    return -1;
}

void Products::buildImpulseResponseDocument (juce::DynamicObject& document, const juce::File& file, const juce::String& name,
                                             const juce::String& creator, const juce::String& creatorVersion,
                                             const juce::String& authorUsername, const juce::String& accessToken)
{
    juce::MemoryBlock bytes;
    // An unreadable file does not stop the build: the document then has an empty payload and the
    // hash of no bytes.
    if (! file.loadFileAsData (bytes))
        bytes.reset();

    document.setProperty ("payload", juce::Base64::toBase64 (bytes.getData(), bytes.getSize()));
    // A new random id for each call, so building the same file twice gives two ids but one payload
    // hash.
    document.setProperty ("id", juce::Uuid().toDashedString());
    document.setProperty ("name", name + ".wav");
    document.setProperty ("type", "impulse_response");
    document.setProperty ("author_username", authorUsername);
    // Taken over the file's raw bytes, not over the Base64 text stored as the payload.
    document.setProperty ("payload_hash", juce::SHA256 (bytes).toHexString());
    document.setProperty ("description", juce::String());
    document.setProperty ("creator", creator);
    document.setProperty ("creator_version", creatorVersion);
    document.setProperty ("compatibility", juce::Array<juce::var> { "pentar", "native" });

    // The token's claims are base64url, as every web token's are.
    const velmo::JsonWebToken token (accessToken);
    // The author id is the token's "sub" claim. A token without a readable payload, or a claim
    // that is not a string, gives an empty id rather than an error.
    const auto subject = token.payload.isObject() ? token.payload.getProperty ("sub", {}) : juce::var();
    document.setProperty ("author_id", subject.isString() ? subject.toString() : juce::String());
    document.setProperty ("tags", juce::Array<juce::var>());

    // Whole seconds, with the rest cut off: 1500 ms counts as 1. The time is broken down as UTC
    // because the text ends in "Z", and its 20 characters fit the buffer with their closing zero.
    const auto seconds = static_cast<std::time_t> (juce::Time::currentTimeMillis() / 1000);
    std::tm utc {};
    gmtime_r (&seconds, &utc);
    char text[32] {};
    std::strftime (text, sizeof (text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    const juce::String now (text);
    // Both stamps take the same text, so a new document shows equal times; reading the clock twice
    // could set them a second apart.
    document.setProperty ("created", now);
    document.setProperty ("updated", now);
}
} // namespace velmo::malvor::cloud
