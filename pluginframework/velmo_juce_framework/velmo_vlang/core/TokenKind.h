#pragma once

#include <juce_core/juce_core.h>

namespace velmo::vlang
{
/** A token's type: a handle to one identifier kept for the life of the program. A document
    has tens of thousands of tokens, and copying or dropping a juce::Identifier takes and
    releases a reference on a shared string each time (an atomic operation); copying a kind
    copies a pointer. Kinds of equal names are the same handle. */
class TokenKind
{
public:
    TokenKind() noexcept;
    TokenKind (const juce::Identifier& identifier); // implicit: every identifier names a kind

    const juce::Identifier& getIdentifier() const noexcept { return *identifier; }
    operator const juce::Identifier&() const noexcept { return *identifier; }
    juce::String toString() const { return identifier->toString(); }
    bool isNull() const noexcept { return identifier->isNull(); }

    friend bool operator== (TokenKind a, TokenKind b) noexcept { return a.identifier == b.identifier; }
    friend bool operator!= (TokenKind a, TokenKind b) noexcept { return a.identifier != b.identifier; }
    friend bool operator== (TokenKind a, const juce::Identifier& b) noexcept { return *a.identifier == b; }
    friend bool operator!= (TokenKind a, const juce::Identifier& b) noexcept { return *a.identifier != b; }
    friend bool operator== (const juce::Identifier& a, TokenKind b) noexcept { return a == *b.identifier; }
    friend bool operator!= (const juce::Identifier& a, TokenKind b) noexcept { return a != *b.identifier; }

private:
    const juce::Identifier* identifier;
};

inline std::ostream& operator<< (std::ostream& stream, TokenKind kind) { return stream << kind.toString(); }
} // namespace velmo::vlang
