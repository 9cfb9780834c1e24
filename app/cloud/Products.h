#pragma once

#include "app/cloud/ApiFactory.h"
#include "app/cloud/ProductType.h"
#include "app/cloud/SortType.h"
#include "app/cloud/VisibilityType.h"

#include <optional>
#include <vector>

namespace velmo::malvor::cloud
{
/** The signed-in user's cloud products: searched page by page, counted by kind, looked up
    by content hash and uploaded. Each outcome reaches its member (read when the answer
    comes); the type a search or count was made for comes back with its result. */
class Products : public Api, public std::enable_shared_from_this<Products>
{
public:
    static constexpr ApiFactory::Place place = ApiFactory::Place::main;

    using Api::Api;

    using TypedJson = std::function<void (const juce::var&, const ProductType&)>;
    using TypedResponse = std::function<void (const rest::Response&, const ProductType&)>;
    using Errors = std::function<void (const std::vector<rest::Error>&)>;

    TypedJson onSearchUserProductsSuccess;
    TypedResponse onSearchUserProductsUnauthorized;
    TypedResponse onSearchUserProductsError;
    std::function<void()> onUploadProductSuccess;
    Errors onUploadProductUnauthorized;
    Errors onUploadProductError;
    Errors onUploadProductConflict;
    std::function<void (const juce::var&)> onProductExistsSuccess;
    Errors onProductExistsFailure;
    TypedJson onGetUserProductCountSuccess;
    TypedResponse onGetUserProductCountFailure;

    /** One page of the user's products. Answers 400, 404, 409 and 412 reach no member. */
    void searchUserProducts (const juce::String& name, const VisibilityType& visibility, const juce::StringArray& tags, std::uint32_t offset,
                             std::optional<std::uint32_t> limit, const ProductType& type, const SortType& sort, bool includeDependencies,
                             bool async);
    void getUserProductCount (const ProductType& type, bool async);
    /** Always on the calling thread. */
    void productExists (const juce::String& hash);
    /** The document as the multipart part "productFile"; always asynchronous. */
    void uploadProduct (const juce::var& document);

    /** The integer under "total"; -1 when the reply is no object, has no "total", or its
        "total" is no whole number. */
    static int parseProductCount (const juce::var& json);

    /** Fills the upload document of an impulse-response file: its bytes in Base64 and their
        SHA-256, the author from the access token, the creating device, and one time for
        "created" and "updated". */
    static void buildImpulseResponseDocument (juce::DynamicObject& document, const juce::File& file, const juce::String& name,
                                              const juce::String& creator, const juce::String& creatorVersion,
                                              const juce::String& authorUsername, const juce::String& accessToken);

private:
    void run (const rest::Request& request, bool async) const;
    static rest::Request::Callback typedJson (std::weak_ptr<Products> service, TypedJson Products::*member, const ProductType& type);
    static rest::Request::Callback typedResponse (std::weak_ptr<Products> service, TypedResponse Products::*member, const ProductType& type);
    static rest::Request::Callback errors (std::weak_ptr<Products> service, Errors Products::*member);
};
} // namespace velmo::malvor::cloud
