#pragma once

#include <string>
#include <vector>

namespace velmo::malvor
{
/** A numbered name for a new library folder that none of existingNames has.
    fileType: 0 presets, 1 impulse responses, 2 captures. */
std::string makeUniqueName (const std::vector<std::string>& existingNames,
                            const std::string& preferredName,
                            int fileType,
                            bool libraryFolder,
                            const std::string& fallbackName,
                            bool pluginFolder);

/** "Folder" -> "Folder 1", "Folder 9" -> "Folder 10"; results stay within 16
    bytes of UTF-8 by cutting the text in front of the number, never inside a character. */
std::string nextNumberedName (const std::string& name);
} // namespace velmo::malvor
