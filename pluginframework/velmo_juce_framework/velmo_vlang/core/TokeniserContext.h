#pragma once

#include "velmo_vlang/core/DiagnosticSource.h"

#include <any>
#include <bit>
#include <cstddef>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

namespace velmo::vlang
{
/** The source text and cursor a tokeniser's rules work on, with a stack of tokeniser-private
    state holders and the choice of where reports go. */
class TokeniserContext : public std::enable_shared_from_this<TokeniserContext>,
                         public DiagnosticSource
{
public:
    struct Rule
    {
        enum Status : int
        {
            Matched = 0,
            NotMatched = 1,
            Failed = 2,
            Finished = 3
        };

        struct Result
        {
            Status status = NotMatched;
            std::vector<Token> tokens;
        };

        juce::String name;
        std::function<Result (TokeniserContext&)> function;
    };

    using RuleTable = std::vector<Rule>;

    /** The holder on top of the custom-data stack, kept beside the stack so that rules, which
        read their state once or more per token, need not search the stack's last entry. */
    struct TopCustomData
    {
        const std::type_info* type = nullptr;
        void* holder = nullptr;
    };

    /** Scoped holder of one tokeniser's state; pushes itself on construction, pops on destruction. */
    template <typename T>
    class CustomData
    {
    public:
        CustomData (TokeniserContext& owner, T initialValue)
            : context (owner), data (std::move (initialValue)), below (owner.topCustomData)
        {
            context.customDataStack.emplace_back (this);
            context.topCustomData = { &typeid (CustomData), this };
        }

        ~CustomData()
        {
            if (! context.customDataStack.empty())
                context.customDataStack.pop_back();

            context.topCustomData = below;
        }

        TokeniserContext& context;
        T data;

        CustomData (const CustomData&) = delete;
        CustomData& operator= (const CustomData&) = delete;

    private:
        const TopCustomData below;
    };

    TokeniserContext (const juce::String& sourceText, bool option);
    virtual ~TokeniserContext() = default;

    /** The code point at the position; U+FFFD for a malformed sequence, 0 at the end. */
    juce::juce_wchar currentChar() const noexcept
    {
        const auto byte = static_cast<unsigned char> (*current);
        return byte < 0x80 ? static_cast<juce::juce_wchar> (byte) : decode (current).character;
    }
    bool currentIs (juce::juce_wchar character) const noexcept;
    bool isAtEnd() const noexcept { return position.index >= length; }
    int getRemaining() const noexcept { return length - position.index; }

    void advance (int count);

    /** How many characters of expected are found at the position (the position does not move).
        With report set, a partial match is reported to the report target. */
    int match (const juce::String& expected, bool report);

    /** Fast test for an ASCII delimiter at the position. */
    bool startsWith (const char* asciiText) const noexcept;

    Token createToken (const juce::Identifier& type, const juce::String& text) const;
    Token createToken (const juce::Identifier& type, juce::juce_wchar character) const;
    void setTokenEnd (Token& token) const noexcept { token.end = position; }

    DiagnosticSource& getReportTarget() noexcept { return diagnosticTarget != nullptr ? *diagnosticTarget : *this; }

    template <typename T>
    T* getCustomData() const
    {
        if (topCustomData.type == nullptr || *topCustomData.type != typeid (CustomData<T>))
            return nullptr;

        return &static_cast<CustomData<T>*> (topCustomData.holder)->data;
    }

    /** Appends the current character to a UTF-8 buffer (U+FFFD for a malformed sequence). */
    void appendCurrentChar (std::string& buffer) const;
    /** Appends a code point as UTF-8; a surrogate or a value beyond U+10FFFF as U+FFFD. */
    static void appendCodePoint (std::string& buffer, juce::juce_wchar character);
    /** True for U+D800 to U+DFFF, the halves of UTF-16 surrogate pairs, which are no characters. */
    static constexpr bool isSurrogate (juce::juce_wchar c) noexcept { return c >= 0xd800 && c <= 0xdfff; }
    static juce::String toString (const std::string& buffer);
    /** Appends the characters of a stretch of UTF-8, malformed sequences as U+FFFD. */
    static void appendDecodedRange (std::string& buffer, const char* start, const char* end);
    /** A stretch of the source as text, malformed sequences as U+FFFD. */
    static juce::String decodedRange (const char* start, const char* end);

    /** Sets the position as a whole. Tokens copy the position right after the cursor moves, and
        a copy of fields stored one by one cannot be served from the pending stores (it waits for
        them to reach the cache); stored as a whole, the copy reads what was just written. */
    void moveTo (const CodePosition& next) noexcept
    {
        static_assert (offsetof (CodePosition, index) == 0 && offsetof (CodePosition, line) == sizeof (int));

        if constexpr (std::endian::native == std::endian::little && sizeof (int) == sizeof (juce::uint32))
        {
            // The index and the line as one word, as a copy of the position reads them.
            const auto indexAndLine = static_cast<juce::uint64> (static_cast<juce::uint32> (next.index))
                                      | (static_cast<juce::uint64> (static_cast<juce::uint32> (next.line)) << 32);
            std::memcpy (static_cast<void*> (&position), &indexAndLine, sizeof (indexAndLine));
            position.column = next.column;
        }
        else
        {
            position = next;
        }
    }

    /** Raw UTF-8 at the position, for rules that scan runs of ASCII bytes themselves. */
    const char* getCurrentPointer() const noexcept { return current; }

    /** Moves over byteCount bytes that the caller has checked to be ASCII (not 0). */
    void advanceOverAscii (int byteCount) noexcept
    {
        const auto* end = current + byteCount;
        const char* lineStart = nullptr;
        int lines = 0;

        for (auto* p = current; p < end; ++p)
        {
            if (*p == '\n')
            {
                ++lines;
                lineStart = p + 1;
            }
        }

        moveTo ({ position.index + byteCount, position.line + lines,
                  lineStart != nullptr ? static_cast<int> (end - lineStart) : position.column + byteCount });
        current = end;
    }

    /** advanceOverAscii for bytes that the caller has checked to hold no line break either. */
    void advanceOverAsciiInLine (int byteCount) noexcept
    {
        moveTo ({ position.index + byteCount, position.line, position.column + byteCount });
        current += byteCount;
    }

    /** Moves over plain ASCII up to the first byte for which stop is true, a non-ASCII byte or
        the end of the text, following lines and columns in the same pass. */
    template <typename Stop>
    void advanceOverAsciiUntil (Stop&& stop) noexcept
    {
        auto* p = current;
        auto line = position.line;
        const char* lineStart = nullptr;

        for (;; ++p)
        {
            const auto c = static_cast<unsigned char> (*p);

            if (c == 0 || c >= 0x80 || stop (static_cast<char> (c)))
                break;

            if (c == '\n')
            {
                ++line;
                lineStart = p + 1;
            }
        }

        const auto count = static_cast<int> (p - current);
        moveTo ({ position.index + count, line, lineStart != nullptr ? static_cast<int> (p - lineStart) : position.column + count });
        current = p;
    }

    /** The text of a stretch known to be well-formed UTF-8: plain ASCII of the source, or a
        decoding buffer (the source itself may hold ill-formed bytes, which only the decoding
        functions above turn into U+FFFD). Names and short values repeat throughout a document,
        so short texts are kept and the same string is handed out again for an equal stretch
        instead of a new copy. */
    juce::String sharedText (const char* start, const char* end);

    /** sharedText for a token's text. Short texts (names, short values, the blanks between
        tags) repeat from document to document, so the first few thousand distinct ones met in
        the program are kept for its life, by every thread alike, and a token only points at
        one of them; any other text is the token's own, from sharedText. */
    TokenText sharedTokenText (const char* start, const char* end);

    /** A token list for a rule's result, reusing the storage the runner handed back, so that a
        rule answering with one token does not allocate a list for it each time. */
    std::vector<Token> takeTokenList() noexcept
    {
        auto list = std::move (spareTokens);
        spareTokens = {};
        list.clear();
        return list;
    }

    /** Gives a used result list back for the next takeTokenList. */
    void recycleTokenList (std::vector<Token>&& list) noexcept
    {
        if (list.capacity() > spareTokens.capacity())
        {
            list.clear();
            spareTokens = std::move (list);
        }
    }

    const juce::String source;
    const int length;
    CodePosition position { 0, 0, 0 };
    std::deque<std::any> customDataStack;
    DiagnosticSource* diagnosticTarget = nullptr;

private:
    TopCustomData topCustomData;

public:

private:
    const char* current;
    std::vector<Token> spareTokens;

    struct SharedTextEntry
    {
        juce::String text;
        const char* utf8 = nullptr; // text's own bytes
        juce::uint64 firstWord = 0, lastWord = 0; // its first and last bytes, as sharedText reads them
        juce::uint32 hash = 0;
        int bytes = -1;
    };

    std::vector<SharedTextEntry> sharedTexts;
    size_t sharedTextCount = 0;

    /** The program-lived texts this context met last, by hash: a compact table beside the
        program-wide one, whose cells and entries lie apart on the heap. */
    struct RecentText
    {
        juce::uint64 firstWord = 0, lastWord = 0;
        const juce::String* text = nullptr;
        juce::uint32 hash = 0;
        int bytes = -1;
    };

    std::unique_ptr<RecentText[]> recentTexts;

    struct Decoded
    {
        juce::juce_wchar character;
        int bytes;
    };

    static Decoded decode (const char* text) noexcept;

    /** True when what decode read at text is the replacement character for a malformed
        sequence, rather than a genuine EF BF BD in the text. */
    static bool isMalformed (const char* text, const Decoded& decoded) noexcept
    {
        return decoded.character == 0xfffd && ! (static_cast<unsigned char> (*text) == 0xef && decoded.bytes == 3);
    }
    static int countCharacters (const juce::String& text) noexcept;

    JUCE_LEAK_DETECTOR (TokeniserContext)
};
} // namespace velmo::vlang
