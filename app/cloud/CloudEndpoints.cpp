#include "app/cloud/CloudEndpoints.h"

namespace velmo::malvor::cloud
{
namespace
{
CloudEndpointTable& productEndpoints()
{
    static CloudEndpointTable table;
    return table;
}
} // namespace

const CloudEndpointTable& getProductEndpoints()
{
    return productEndpoints();
}

void buildCloudProductEndpointTable()
{
    auto& table = productEndpoints();
    if (! table.empty())
        return;
    // The public search names nine numbered values, "{%s_1}" to "{%s_9}".
    juce::StringArray publicSearch;
    const char* const publicKeys[] = { "name", "owner", "visibility", "tag", "offset", "limit", "type", "sort_by", "include_dependencies" };
    for (int i = 0; i < 9; ++i)
        publicSearch.add (juce::String (publicKeys[i]) + "={%s_" + juce::String (i + 1) + "}");

    table = {
        { 0, { 0, "user/products?" + paramsPlaceholder, { "name", "visibility", "tag", "offset", "limit", "type", "sort_by", "include_dependencies" } } },
        { 1, { 3, "user/products/" + idPlaceholder, {} } },
        { 2, { 2, "user/products/" + idPlaceholder + "/metadata", {} } },
        { 3, { 1, "user/products/" + idPlaceholder + "/publish", {} } },
        { 4, { 3, "user/products/" + idPlaceholder + "/publish", {} } },
        { 5, { 0, "products?" + publicSearch.joinIntoString ("&"), {} } },
        { 6, { 0, "products/" + idPlaceholder, {} } },
        { 7, { 1, "user/products", {} } },
        { 8, { 0, "user/products/count?" + paramsPlaceholder, { "type" } } },
        { 9, { 0, "products/exists?hash=" + idPlaceholder, {} } },
    };
}
} // namespace velmo::malvor::cloud
