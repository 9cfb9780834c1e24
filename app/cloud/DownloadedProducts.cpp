#include "app/cloud/DownloadedProducts.h"

#include "app/cloud/CloudEndpoints.h"

namespace velmo::malvor::cloud
{
void DownloadedProducts::get (int key, std::function<void (const rest::Response&)> DownloadedProducts::*member)
{
    RequestOptions options;
    options.authenticated = true;
    auto made = createRequest (downloadedProductsEndpoints.at (key), options);
    made.onComplete = [service = weak_from_this(), callback = this->*member] (const rest::Response& response)
    {
        if (service.lock() != nullptr && callback)
            callback (response);
    };
    start (made);
}

void DownloadedProducts::getDownloadedPresetsHash()
{
    get (0, &DownloadedProducts::onGetDownloadedPresetsHashResponse);
}

void DownloadedProducts::getDownloadedCapturesHash()
{
    get (1, &DownloadedProducts::onGetDownloadedCapturesHashResponse);
}
} // namespace velmo::malvor::cloud
