#include "app/modelRepo/CatalogueXmlReader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace velmo::malvor::modelRepo
{
namespace
{
    enum : std::uint8_t
    {
        space = 1,     ///< what JUCE's reader skips between tokens, of ASCII
        nameStart = 2, ///< may start an XML name
        nameBody = 4,  ///< JUCE's identifier characters, of ASCII
        valueStop = 8, ///< ends a run of plain value bytes: a quote or '&'
    };

    constexpr std::array<std::uint8_t, 256> makeClasses()
    {
        std::array<std::uint8_t, 256> table {};
        for (auto c : { ' ', '\t', '\n', '\v', '\f', '\r' })
            table[(std::uint8_t) c] |= space;
        for (int c = 0; c < 128; ++c)
        {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':')
                table[(size_t) c] |= nameStart | nameBody;
            if ((c >= '0' && c <= '9') || c == '-' || c == '.')
                table[(size_t) c] |= nameBody;
        }
        for (auto c : { '"', '\'', '&' })
            table[(std::uint8_t) c] |= valueStop;
        return table;
    }

    constexpr auto classes = makeClasses();

    bool is (char c, std::uint8_t kind) noexcept { return (classes[(std::uint8_t) c] & kind) != 0; }
    bool isAscii (char c) noexcept { return (std::uint8_t) c < 0x80; }
    char lowerAscii (char c) noexcept { return c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c; }

    int hexValue (char c) noexcept
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    /** A hash of a short text, eight bytes at a time. */
    size_t hashOf (const char* text, size_t length) noexcept
    {
        std::uint64_t hash = length * 0x9e3779b97f4a7c15ull;
        for (; length >= 8; text += 8, length -= 8)
        {
            std::uint64_t word;
            std::memcpy (&word, text, 8);
            hash = (hash ^ word) * 0xff51afd7ed558ccdull;
        }
        if (length > 0)
        {
            std::uint64_t word = 0;
            std::memcpy (&word, text, length);
            hash = (hash ^ word) * 0xff51afd7ed558ccdull;
        }
        return (size_t) (hash ^ (hash >> 29));
    }

    /** Whether two texts of the same length are equal; most are shorter than a word or two. */
    bool sameBytes (const char* a, const char* b, size_t length) noexcept
    {
        for (; length >= 8; a += 8, b += 8, length -= 8)
        {
            std::uint64_t x, y;
            std::memcpy (&x, a, 8);
            std::memcpy (&y, b, 8);
            if (x != y)
                return false;
        }
        for (; length > 0; ++a, ++b, --length)
            if (*a != *b)
                return false;
        return true;
    }

    void appendUtf8 (std::string& out, std::uint32_t code)
    {
        if (code < 0x80)
            out += (char) code;
        else if (code < 0x800)
        {
            out += (char) (0xc0 | (code >> 6));
            out += (char) (0x80 | (code & 0x3f));
        }
        else if (code < 0x10000)
        {
            out += (char) (0xe0 | (code >> 12));
            out += (char) (0x80 | ((code >> 6) & 0x3f));
            out += (char) (0x80 | (code & 0x3f));
        }
        else
        {
            out += (char) (0xf0 | (code >> 18));
            out += (char) (0x80 | ((code >> 12) & 0x3f));
            out += (char) (0x80 | ((code >> 6) & 0x3f));
            out += (char) (0x80 | (code & 0x3f));
        }
    }

    /** Identifiers by their text. A catalogue uses a few dozen names hundreds of thousands of
        times, and a name made from text is a look-up in JUCE's locked pool. */
    class Names
    {
    public:
        Names() : entries (64) {}

        /** The identifier of the name; valid until the next call. */
        const juce::Identifier& get (const char* start, const char* end)
        {
            const auto length = (size_t) (end - start);
            const auto mask = entries.size() - 1;
            for (auto i = hashOf (start, length) & mask;; i = (i + 1) & mask)
            {
                auto& entry = entries[i];
                if (entry.text == nullptr)
                {
                    entry.identifier = juce::Identifier (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (end));
                    entry.text = entry.identifier.getCharPointer().getAddress();
                    entry.length = length;
                    if (++used * 4 < entries.size() * 3)
                        return entry.identifier;
                    grow();
                    return get (start, end);
                }
                if (entry.length == length && sameBytes (entry.text, start, length))
                    return entry.identifier;
            }
        }

    private:
        struct Entry
        {
            const char* text = nullptr; ///< the pooled text of the identifier
            size_t length = 0;
            juce::Identifier identifier;
        };

        void grow()
        {
            std::vector<Entry> old (entries.size() * 2);
            old.swap (entries);
            const auto mask = entries.size() - 1;
            for (auto& entry : old)
            {
                if (entry.text == nullptr)
                    continue;
                auto i = hashOf (entry.text, entry.length) & mask;
                while (entries[i].text != nullptr)
                    i = (i + 1) & mask;
                entries[i] = std::move (entry);
            }
        }

        std::vector<Entry> entries;
        size_t used = 0;
    };

    /** Attribute values as vars. Short values repeat all through a catalogue (kinds, limits,
        flags, units) and share one string each; a string is never changed in place, so
        sharing it shows nowhere. */
    class Values
    {
    public:
        Values() : entries (capacity) {}

        /** The value's var; valid until the next call. */
        const juce::var& get (const char* start, size_t length)
        {
            if (length > longestShared)
                return made (start, length);
            const auto mask = capacity - 1;
            for (auto i = hashOf (start, length) & mask;; i = (i + 1) & mask)
            {
                auto& entry = entries[i];
                if (entry.text == nullptr)
                {
                    if (used * 4 >= capacity * 3)
                        return made (start, length);
                    const juce::String text (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (start + length));
                    entry.text = text.toRawUTF8();
                    entry.length = length;
                    entry.value = text;
                    ++used;
                    return entry.value;
                }
                if (entry.length == length && sameBytes (entry.text, start, length))
                    return entry.value;
            }
        }

    private:
        static constexpr size_t capacity = 8192;
        static constexpr size_t longestShared = 24;

        struct Entry
        {
            const char* text = nullptr; ///< the bytes of the string the var holds
            size_t length = 0;
            juce::var value;
        };

        const juce::var& made (const char* start, size_t length)
        {
            unshared = juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (start + length));
            return unshared;
        }

        std::vector<Entry> entries;
        size_t used = 0;
        juce::var unshared;
    };

    using NamedValue = juce::NamedValueSet::NamedValue;

    /** A tree of the type holding the properties, moved out of the array, made in one go: the
        tree's set is made at its size, where properties added one by one search the set and
        tell the tree's listeners each time. */
    template <size_t... I>
    juce::ValueTree treeWith (const juce::Identifier& type, NamedValue* properties, std::index_sequence<I...>)
    {
        return juce::ValueTree (type, { std::move (properties[I])... });
    }

    template <size_t count>
    juce::ValueTree treeOf (const juce::Identifier& type, NamedValue* properties)
    {
        return treeWith (type, properties, std::make_index_sequence<count>());
    }

    using TreeMaker = juce::ValueTree (*) (const juce::Identifier&, NamedValue*);

    template <size_t... counts>
    constexpr std::array<TreeMaker, sizeof... (counts)> makeTreeMakers (std::index_sequence<counts...>)
    {
        return { &treeOf<counts>... };
    }

    /** For every count of properties up to the most an element of the catalogue has. */
    constexpr auto treeMakers = makeTreeMakers (std::make_index_sequence<17>());

    /** One pass over the text. Each step answers false when the text is not one it reads as
        JUCE does; the whole read then gives no answer. */
    class Reader
    {
    public:
        explicit Reader (std::string_view text) : p (text.data()), end (text.data() + text.size()) {}

        std::optional<juce::ValueTree> readDocument()
        {
            if (! skipSpace() || *p != '<')
                return std::nullopt;

            juce::ValueTree root;
            std::vector<juce::ValueTree> open; // the elements whose content is being read, innermost last
            for (;;)
            {
                ++p; // the '<' of a start tag
                juce::ValueTree element;
                bool hasContent = false;
                if (! readStartTag (element, hasContent))
                    return std::nullopt;
                // Attached before its content is read: a child added later tells only its own
                // (listener-free) parents, where a finished subtree would be walked again.
                if (open.empty())
                    root = element;
                else
                    open.back().appendChild (element, nullptr);
                if (hasContent)
                    open.push_back (std::move (element));

                // Close tags up to the next start tag; JUCE closes an element at any close
                // tag, whatever name it gives, and reads nothing after the document element.
                for (;;)
                {
                    if (open.empty())
                        return root;
                    if (! skipSpace() || *p != '<' || p + 1 == end)
                        return std::nullopt;
                    if (p[1] != '/')
                        break;
                    const auto* close = static_cast<const char*> (std::memchr (p, '>', (size_t) (end - p)));
                    if (close == nullptr)
                        return std::nullopt;
                    p = close + 1;
                    open.pop_back();
                }
            }
        }

    private:
        /** Past ASCII whitespace; false at the end, at a byte past ASCII (whitespace to JUCE's
            reader, perhaps) and at a comment, declaration or instruction. */
        bool skipSpace() noexcept
        {
            while (p != end && is (*p, space))
                ++p;
            if (p == end || ! isAscii (*p))
                return false;
            return ! (*p == '<' && p + 1 != end && (p[1] == '!' || p[1] == '?'));
        }

        /** Past the bytes of a value that are neither a quote nor '&', eight at a time. */
        void skipPlainValueBytes() noexcept
        {
            constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
            const auto hasByte = [] (std::uint64_t word, char c)
            {
                const auto x = word ^ (ones * (std::uint8_t) c);
                return ((x - ones) & ~x & highs) != 0;
            };
            while (end - p >= 8)
            {
                std::uint64_t word;
                std::memcpy (&word, p, 8);
                if (hasByte (word, '"') || hasByte (word, '\'') || hasByte (word, '&'))
                    break;
                p += 8;
            }
            while (p != end && ! is (*p, valueStop))
                ++p;
        }

        /** A name that starts as an XML name should, of ASCII, followed by an ASCII byte. */
        bool readName() noexcept
        {
            if (p == end || ! is (*p, nameStart))
                return false;
            ++p;
            while (p != end && is (*p, nameBody))
                ++p;
            return p != end && isAscii (*p);
        }

        bool readStartTag (juce::ValueTree& element, bool& hasContent)
        {
            const auto* nameFrom = p;
            if (! readName())
                return false;
            const auto* nameTo = p;
            properties.clear();

            for (;;)
            {
                if (! skipSpace())
                    return false;
                if (*p == '/' || *p == '>')
                {
                    hasContent = *p == '>';
                    if (! hasContent && (p + 1 == end || p[1] != '>'))
                        return false;
                    p += hasContent ? 1 : 2;
                    element = makeTree (names.get (nameFrom, nameTo));
                    return true;
                }

                const auto* attributeFrom = p;
                if (! readName())
                    return false;
                const auto* attributeTo = p;
                if (! skipSpace() || *p != '=')
                    return false;
                ++p;
                if (! skipSpace() || (*p != '"' && *p != '\''))
                    return false;
                const auto quote = *p++;
                if (! readValue (quote))
                    return false;

                // JUCE decodes "base64:" attributes and keeps an attribute given twice twice.
                if (attributeTo - attributeFrom >= 7 && std::memcmp (attributeFrom, "base64:", 7) == 0)
                    return false;
                const auto& name = names.get (attributeFrom, attributeTo);
                for (const auto& given : properties)
                    if (given.name == name)
                        return false;
                properties.emplace_back (name, decodedValue ? values.get (decoded.data(), decoded.size()) : values.get (valueFrom, valueLength));
            }
        }

        juce::ValueTree makeTree (const juce::Identifier& type)
        {
            if (properties.size() < treeMakers.size())
                return treeMakers[properties.size()] (type, properties.data());
            juce::ValueTree tree (type);
            for (auto& property : properties)
                tree.setProperty (property.name, property.value, nullptr);
            return tree;
        }

        /** The value up to the closing quote, which it passes. */
        bool readValue (char quote)
        {
            const auto* from = p;
            decodedValue = false;
            for (;;)
            {
                skipPlainValueBytes();
                if (p == end)
                    return false;
                if (*p == quote)
                    break;
                if (*p != '&')
                {
                    ++p; // the other quote
                    continue;
                }
                if (! decodedValue)
                {
                    decoded.clear();
                    decodedValue = true;
                }
                decoded.append (from, p);
                if (! readEntity())
                    return false;
                from = p;
            }

            if (decodedValue)
                decoded.append (from, p);
            valueFrom = from;
            valueLength = (size_t) (p - from);
            ++p;
            return true;
        }

        /** One entity at '&', appended to the decoded value, in the order JUCE tries them. */
        bool readEntity()
        {
            ++p;
            const auto available = (size_t) (end - p);
            // JUCE compares the named entities ignoring case as its character functions see it.
            for (size_t i = 0; i < std::min<size_t> (available, 5); ++i)
                if (! isAscii (p[i]))
                    return false;

            const auto named = [this, available] (const char* word, size_t length, char character)
            {
                if (available < length)
                    return false;
                for (size_t i = 0; i < length; ++i)
                    if (lowerAscii (p[i]) != word[i])
                        return false;
                p += length;
                decoded += character;
                return true;
            };
            if (named ("amp;", 4, '&') || named ("quot;", 5, '"') || named ("apos;", 5, '\'') || named ("lt;", 3, '<')
                || named ("gt;", 3, '>'))
                return true;

            // Any other name is looked up in the document's DTD.
            if (available == 0 || *p != '#')
                return false;
            ++p;
            std::uint32_t code = 0;
            int digits = 0;
            if (p != end && (*p == 'x' || *p == 'X'))
            {
                ++p;
                for (; p != end && hexValue (*p) >= 0 && digits < 6; ++p, ++digits)
                    code = code * 16 + (std::uint32_t) hexValue (*p);
            }
            else
            {
                for (; p != end && *p >= '0' && *p <= '9' && digits < 7; ++p, ++digits)
                    code = code * 10 + (std::uint32_t) (*p - '0');
            }
            if (digits == 0 || p == end || *p != ';')
                return false;
            ++p;
            if (code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
                return false;
            appendUtf8 (decoded, code);
            return true;
        }

        const char* p;
        const char* const end;
        Names names;
        Values values;
        std::string decoded;
        std::vector<NamedValue> properties; ///< the attributes of the element being read
        bool decodedValue = false;
        const char* valueFrom = nullptr;
        size_t valueLength = 0;
    };
} // namespace

std::optional<juce::ValueTree> CatalogueXmlReader::read (std::string_view text)
{
    // JUCE reads the text as a C string: a NUL ends it.
    if (text.empty() || std::memchr (text.data(), 0, text.size()) != nullptr)
        return std::nullopt;
    return Reader (text).readDocument();
}
} // namespace velmo::malvor::modelRepo
