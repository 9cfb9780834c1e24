/*
 * Makes numbered folder names by raising the number at the end of a name, or adding one, until the
 * result is not among the existing names. The base name is chosen first, then numbered once before
 * the first check, so even a base that nobody uses gets a number.
 */
#include "app/core/UniqueName.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace velmo::malvor
{
namespace
{
constexpr size_t maxNameLength = 16;

// Two spaces in a row give an empty word, which keeps the spacing when the words are joined again;
// a single trailing space gives none. "A  1" becomes "A", "", "1".
std::vector<std::string> splitAtSpaces (const std::string& name)
{
    std::vector<std::string> words;
    size_t start = 0;
    for (;;)
    {
        const auto space = name.find (' ', start);
        if (space == std::string::npos)
        {
            if (start < name.size())
                words.push_back (name.substr (start));
            return words;
        }
        words.push_back (name.substr (start, space - start));
        start = space + 1;
    }
}

/** strtoll's reading: leading white space, digits, anything after ignored. */
bool readLeadingInteger (const std::string& word, long long& value)
{
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number look bad.
    errno = 0;
    char* end = nullptr;
    value = std::strtoll (word.c_str(), &end, 10);
    return end != word.c_str() && errno != ERANGE;
}
} // namespace

std::string nextNumberedName (const std::string& name)
{
    const auto words = splitAtSpaces (name);
    if (words.empty())
        return name + "1"; // the empty name
    if (words.size() == 1)
        return name + " 1";

    std::string text;
    std::string number (1, '2');
    long long value = 0;
    // The limit check keeps value + 1 from overflowing. "Folder 9" gives "Folder " and "10"; "My
    // Presets" has no number at the end, so it keeps all its words and gets "2".
    if (readLeadingInteger (words.back(), value) && value < std::numeric_limits<long long>::max())
    {
        number = std::to_string (value + 1);
        for (size_t i = 0; i + 1 < words.size(); ++i)
            text.append (words[i]).append (" ");
    }
    else
    {
        text.assign (name).append (" ");
    }

    if (text.size() + number.size() > maxNameLength)
    {
        // Leaves room for one space and the number within 16 bytes. "Long Folder Name 9" needs 17
        // + 2 bytes, so keep is 13 and the result is "Long Folder N 10".
        auto keep = number.size() < maxNameLength ? maxNameLength - 1 - number.size() : 0;
        // Never cut inside a character: step back over UTF-8 continuation bytes.
        while (keep > 0 && keep < text.size() && (static_cast<unsigned char> (text[keep]) & 0xc0) == 0x80)
            --keep;
        text.resize (keep);
        text.append (" ");
    }
    text.append (number);
    return text;
}

std::string makeUniqueName (const std::vector<std::string>& existingNames,
                            const std::string& preferredName,
                            int fileType,
                            bool libraryFolder,
                            const std::string& fallbackName,
                            bool pluginFolder)
{
    std::string defaultName = fallbackName;
    if (fileType == 0 && ! pluginFolder)
        defaultName = "My Presets";
    else if (fileType == 1 && libraryFolder)
        defaultName = "My IRs";
    else if (fileType == 2 && libraryFolder)
        defaultName = "My Captures";

    // An empty last name numbers the default instead ("My Presets 2", not "1").
    const auto& last = ! existingNames.empty() ? existingNames.back() : defaultName;
    // The preferred name goes first, then the last existing one, then the default. With "Folder 1"
    // as the last name and no preferred name, the result starts at "Folder 2".
    const auto& base = ! preferredName.empty() ? preferredName : ! last.empty() ? last : defaultName;

    // Compares bytes exactly, so names that differ only in case do not collide.
    const auto taken = [&] (const std::string& candidate) {
        return std::find (existingNames.begin(), existingNames.end(), candidate) != existingNames.end();
    };
    auto result = nextNumberedName (base);
    // Each step raises the number, so this ends; the bound guards against a name
    // cut to 16 characters that keeps colliding.
    for (size_t guard = 0; taken (result) && guard <= existingNames.size() + 1; ++guard)
        result = nextNumberedName (result);
    return result;
}
} // namespace velmo::malvor
