/*
 * Holds text helpers, chiefly a small recursive markup parser, next to list, colour and search
 * functions and a dump of a component's parents. The parser decodes entities first, then
 * repeatedly finds the next opening tag, emits the text before it and parses the tag's inner text
 * with the style that tag adds. Line breaks after blocks are held back in state shared by all
 * nesting levels and written only once something follows, so the result has no newline just
 * because a block ended it.
 */
#include "velmo_core/utils/TextUtilities.h"

#include "velmo_core/logmessage/Logger.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace velmo
{
namespace
{
// Deeper nesting than this is kept as plain text, so hostile markup cannot
// exhaust the stack.
constexpr int maxNestingDepth = 128;

constexpr std::array<std::string_view, 16> blockTags { "p",  "div", "ul", "ol", "li", "h1", "h2", "h3",
                                                       "h4", "h5",  "h6", "blockquote", "pre", "section", "article", "nav" };
constexpr std::array<std::string_view, 5> voidTags { "br", "hr", "img", "input", "meta" };

bool isSpace (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isLetter (char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

template <size_t N>
bool isIn (const std::array<std::string_view, N>& set, std::string_view name)
{
    return std::find (set.begin(), set.end(), name) != set.end();
}

std::string_view trimStart (std::string_view s)
{
    while (! s.empty() && isSpace (s.front()))
        s.remove_prefix (1);
    return s;
}

std::string_view trimEnd (std::string_view s)
{
    while (! s.empty() && isSpace (s.back()))
        s.remove_suffix (1);
    return s;
}

std::string toLower (std::string_view s)
{
    std::string lower (s);
    for (auto& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = (char) (c - 'A' + 'a');
    return lower;
}

/** The first opening tag: "<" letters, then ">" or white space, anything but
    ">", and ">". */
struct TagMatch
{
    // A start of npos means that no tag was found; end is the index just past the closing ">".
    size_t start = std::string_view::npos, end = 0;
    std::string_view name;
};

// Tries each "<" in turn. The name must follow at once, so "a < b" and "</b>" are no opening tags,
// while "<a href=x>" gives the name "a" and an end behind the ">".
TagMatch findOpeningTag (std::string_view text)
{
    // Where the next ">" is, found once per search: a text full of "<a " with
    // no ">" stays linear.
    size_t nextClose = text.find ('>');
    for (size_t p = text.find ('<'); p != std::string_view::npos; p = text.find ('<', p + 1))
    {
        size_t q = p + 1;
        while (q < text.size() && isLetter (text[q]))
            ++q;
        if (q == p + 1 || q >= text.size())
            continue;
        if (text[q] == '>')
            return { p, q + 1, text.substr (p + 1, q - p - 1) };
        if (isSpace (text[q]))
        {
            // A ">" that lies before this tag's name ends cannot close it, so the search moves on
            // from q; it never goes back.
            if (nextClose != std::string_view::npos && nextClose < q)
                nextClose = text.find ('>', q);
            if (nextClose == std::string_view::npos)
                return {};
            return { p, nextClose + 1, text.substr (p + 1, q - p - 1) };
        }
    }
    return {};
}

juce::String toJuce (std::string_view s)
{
    // A string_view has no terminating zero, so the length has to be passed along.
    return juce::String::fromUTF8 (s.data(), (int) s.size());
}

// Collects runs across the recursive parse calls. One parser serves one text, since its runs and
// break flags carry over from call to call.
class MarkupParser
{
public:
    std::vector<TextRun> runs;

    void parse (std::string_view text, bool bold, bool italic, int depth)
    {
        if (depth > maxNestingDepth)
        {
            // Past the limit the text is kept as written, tags and leading white space included.
            emitText (text, bold, italic, false);
            return;
        }

        while (! text.empty())
        {
            const auto match = findOpeningTag (text);
            const bool hasTag = match.start != std::string_view::npos;

            std::string_view before = hasTag ? text.substr (0, match.start) : text;
            // White space alone in front of a tag, such as the indentation between list items,
            // makes no run.
            if (hasTag && trimStart (before).empty())
                before = {};

            std::string_view inner, after;
            std::string tag;
            bool block = false;
            if (hasTag)
            {
                tag = toLower (match.name);
                block = isIn (blockTags, tag);
                const auto rest = text.substr (match.end);
                if (isIn (voidTags, tag))
                {
                    after = trimStart (rest);
                }
                else
                {
                    const auto closing = "</" + std::string (match.name) + ">";
                    if (const auto at = rest.find (closing); at != std::string_view::npos)
                    {
                        inner = rest.substr (0, at);
                        after = rest.substr (at + closing.size());
                        if (block)
                            after = trimStart (after);
                    }
                }
            }

            // Space before a block would end up at the end of a line: "Hello <p>World</p>" gives
            // "Hello", a newline and "World".
            if (! before.empty())
                emitText (block ? trimEnd (before) : before, bold, italic, true);

            if (hasTag)
                handleTag (tag, block, inner, bold, italic, depth);

            text = after;
        }
    }

private:
    // Set when a block has ended and its newline is still owed.
    bool pendingBreak = false;
    // True once text has been written since the last newline, which tells a block whether it must
    // start a new line.
    bool hasContent = false;

    void emitText (std::string_view text, bool bold, bool italic, bool trimAfterBreak)
    {
        // White space that follows a block would otherwise indent the next line, or write the owed
        // newline with nothing visible after it.
        if (trimAfterBreak && pendingBreak)
            text = trimStart (text);
        if (text.empty())
            return;
        emitPendingBreak();
        runs.push_back ({ toJuce (text), bold, italic, false });
        hasContent = true;
    }

    // Writes the owed newline, if there is one, and tells the caller whether it did, so that a
    // block does not add a second one.
    bool emitPendingBreak()
    {
        if (! pendingBreak)
            return false;
        runs.push_back ({ "\n", false, false, false });
        pendingBreak = hasContent = false;
        return true;
    }

    void handleTag (const std::string& tag, bool block, std::string_view inner, bool bold, bool italic, int depth)
    {
        if (block)
        {
            if (inner.empty())
                return;
            // Two blocks in a row share one newline: "<p>a</p><p>b</p>" gives "a", newline, "b".
            // Whichever way this goes, both flags are false before the inner text is parsed.
            if (! emitPendingBreak() && hasContent)
            {
                runs.push_back ({ "\n", bold, italic, false });
                pendingBreak = hasContent = false;
            }
            // Taken after the break is written, so the bullet lands behind the newline and in
            // front of the item's own text. An item that produced no runs gets no bullet.
            const auto first = runs.size();
            parse (inner, bold, italic, depth + 1);
            if (tag == "li" && runs.size() > first)
                runs.insert (runs.begin() + (std::ptrdiff_t) first, TextRun { {}, false, false, true });
            pendingBreak = true;
            return;
        }

        if (tag == "br")
        {
            // The owed newline comes on top of the one for br: "<p>a</p><br>b" has two newlines,
            // and so an empty line, between "a" and "b".
            emitPendingBreak();
            runs.push_back ({ "\n", bold, italic, false });
            pendingBreak = hasContent = false;
            return;
        }

        // This also drops the void tags other than br, which have no inner text.
        if (inner.empty())
            return;
        if (tag == "b" || tag == "strong")
            parse (inner, true, italic, depth + 1);
        else if (tag == "i" || tag == "em")
            parse (inner, bold, true, depth + 1);
        else
            parse (inner, bold, italic, depth + 1);
    }
};
} // namespace

std::vector<TextRun> parseHtmlText (const juce::String& text)
{
    // The parser works on views into this string, so it must live until parse returns; the runs
    // hold their own copies.
    const auto decoded = decodeXmlEntities (text).toStdString();
    MarkupParser parser;
    parser.parse (decoded, false, false, 0);
    // A member of a local object is not moved by a plain return, so without std::move the whole
    // list would be copied.
    return std::move (parser.runs);
}

juce::String decodeXmlEntities (const juce::String& text)
{
    // "&amp;" goes last so that nothing is decoded twice: "&amp;lt;" becomes "&lt;" and not "<".
    return text.replace ("&lt;", "<").replace ("&gt;", ">").replace ("&quot;", "\"").replace ("&amp;", "&");
}

std::optional<juce::Colour> colourFromString (const juce::String& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Without alpha digits the alpha is 0: "ff336699" is opaque, "336699" fully transparent.
    return juce::Colour ((juce::uint32) text.getHexValue32());
}

juce::StringArray splitCommaList (const juce::String& text)
{
    juce::String compact;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (! juce::CharacterFunctions::isWhitespace (*p))
            compact += *p;

    juce::StringArray items;
    if (compact.isEmpty())
        return items;
    int start = 0;
    // The part behind the last comma is added even when empty: "a, b,," gives "a", "b", "" and "".
    // Text of white space alone has already returned an empty list.
    for (;;)
    {
        const int comma = compact.indexOfChar (start, ',');
        if (comma < 0)
        {
            items.add (compact.substring (start));
            return items;
        }
        items.add (compact.substring (start, comma));
        start = comma + 1;
    }
}

juce::String truncateText (const juce::String& text, int maxLength)
{
    return text.length() < maxLength ? text : text.substring (0, maxLength);
}

std::vector<int> findAllOccurrences (const juce::String& text, const juce::String& searchText)
{
    std::vector<int> found;
    if (searchText.isEmpty())
        return found;
    const int step = searchText.length();
    // Stepping by a whole match finds "aa" in "aaaa" at 0 and 2, not at 1.
    for (int at = text.indexOf (searchText); at >= 0; at = text.indexOf (at + step, searchText))
        found.push_back (at);
    return found;
}

juce::String describeComponentHierarchy (const juce::String& title, juce::Component* component, bool singleLine)
{
    juce::String text = title + " ";
    if (component == nullptr)
        return text;

    for (auto* c = component; c != nullptr; c = c->getParentComponent())
    {
        if (c != component)
            text << (singleLine ? " -(child of)->  " : "\n");
        text << "[name:" << (c->getName().isEmpty() ? juce::String ("<unnamed>") : c->getName()) << "]";
    }

    // The peer belongs to the top of the chain; "No" means that the chain is not on the desktop.
    auto* peer = component->getTopLevelComponent()->getPeer();
    text << " (top level peer:" << (peer != nullptr ? "Yes(" + juce::String::formatted ("0x%p", (void*) peer) + ")" : juce::String ("No"))
         << ")";
    return text;
}

void logComponentHierarchy (const juce::String& title, juce::Component* component, bool singleLine)
{
    const auto text = describeComponentHierarchy (title, component, singleLine);
    VELMO_LOG_INFO (text);
}
} // namespace velmo
