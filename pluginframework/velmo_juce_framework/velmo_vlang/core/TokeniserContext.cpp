#include "velmo_vlang/core/TokeniserContext.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <cwctype>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace velmo::vlang
{
TokeniserContext::TokeniserContext (const juce::String& sourceText, bool option)
    : DiagnosticSource ("vlang::TokeniserContext", option),
      source (sourceText),
      length (countCharacters (source)),
      current (source.toRawUTF8())
{
}

TokeniserContext::Decoded TokeniserContext::decode (const char* text) noexcept
{
    const auto lead = static_cast<unsigned char> (*text);

    if (lead < 0x80)
        return { static_cast<juce::juce_wchar> (lead), lead == 0 ? 0 : 1 };

    int expected = 0;
    juce::juce_wchar value = 0;
    juce::juce_wchar minimum = 0;

    if ((lead & 0xe0) == 0xc0)      { expected = 1; value = lead & 0x1f; minimum = 0x80; }
    else if ((lead & 0xf0) == 0xe0) { expected = 2; value = lead & 0x0f; minimum = 0x800; }
    else if ((lead & 0xf8) == 0xf0) { expected = 3; value = lead & 0x07; minimum = 0x10000; }
    else
        return { 0xfffd, 1 };

    int bytes = 1;

    for (int i = 0; i < expected; ++i)
    {
        const auto next = static_cast<unsigned char> (text[bytes]);

        if ((next & 0xc0) != 0x80)
            return { 0xfffd, bytes };

        value = (value << 6) | (next & 0x3f);
        ++bytes;
    }

    // Overlong forms, values beyond U+10FFFF and UTF-16 surrogates are no characters.
    if (value < minimum || value > 0x10ffff || isSurrogate (value))
        return { 0xfffd, bytes };

    return { value, bytes };
}

int TokeniserContext::countCharacters (const juce::String& text) noexcept
{
    int count = 0;
    const auto* p = text.toRawUTF8();
    const auto* end = p + std::strlen (p);

    while (p < end)
    {
       #if defined(__SSE2__)
        // Sixteen plain ASCII bytes (no sign bit set) are sixteen characters.
        if (end - p >= 16 && _mm_movemask_epi8 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (p))) == 0)
        {
            p += 16;
            count += 16;
            continue;
        }
       #endif

        // Eight plain ASCII bytes are eight characters.
        if (end - p >= 8)
        {
            juce::uint64 word;
            std::memcpy (&word, p, sizeof (word));

            if ((word & 0x8080808080808080ull) == 0)
            {
                p += 8;
                count += 8;
                continue;
            }
        }

        if (static_cast<unsigned char> (*p) < 0x80)
        {
            ++p;
            ++count;
            continue;
        }

        p += decode (p).bytes;
        ++count;
    }

    return count;
}

bool TokeniserContext::currentIs (juce::juce_wchar character) const noexcept
{
    if (position.index >= length)
        return false;

    const auto decoded = decode (current);

    // A malformed sequence never equals anything, not even the replacement character it reads as.
    return ! isMalformed (current, decoded) && decoded.character == character;
}

void TokeniserContext::advance (int count)
{
    while (count > 0 && position.index < length)
    {
        if (const auto byte = static_cast<unsigned char> (*current); byte != 0 && byte < 0x80)
        {
            advanceOverAscii (1);
            --count;
            continue;
        }

        const auto decoded = decode (current);

        if (decoded.character == 0 && decoded.bytes == 0)
            break;

        ++position.index;
        current += decoded.bytes;

        if (decoded.character == '\n')
        {
            ++position.line;
            position.column = 0;
        }
        else
        {
            ++position.column;
        }

        --count;
    }
}

int TokeniserContext::match (const juce::String& expected, bool report)
{
    const auto expectedLength = expected.length();

    if (expectedLength == 0)
        return 0;

    auto* p = current;
    auto e = expected.getCharPointer();
    int matched = 0;

    while (! e.isEmpty())
    {
        const auto decoded = decode (p);
        const auto wanted = *e;

        if (decoded.bytes == 0)
            return report ? matched : 0;

        if (decoded.character != wanted)
        {
            if (! report || matched == 0)
                return 0;

            if (std::iswspace (static_cast<wint_t> (decoded.character)) != 0)
                getReportTarget().addError (position, "Missing characters in expected '" + expected + "'");
            else
                getReportTarget().addError (position, "Unexpected character '" + juce::String::charToString (decoded.character)
                                                          + "' in '" + expected + "'");
            return matched;
        }

        p += decoded.bytes;
        ++e;
        ++matched;
    }

    return matched;
}

bool TokeniserContext::startsWith (const char* asciiText) const noexcept
{
    for (int i = 0; asciiText[i] != 0; ++i)
        if (current[i] != asciiText[i])
            return false;

    return true;
}

Token TokeniserContext::createToken (const juce::Identifier& type, const juce::String& text) const
{
    // An empty text is only pointed at: most tokens made here (ends, names being built) start empty.
    Token token (type, text.isEmpty() ? TokenText() : TokenText (text));
    token.start = position;
    return token;
}

Token TokeniserContext::createToken (const juce::Identifier& type, juce::juce_wchar character) const
{
    // Only characters make a text: anything else becomes U+FFFD, as in every decoded text.
    const auto isCharacter = character >= 0 && character <= 0x10ffff && ! isSurrogate (character);
    return createToken (type, juce::String::charToString (isCharacter ? character : 0xfffd));
}

void TokeniserContext::appendCurrentChar (std::string& buffer) const
{
    const auto decoded = decode (current);

    if (isMalformed (current, decoded))
        appendCodePoint (buffer, 0xfffd);
    else
        buffer.append (current, static_cast<size_t> (decoded.bytes));
}

void TokeniserContext::appendCodePoint (std::string& buffer, juce::juce_wchar character)
{
    auto c = static_cast<juce::uint32> (character);

    // A value that is no character would make ill-formed UTF-8 (and UTF-16): it is written as U+FFFD.
    if (c > 0x10ffff || isSurrogate (static_cast<juce::juce_wchar> (c)))
        c = 0xfffd;

    if (c < 0x80)
    {
        buffer.push_back (static_cast<char> (c));
    }
    else if (c < 0x800)
    {
        buffer.push_back (static_cast<char> (0xc0 | (c >> 6)));
        buffer.push_back (static_cast<char> (0x80 | (c & 0x3f)));
    }
    else if (c < 0x10000)
    {
        buffer.push_back (static_cast<char> (0xe0 | (c >> 12)));
        buffer.push_back (static_cast<char> (0x80 | ((c >> 6) & 0x3f)));
        buffer.push_back (static_cast<char> (0x80 | (c & 0x3f)));
    }
    else
    {
        buffer.push_back (static_cast<char> (0xf0 | (c >> 18)));
        buffer.push_back (static_cast<char> (0x80 | ((c >> 12) & 0x3f)));
        buffer.push_back (static_cast<char> (0x80 | ((c >> 6) & 0x3f)));
        buffer.push_back (static_cast<char> (0x80 | (c & 0x3f)));
    }
}

void TokeniserContext::appendDecodedRange (std::string& buffer, const char* start, const char* end)
{
    for (auto* p = start; p < end && *p != 0;)
    {
        const auto byte = static_cast<unsigned char> (*p);

        if (byte < 0x80)
        {
            auto* run = p;
            while (p < end && *p != 0 && static_cast<unsigned char> (*p) < 0x80)
                ++p;
            buffer.append (run, static_cast<size_t> (p - run));
            continue;
        }

        const auto decoded = decode (p);

        if (isMalformed (p, decoded))
            appendCodePoint (buffer, 0xfffd);
        else
            buffer.append (p, static_cast<size_t> (decoded.bytes));

        p += decoded.bytes;
    }
}

juce::String TokeniserContext::decodedRange (const char* start, const char* end)
{
    std::string buffer;
    buffer.reserve (static_cast<size_t> (end - start));
    appendDecodedRange (buffer, start, end);
    return toString (buffer);
}

namespace
{
inline juce::uint64 load8 (const char* p) noexcept
{
    juce::uint64 word;
    std::memcpy (&word, p, sizeof (word));
    return word;
}

inline juce::uint32 load4 (const char* p) noexcept
{
    juce::uint32 word;
    std::memcpy (&word, p, sizeof (word));
    return word;
}

inline juce::uint16 load2 (const char* p) noexcept
{
    juce::uint16 word;
    std::memcpy (&word, p, sizeof (word));
    return word;
}

/** The first and the last up to eight bytes of a text of count bytes (1 or more) as two words,
    read without touching a byte beyond the text. Shorter texts have overlapping words; together
    with the length they tell texts of up to 16 bytes apart exactly. */
inline void loadEnds (const char* p, ptrdiff_t count, juce::uint64& first, juce::uint64& last) noexcept
{
    if (count >= 8)
    {
        first = load8 (p);
        last = load8 (p + count - 8);
    }
    else if (count >= 4)
    {
        first = load4 (p);
        last = load4 (p + count - 4);
    }
    else if (count >= 2)
    {
        first = load2 (p);
        last = load2 (p + count - 2);
    }
    else
    {
        first = last = static_cast<unsigned char> (*p);
    }
}

constexpr ptrdiff_t longestShared = 40;

/** What a look-up of a short text compares: the text's first and last words make the hash (with
    the middle words of a longer text) and sit in a table beside the text, so that a look-up
    compares two words and the length, and only a text longer than 16 bytes compares its middle
    too. */
struct TextKey
{
    TextKey (const char* start, const char* end) noexcept : bytes (end - start)
    {
        loadEnds (start, bytes, firstWord, lastWord);
        constexpr juce::uint64 multiplier = 0x9e3779b97f4a7c15ull;
        juce::uint64 mixed = ((static_cast<juce::uint64> (bytes) ^ firstWord) * multiplier ^ lastWord) * multiplier;

        for (auto* p = start + 8; p + 8 < end; p += 8)
            mixed = (mixed ^ load8 (p)) * multiplier;

        // A product's low bits depend only on the low bits of its factors, so the words' last
        // bytes (where names like "row1" and "row2" differ) reach the table's index only through
        // this final mix of the high half into the low one.
        mixed ^= mixed >> 32;
        mixed *= 0xd6e8feb86659fd93ull;
        mixed ^= mixed >> 32;
        hash = static_cast<juce::uint32> (mixed);
    }

    bool matches (juce::uint32 otherHash, ptrdiff_t otherBytes, juce::uint64 otherFirst, juce::uint64 otherLast,
                  const char* otherText, const char* start) const noexcept
    {
        return otherHash == hash && otherBytes == bytes && otherFirst == firstWord && otherLast == lastWord
               && (bytes <= 16 || std::memcmp (otherText + 8, start + 8, static_cast<size_t> (bytes - 16)) == 0);
    }

    ptrdiff_t bytes;
    juce::uint64 firstWord = 0, lastWord = 0;
    juce::uint32 hash = 0;
};

/** The texts kept for the life of the program: entries are made once, published with one
    compare-and-swap and never changed or freed, so readers on any thread take no lock. The
    table stops taking texts at half full. */
struct ProgramLivedText
{
    ProgramLivedText (const char* start, const char* end, const TextKey& key)
        : text (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (end)),
          utf8 (text.toRawUTF8()), firstWord (key.firstWord), lastWord (key.lastWord), hash (key.hash), bytes (key.bytes)
    {
    }

    const juce::String text;
    const char* const utf8;
    const juce::uint64 firstWord, lastWord;
    const juce::uint32 hash;
    const ptrdiff_t bytes;
};

constexpr size_t programLivedTableSize = 8192; // a power of two
std::atomic<const ProgramLivedText*> programLivedTexts[programLivedTableSize];
std::atomic<size_t> programLivedCount { 0 };

const juce::String* findProgramLivedText (const char* start, const char* end, const TextKey& key)
{
    for (auto slot = static_cast<size_t> (key.hash);; ++slot)
    {
        auto& cell = programLivedTexts[slot & (programLivedTableSize - 1)];
        auto* entry = cell.load (std::memory_order_acquire);

        if (entry == nullptr)
        {
            if (programLivedCount.load (std::memory_order_relaxed) >= programLivedTableSize / 2)
                return nullptr;

            auto made = std::make_unique<ProgramLivedText> (start, end, key);

            if (cell.compare_exchange_strong (entry, made.get(), std::memory_order_acq_rel, std::memory_order_acquire))
            {
                programLivedCount.fetch_add (1, std::memory_order_relaxed);
                return &made.release()->text;
            }
            // Another thread filled the cell first: entry is now its text, compared below.
        }

        if (key.matches (entry->hash, entry->bytes, entry->firstWord, entry->lastWord, entry->utf8, start))
            return &entry->text;
    }
}
} // namespace

TokenText TokeniserContext::sharedTokenText (const char* start, const char* end)
{
    if (end - start <= 0)
        return {};

    if (end - start <= longestShared)
    {
        constexpr size_t recentSize = 512; // a power of two
        const TextKey key (start, end);

        if (recentTexts == nullptr)
            recentTexts.reset (new RecentText[recentSize]);

        auto& recent = recentTexts[key.hash & (recentSize - 1)];

        if (recent.text != nullptr
            && key.matches (recent.hash, recent.bytes, recent.firstWord, recent.lastWord, recent.text->toRawUTF8(), start))
            return TokenText::fixedText (*recent.text);

        if (const auto* text = findProgramLivedText (start, end, key))
        {
            recent = { key.firstWord, key.lastWord, text, key.hash, static_cast<int> (key.bytes) };
            return TokenText::fixedText (*text);
        }
    }

    return sharedText (start, end);
}

juce::String TokeniserContext::sharedText (const char* start, const char* end)
{
    constexpr size_t tableSize = 2048; // a power of two
    const auto bytes = end - start;

    if (bytes <= 0)
        return {};

    if (bytes > longestShared)
        return juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (end));

    const TextKey key (start, end);
    const auto firstWord = key.firstWord, lastWord = key.lastWord;
    const auto hash = key.hash;

    if (sharedTexts.empty())
        sharedTexts.resize (tableSize);

    for (auto slot = static_cast<size_t> (hash);; ++slot)
    {
        auto& entry = sharedTexts[slot & (tableSize - 1)];

        if (entry.bytes < 0)
        {
            const auto text = juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (end));

            // A full table only stops remembering; the texts stay right.
            if (sharedTextCount < tableSize / 2)
            {
                entry.text = text;
                entry.utf8 = entry.text.toRawUTF8();
                entry.firstWord = firstWord;
                entry.lastWord = lastWord;
                entry.hash = hash;
                entry.bytes = static_cast<int> (bytes);
                ++sharedTextCount;
            }

            return text;
        }

        if (key.matches (entry.hash, entry.bytes, entry.firstWord, entry.lastWord, entry.utf8, start))
            return entry.text;
    }
}

juce::String TokeniserContext::toString (const std::string& buffer)
{
    return juce::String::fromUTF8 (buffer.data(), static_cast<int> (buffer.size()));
}
} // namespace velmo::vlang
