#pragma once
// The application's model tree for the benches that load and send presets.

#include "app/modelRepo/Repository.h"
#include "app/program/ModelService.h"
#include "support/ApplicationModels.h"

#include <memory>

namespace malvor::bench
{
/** The application's model tree from its own documents, its repository built from the
    catalogue XML (left empty if that does not parse). */
inline std::unique_ptr<velmo::malvor::ModelService> makeModelService (const juce::String& catalogue)
{
    malvor::test::prepareModelKinds();
    auto models = std::make_unique<velmo::malvor::ModelService> (velmo::mvc::ModelFactory::getInstance()->createModel ("applicationModel.xml"));
    if (auto* repository = models->getModelRepository())
        if (auto parsed = juce::XmlDocument::parse (catalogue))
            repository->buildFromCatalogue (juce::ValueTree::fromXml (*parsed), {});
    return models;
}
} // namespace malvor::bench
