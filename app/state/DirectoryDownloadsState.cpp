/*
 * Turns the text of a cloud downloads queue into entries and hands them to the sections. The
 * observer registered by the constructor passes the notification's text to queueReceived, which
 * lets parseQueue filter and convert the products and then walks the providers in order. Parsing
 * and date conversion are static and touch no shared state, so the section entries change in
 * queueReceived alone.
 */
#include "app/state/DirectoryDownloadsState.h"

#include "velmo_core/utils/JsonReader.h"

namespace velmo::malvor::common
{
namespace
{
    // The match is exact and case-sensitive. An unknown type gives no value, so parseQueue drops
    // the product instead of filing it under a wrong number.
    std::optional<int> fileTypeOf (const juce::String& productType)
    {
        if (productType == "preset")
            return 0;
        if (productType == "impulse_response")
            return 1;
        if (productType == "velmo_capture")
            return 2;
        return std::nullopt;
    }

    std::optional<juce::String> textMember (const juce::var& object, const char* name)
    {
        const auto value = object.getProperty (name, {});
        if (value.isVoid() || value.isUndefined())
            return std::nullopt;
        return value.toString();
    }
} // namespace

DirectoryDownloadsState::DirectoryDownloadsState (mvc::ModelNode* const& activeDirectoryModel, mvc::ModelNode* mainModel,
                                                  const DirectoryLimitsState::Providers& providers, usb::DataSender* dataSender)
{
    sections.max_load_factor (1.0f);
    // A null provider gets neither an entry nor a place in the order. Both containers thus hold
    // the same providers, and the at() in queueReceived finds an entry for each one.
    for (const auto& provider : providers)
        if (provider != nullptr && sections.try_emplace (provider.get(), *provider, activeDirectoryModel, mainModel, dataSender).second)
            order.push_back (provider.get());
    observeNotifications();
}

DirectorySectionDownloadsState& DirectoryDownloadsState::getSectionState (const IFileTypeInfoProvider& provider) { return sections.at (&provider); }

void DirectoryDownloadsState::observeNotifications()
{
    observeNotification ("cloudDownloadsQueueReceivedNotification", [this] (const juce::var& payload) { queueReceived (payload.toString()); });
}

juce::String DirectoryDownloadsState::toIsoDate (const juce::String& date)
{
    if (date.isEmpty() || date.containsChar ('T'))
        return date;
    // "2024-03-05 10:20:30" becomes "2024-03-05T10:20:30Z".
    return date.replaceCharacter (' ', 'T') + "Z";
}

std::vector<DirectoryDownloadsState::QueueEntry> DirectoryDownloadsState::parseQueue (const juce::String& text)
{
    std::vector<QueueEntry> entries;
    const auto queue = velmo::JsonReader::parse (text);
    // The pointer refers to an array that queue keeps alive, so queue has to stay in scope for the
    // whole loop.
    const auto* products = queue.isObject() ? queue.getProperty ("data", {}).getArray() : nullptr;
    if (products == nullptr)
        return entries;

    for (const auto& product : *products)
    {
        if (! product.isObject() || product.getProperty ("downloadState", {}).toString() != "marked_as_download")
            continue;
        const auto productId = product.getProperty ("productId", {}).toString();
        const auto type = fileTypeOf (product.getProperty ("type", {}).toString());
        if (productId.isEmpty() || ! type.has_value())
            continue;

        QueueEntry entry;
        entry.fileType = *type;
        // Product "42" gets the key "downloading/42", while cloudId keeps the plain "42".
        entry.file.key = "downloading/" + productId;
        entry.file.cloudId = productId;
        entry.file.name = textMember (product, "name");
        entry.file.author = textMember (product, "authorUsername");
        if (const auto created = textMember (product, "createdAt"))
            entry.file.date = toIsoDate (*created);
        if (const auto* metadata = product.getProperty ("metadata", {}).getDynamicObject())
            entry.file.fillFromExtraMetadata (*metadata);
        entries.push_back (std::move (entry));
    }
    return entries;
}

void DirectoryDownloadsState::queueReceived (const juce::String& text)
{
    const auto entries = parseQueue (text);
    if (entries.empty())
        return;
    // The sections all receive the full list; an entry's fileType tells them apart.
    for (const auto* provider : order)
        sections.at (provider).addPlaceholders (entries);
}
} // namespace velmo::malvor::common
