#pragma once
// The application's own model documents, node classes and enumerations for tests that build
// its models.

#include "Product/Resources/ApplicationResources.h"
#include "app/core/ApplicationEnums.h" // its registration objects, as the program's manager has them
#include "app/program/ProgramModelTypes.h"
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"

#include <memory>

namespace malvor::test
{
/** The application's embedded model documents and every node class, ready once per run. */
inline void prepareModelKinds()
{
    static const bool ready = []
    {
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        velmo::malvor::registerProgramModelTypes();
        velmo::mvc::registerFrameworkTypes();
        return true;
    }();
    (void) ready;
}

/** A node of the given class made from one of the application's model documents (null if
    the document makes another class). */
template <typename Node>
std::shared_ptr<Node> createNode (const juce::String& documentName)
{
    prepareModelKinds();
    return std::dynamic_pointer_cast<Node> (velmo::mvc::ModelFactory::getInstance()->createModel (documentName));
}
} // namespace malvor::test
