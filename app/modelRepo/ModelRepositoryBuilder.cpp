#include "app/modelRepo/ModelRepositoryBuilder.h"

#include "app/core/Utf8Text.h"
#include "app/modelRepo/CatalogueXmlReader.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <zlib.h>

namespace velmo::malvor::modelRepo
{
namespace
{
    constexpr int tempoProgramModelId = 25000;

    /** The whole gzip stream inflated; nothing when it is not gzip, is cut short, is corrupt or
        inflates past the limit. */
    std::optional<juce::MemoryBlock> inflateGzip (const juce::MemoryBlock& payload)
    {
        if (payload.getSize() == 0)
            return std::nullopt;

        z_stream stream {};
        if (inflateInit2 (&stream, 16 + MAX_WBITS) != Z_OK) // gzip framing only
            return std::nullopt;

        // One byte past the limit is room enough to tell a text that is too long.
        constexpr size_t ceiling = maxCatalogueTextBytes + 1;
        juce::MemoryBlock output;
        size_t capacity = std::min (ceiling, std::max<size_t> (256 * 1024, payload.getSize() * 8));
        output.setSize (capacity, false);
        stream.next_in = static_cast<Bytef*> (const_cast<void*> (payload.getData()));
        stream.avail_in = (uInt) payload.getSize();

        int result = Z_OK;
        size_t written = 0;
        while (result == Z_OK && written < ceiling)
        {
            if (written == capacity)
            {
                capacity = std::min (ceiling, capacity * 2); // doubling: no quadratic copying
                output.setSize (capacity, false);
            }
            stream.next_out = static_cast<Bytef*> (output.getData()) + written;
            stream.avail_out = (uInt) (capacity - written);
            result = inflate (&stream, Z_NO_FLUSH);
            written = capacity - stream.avail_out;
        }
        inflateEnd (&stream);

        if (result != Z_STREAM_END || written > maxCatalogueTextBytes)
            return std::nullopt;
        output.setSize (written, false);
        return output;
    }

    /** The text with every processing instruction ("<?" to "?>") left out, the declaration
        included: JUCE's XML reader loops for ever on one that text follows inside an element,
        and the catalogue needs none. An unclosed one ends the text. */
    std::string withoutProcessingInstructions (std::string_view text)
    {
        std::string kept;
        kept.reserve (text.size());
        for (size_t at = 0; at < text.size();)
        {
            const auto open = text.find ("<?", at);
            if (open == std::string_view::npos)
            {
                kept.append (text.substr (at));
                break;
            }
            kept.append (text.substr (at, open - at));
            const auto close = text.find ("?>", open + 2);
            if (close == std::string_view::npos)
                break;
            at = close + 2;
        }
        return kept;
    }
} // namespace

juce::ValueTree unpackModelCatalogue (const juce::MemoryBlock& payload)
{
    const auto inflated = inflateGzip (payload);
    if (! inflated.has_value())
        return {};

    // JUCE's XML reader walks past the end of a text that is not well-formed UTF-8, so stray
    // bytes become U+FFFD first: a name the unit spelt in another encoding costs only that name.
    const auto bytes = std::string_view (static_cast<const char*> (inflated->getData()), inflated->getSize());
    std::string repaired;
    std::string_view text = bytes;
    if (! usb::Utf8Text::isValid (bytes))
    {
        repaired = usb::Utf8Text::makeValid (bytes);
        text = repaired;
    }

    // The text from its first "<".
    const auto from = text.find ('<');
    if (from == std::string_view::npos)
        return {};
    auto xml = text.substr (from);
    std::string kept;
    if (xml.find ("<?") != std::string_view::npos)
    {
        kept = withoutProcessingInstructions (xml);
        xml = kept;
    }
    if (xml.empty())
        return {};

    if (auto tree = CatalogueXmlReader::read (xml))
        return *tree;

    // The reader also steps over the character that ends a hexadecimal character reference, the
    // text's end included: a closing line break keeps a reference cut off at the end ("&#x4")
    // from taking it past the text.
    juce::XmlDocument document (juce::String::fromUTF8 (xml.data(), (int) xml.size()) + "\n");
    const auto element = document.getDocumentElement();
    if (element == nullptr)
        return {};
    return juce::ValueTree::fromXml (*element);
}

BuiltModelRepository buildModelRepository (const juce::MemoryBlock& payload, const std::function<bool()>& shouldStop)
{
    BuiltModelRepository built;
    if (auto* factory = mvc::ModelFactory::getInstance())
        built.repository = std::dynamic_pointer_cast<Repository> (factory->createModel (juce::String ("modelRepoRepository.xml")));
    if (built.repository == nullptr)
    {
        VELMO_LOG_ERROR ("COULD NOT CREATE MODEL REPOSITORY");
        return built;
    }

    // An invalid tree is refused by the build with "INVALID MODEL REPO DATA".
    built.repository->buildFromCatalogue (unpackModelCatalogue (payload), shouldStop);
    if (! built.repository->isBuilt())
        return built;

    if (auto tempo = built.repository->getModel (tempoProgramModelId))
    {
        for (int i = 0; i < tempo->getNumParameters(); ++i)
        {
            if (shouldStop && shouldStop())
            {
                // A stopped build is abandoned whole: nothing of it counts as built.
                built.repository->clearCache();
                built.tempoValues.clear();
                return built;
            }
            auto value = std::dynamic_pointer_cast<program::ParameterValue> (
                mvc::ModelFactory::getInstance()->createModel (juce::String ("programParameterValue.xml")));
            if (value == nullptr)
                continue;
            value->setRepositoryParameter (tempo->getParameter (i).get());
            built.tempoValues.push_back (std::move (value));
        }
    }
    return built;
}
} // namespace velmo::malvor::modelRepo
