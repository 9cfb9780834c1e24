/*
 * Holds a token's text in one of two ways: as a pointer to a string kept elsewhere, or as a string
 * of its own built inside a union. The pointer doubles as the switch: null means that the union
 * holds a live string. Constructors and assignments set the two together, release destroys the
 * string when there is one, and readings and operators go through get, so callers need not know
 * which form they have.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <new>
#include <ostream>
#include <utility>

namespace velmo::vlang
{
/** A token's text, read as a const juce::String. Most tokens of a document are delimiters
    ("<", "=", ">") or carry no text, and copying or dropping a juce::String takes and releases a
    reference on its shared buffer each time (an atomic operation, and a call into JUCE). Such a
    token only points at a text that lives as long as the program; any other text is the token's
    own string, as before. Copies, comparisons and every reading give the same as the string. */
class TokenText
{
public:
    TokenText() noexcept : fixed (&emptyText()) {}
    // The string is built in place because the union leaves its storage raw. Even an empty string
    // passed here becomes an own string, with fixed null.
    TokenText (const juce::String& text) : fixed (nullptr) { new (&held) juce::String (text); }
    TokenText (juce::String&& text) noexcept : fixed (nullptr) { new (&held) juce::String (std::move (text)); }
    // The characters are copied into a juce::String first, so the passed buffer may go away
    // afterwards.
    TokenText (const char* text) : TokenText (juce::String (text)) {}

    /** A text only pointed at: programLived must outlive every token made with it. */
    static TokenText fixedText (const juce::String& programLived) noexcept
    {
        // The default constructor leaves held unbuilt, so swapping the pointer is enough and there
        // is nothing to destroy.
        TokenText text;
        text.fixed = &programLived;
        return text;
    }

    // A pointed-at text is shared by copying the pointer alone; held is read only when other
    // really has a string there.
    TokenText (const TokenText& other) : fixed (other.fixed)
    {
        if (fixed == nullptr)
            new (&held) juce::String (other.held);
    }

    // The source keeps its form: its fixed stays null after giving its string away, so its
    // destructor still destroys the moved-from string.
    TokenText (TokenText&& other) noexcept : fixed (other.fixed)
    {
        if (fixed == nullptr)
            new (&held) juce::String (std::move (other.held));
    }

    TokenText& operator= (const TokenText& other)
    {
        if (this != &other)
        {
            if (fixed == nullptr && other.fixed == nullptr)
            {
                // Both sides have a live string, so ordinary string assignment does, and it drops
                // the old text itself.
                held = other.held;
            }
            else
            {
                // The order matters: release reads the old fixed to decide whether held must be
                // destroyed, so it has to run before fixed is overwritten. Only then is held raw
                // storage that a new string may be built in.
                release();
                fixed = other.fixed;
                if (fixed == nullptr)
                    new (&held) juce::String (other.held);
            }
        }
        return *this;
    }

    TokenText& operator= (TokenText&& other) noexcept
    {
        if (this != &other)
        {
            if (fixed == nullptr && other.fixed == nullptr)
            {
                held = std::move (other.held);
            }
            else
            {
                // As in the copy assignment, the old string goes while the old fixed still
                // describes it. Going from an own "abc" to a pointed-at "<" destroys "abc" and
                // builds nothing; the other way round destroys nothing and builds held.
                release();
                fixed = other.fixed;
                if (fixed == nullptr)
                    new (&held) juce::String (std::move (other.held));
            }
        }
        return *this;
    }

    // The temporary takes its own reference to the text before the old one is released, so
    // assigning a token its own string is fine.
    TokenText& operator= (const juce::String& text) { return *this = TokenText (text); }
    TokenText& operator= (juce::String&& text) noexcept { return *this = TokenText (std::move (text)); }
    TokenText& operator= (const char* text) { return *this = TokenText (text); }

    ~TokenText() { release(); }

    // For an own string the reference lasts only until the token is destroyed or assigned a
    // pointed-at text; for a pointed-at text it outlasts the token.
    const juce::String& get() const noexcept { return fixed != nullptr ? *fixed : held; }
    operator const juce::String&() const noexcept { return get(); }

    // The sum is a new string, so a pointed-at text that other tokens share is never altered;
    // afterwards the token owns its text.
    TokenText& operator+= (const juce::String& more) { return *this = get() + more; }

    // The readings of juce::String that token texts are read with.
    bool isEmpty() const noexcept { return get().isEmpty(); }
    bool isNotEmpty() const noexcept { return get().isNotEmpty(); }
    int length() const noexcept { return get().length(); }
    juce::juce_wchar operator[] (int index) const noexcept { return get()[index]; }
    const char* toRawUTF8() const noexcept { return get().toRawUTF8(); }
    juce::String::CharPointerType getCharPointer() const noexcept { return get().getCharPointer(); }
    std::string toStdString() const { return get().toStdString(); }
    int getIntValue() const noexcept { return get().getIntValue(); }
    juce::int64 getLargeIntValue() const noexcept { return get().getLargeIntValue(); }
    double getDoubleValue() const noexcept { return get().getDoubleValue(); }
    bool startsWith (juce::StringRef text) const noexcept { return get().startsWith (text); }
    bool endsWith (juce::StringRef text) const noexcept { return get().endsWith (text); }
    bool contains (juce::StringRef text) const noexcept { return get().contains (text); }
    // The result is a separate juce::String, and storing it back in a token gives that token an
    // own string.
    juce::String substring (int start) const { return get().substring (start); }
    juce::String substring (int start, int end) const { return get().substring (start, end); }
    juce::String trim() const { return get().trim(); }
    juce::String replace (juce::StringRef target, juce::StringRef replacement, bool ignoreCase = false) const
    {
        return get().replace (target, replacement, ignoreCase);
    }

    friend bool operator== (const TokenText& a, const TokenText& b) noexcept
    {
        // Equal pointers settle it without reading characters. The null test is needed because two
        // own strings both have a null fixed, whatever they say. Different pointers prove nothing,
        // as an own "=" must equal a pointed-at "=", so the contents are then compared.
        return (a.fixed != nullptr && a.fixed == b.fixed) || a.get() == b.get();
    }
    friend bool operator== (const TokenText& a, const juce::String& b) noexcept { return a.get() == b; }
    friend bool operator== (const TokenText& a, const char* b) noexcept { return a.get() == b; }
    friend bool operator== (const TokenText& a, juce::StringRef b) noexcept { return a.get() == b; }
    friend bool operator!= (const TokenText& a, const TokenText& b) noexcept { return ! (a == b); }
    friend bool operator!= (const TokenText& a, const juce::String& b) noexcept { return a.get() != b; }
    friend bool operator!= (const TokenText& a, const char* b) noexcept { return a.get() != b; }
    friend bool operator!= (const TokenText& a, juce::StringRef b) noexcept { return a.get() != b; }

    friend juce::String operator+ (const TokenText& a, const TokenText& b) { return a.get() + b.get(); }
    friend juce::String operator+ (const TokenText& a, const juce::String& b) { return a.get() + b; }
    friend juce::String operator+ (const juce::String& a, const TokenText& b) { return a + b.get(); }
    friend juce::String operator+ (const TokenText& a, const char* b) { return a.get() + b; }
    friend juce::String operator+ (const char* a, const TokenText& b) { return a + b.get(); }
    friend juce::String operator+ (const TokenText& a, juce::juce_wchar b) { return a.get() + juce::String::charToString (b); }
    friend juce::String operator+ (juce::juce_wchar a, const TokenText& b) { return juce::String::charToString (a) + b.get(); }
    friend juce::String& operator<< (juce::String& a, const TokenText& b) { return a << b.get(); }
    friend std::ostream& operator<< (std::ostream& stream, const TokenText& text) { return stream << text.get(); }

private:
    static const juce::String& emptyText() noexcept
    {
        // One instance serves every default-made token, so two of them compare equal by pointer.
        static const juce::String empty;
        return empty;
    }

    void release() noexcept
    {
        // Leaves fixed as it was, so a caller that goes on using the object must set fixed and, if
        // it is null, build held again.
        if (fixed == nullptr)
            held.~String();
    }

    const juce::String* fixed; // null while the token holds a text of its own in held
    // The union keeps the compiler from building and destroying the string with each token; the
    // constructors, assignments and release do that by hand.
    union
    {
        juce::String held;
    };
};
} // namespace velmo::vlang
