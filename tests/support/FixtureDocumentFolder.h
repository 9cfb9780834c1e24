#pragma once

#include "support/TestSupport.h"

#include "velmo_core/data/Resources.h"

namespace malvor::test
{
/** A temporary folder of fixture documents that the resources service searches first while
    the folder lives. Documents are read through the service's caches, so a name given to one
    set of contents should not be reused for another in the same run. */
class FixtureDocumentFolder
{
public:
    FixtureDocumentFolder()
    {
        auto* resources = velmo::data::Resources::getInstance();
        resources->addNamedResourceFunction (&noEmbeddedResources); // the service wants an index
        resources->getSearchFolders().add (folder.get().getFullPathName());
    }

    ~FixtureDocumentFolder()
    {
        velmo::data::Resources::getInstance()->getSearchFolders().removeString (folder.get().getFullPathName());
    }

    void add (const juce::String& name, const juce::String& xml) const
    {
        folder.getChildFile (name).replaceWithText (xml);
    }

private:
    static const char* noEmbeddedResources (const char*, int& size)
    {
        size = 0;
        return nullptr;
    }

    TemporaryFolder folder;

    JUCE_DECLARE_NON_COPYABLE (FixtureDocumentFolder)
};
} // namespace malvor::test
