#pragma once

#include "app/directory/IDirectorySectionModelCreationStrategy.h"

namespace velmo::malvor::common
{
/** A level's key is its path component; a folder known by key takes the table's name, any
    other the record's; type and class are the record's. */
class EmbeddedFolderNamesProviderModelCreationStrategy : public virtual IDirectorySectionModelCreationStrategy
{
public:
    juce::String getFolderKey (const LevelContext& context) const override;
    juce::String getFolderName (const LevelContext& context) const override;
    juce::String getFolderTypeName (const LevelContext& context) const override;
    juce::String getFolderClassName (const LevelContext& context) const override;

protected:
    /** The display name of a key of the embedded folder table, if it is one. */
    std::optional<juce::String> getEmbeddedName (const juce::String& key) const;
};
} // namespace velmo::malvor::common
