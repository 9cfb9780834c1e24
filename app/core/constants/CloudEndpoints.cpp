#include "app/core/constants/CloudEndpoints.h"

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

// The products service's rows (from the path pieces "user/products?",
// "user/products/", "/metadata", "/publish", "user/products", "products?",
// "products/", "user/products/count?" and "products/exists?") are the cloud
// client's; it adds them here.
void buildCloudProductEndpointTable()
{
}
} // namespace velmo::malvor::cloud
