#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::common
{
/** A folder the program knows by key: how the browser names it, whether it holds items of
    its own or references to items elsewhere, and whether it is a list or a setlist. */
struct EmbeddedFolder
{
    enum StorageKind
    {
        uniqueItems = 0,
        references = 1
    };

    enum FolderKind
    {
        list = 0,
        setlist = 1
    };

    juce::String displayName;
    int storageKind = uniqueItems;
    int folderKind = list;
};
} // namespace velmo::malvor::common
