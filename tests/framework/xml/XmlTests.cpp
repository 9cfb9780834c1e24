/*
 * Turns what the XML tokeniser and parser produce into short strings and compares them with
 * strings written out in the cases. Source text goes through XMLTokeniser, which gives a token
 * list or no value, and then through XMLParser, which builds the tree; parse() runs both steps and
 * hands back the objects so that their errors can still be read. Two tests also run the complete
 * rule table directly and demand the same tokens, positions and errors as tokenise(). Several
 * later tests destroy the source, tokens, parser or thread before reading what is left, so the
 * scopes and the order of statements in them are part of what is tested.
 */
#include "app/core/Utf8Text.h"
#include "velmo_vlang/tokeniser/Tokeniser.h"
#include "velmo_xml/XMLParser.h"
#include "velmo_xml/XMLTokeniser.h"

#include "support/DiagnosticText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
 // GCC announces AddressSanitizer with a predefined macro, while Clang answers through
 // __has_feature. In a build without it the name stays undefined, which the later #if reads as 0.
 #define MALVOR_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer)
  // The feature query sits in an #if of its own because a compiler without __has_feature could not
  // parse the call, even behind a defined() test in the same condition.
  #define MALVOR_TEST_ADDRESS_SANITIZER 1
 #endif
#endif

#if MALVOR_TEST_ADDRESS_SANITIZER
 #include <sanitizer/asan_interface.h>
#endif

namespace malvor::test
{
namespace
{
using namespace velmo::xml;

// Nothing inside the text is escaped, so quotes in it show up bare: a token holding xml
// version="1.0" is rendered as "xml version="1.0"" in the expected strings.
juce::String quote (const juce::String& s)
{
    return "\"" + s + "\"";
}

// Each token becomes its type followed by its quoted text, and an empty text leaves out the quotes
// too. The empty source therefore reads just "end", and "a &lt; b" reads: text "a < b" | end.
juce::String describeTokens (const std::vector<Token>& tokens)
{
    juce::StringArray parts;
    for (auto& t : tokens)
        parts.add (t.type.toString() + (t.text.isEmpty() ? juce::String() : " " + quote (t.text)));
    return parts.joinIntoString (" | ");
}

/** Compact rendering of a tree; with positions, each node is followed by @start-end indices. */
juce::String render (const ASTXMLNode* node, bool withPositions)
{
    juce::String text;

    if (node->is<ASTXMLDocument>())
    {
        // The cast needs no run-time check because is<>() has just confirmed the class; the same
        // holds in each branch below.
        auto* document = static_cast<const ASTXMLDocument*> (node);
        text << "doc" << (document->declaration != nullptr ? "+decl" : "");
    }
    else if (node->is<ASTXMLElement>())
    {
        auto* element = static_cast<const ASTXMLElement*> (node);
        // The slash tells <a/> from <a></a>, which otherwise render alike: "a/" against "a".
        text << element->name << (element->selfClosing ? "/" : "");
    }
    else if (node->is<ASTXMLAttribute>())
    {
        auto* attribute = static_cast<const ASTXMLAttribute*> (node);
        text << "@" << attribute->name << "=" << quote (attribute->value);
    }
    else if (node->is<ASTXMLText>())
        text << "text" << quote (static_cast<const ASTXMLText*> (node)->text.replace ("\n", "\\n"));
    else if (node->is<ASTXMLComment>())
        text << "comment" << quote (static_cast<const ASTXMLComment*> (node)->text);
    else if (node->is<ASTXMLCDATA>())
        text << "cdata" << quote (static_cast<const ASTXMLCDATA*> (node)->text);
    else if (node->is<ASTXMLProcessingInstruction>())
        text << "pi" << quote (static_cast<const ASTXMLProcessingInstruction*> (node)->text);

    // Positions come before the child list, so a parent's range stands next to its name, as in
    // a@0-7 for "<a></a>". The start is inclusive and the end exclusive, both counted in
    // characters.
    if (withPositions)
        text << "@" << node->start.index << "-" << node->end.index;

    // getChildren() yields attributes as well as content, attributes first, and for a document
    // also the declaration. That is why "<a x='1'>t</a>" renders as a(@x="1" text"t") and a
    // declaration shows up both as "+decl" and as a pi node.
    const auto children = node->getChildren();
    if (! children.empty())
    {
        juce::StringArray parts;
        for (auto* child : children)
            parts.add (render (child, withPositions));
        text << "(" << parts.joinIntoString (" ") << ")";
    }

    return text;
}

// Keeps the tokeniser and parser beside the tree so that a test can look at their errors after
// parsing. Tests about lifetimes move the document out and let the other two go.
struct Parsed
{
    std::unique_ptr<XMLTokeniser> tokeniser;
    std::unique_ptr<XMLParser> parser;
    std::unique_ptr<ASTXMLDocument> document;
};

// Expects tokenising to succeed but leaves the parser's errors for the caller to check, since some
// tests want them. The checks are EXPECT and not ASSERT because a fatal GoogleTest assertion can
// be used only in a function returning void.
Parsed parse (const juce::String& source)
{
    Parsed result;
    result.tokeniser = std::make_unique<XMLTokeniser> (source, true);
    auto tokens = result.tokeniser->tokenise();
    EXPECT_TRUE (tokens.has_value()) << source;
    EXPECT_FALSE (result.tokeniser->hasErrors()) << source;
    // If tokenising failed, the parser gets an empty list instead of an access to a missing value,
    // and the failure has already been recorded above.
    result.parser = std::make_unique<XMLParser> (tokens.value_or (std::vector<Token> {}), true);
    result.document = result.parser->parseDocument();
    return result;
}

// Both members point at string literals, so the cases own nothing and can live in plain arrays.
struct Case
{
    const char* source;
    const char* expected;
};

TEST (XMLTokeniser, TokensWithDecodedReferences)
{
    // References that are not recognised stay as written: an unknown name, a missing semicolon, no
    // digits, or wrong digits. "&#x000000041;" with its nine digits also stays text, whereas the
    // eight digits of "&#99999999;" in the error test are read as a number and rejected.
    const Case cases[] = {
        { "", "end" },
        { "a &lt; b", "text \"a < b\" | end" },
        { "&nbsp;", "text \"&nbsp;\" | end" },
        { "&#65;&#x41;&#X4a;", "text \"AAJ\" | end" },
        { "&amp;&quot;&apos;&gt;", "text \"&\"'>\" | end" },
        { "x&#65", "text \"x&#65\" | end" },
        { "&#x000000041;", "text \"&#x000000041;\" | end" },
        { "&#x;&#;&#a;&#1a;&", "text \"&#x;&#;&#a;&#1a;&\" | end" },
        { "&#128512;", "text \"\xf0\x9f\x98\x80\" | end" },
        { "&#xD7FF;&#57344;", "text \"\xed\x9f\xbf\xee\x80\x80\" | end" },
        { "<a x='1' y = \"&lt;'\"/>", "tagOpen \"<\" | tagName \"a\" | attributeName \"x\" | equals \"=\" | attributeValue \"1\" | attributeName \"y\" | equals \"=\" | attributeValue \"<'\" | selfClose \"/>\" | end" },
        { "<a>\n</a>", "tagOpen \"<\" | tagName \"a\" | tagClose \">\" | text \"\n\" | endTagOpen \"</\" | tagName \"a\" | tagClose \">\" | end" },
        { "<?xml version=\"1.0\"?><!--c--><![CDATA[<x>]]>", "processingInstruction \"xml version=\"1.0\"\" | comment \"c\" | cdata \"<x>\" | end" },
        { "<ns:a-b.c_1 d:e='v'>", "tagOpen \"<\" | tagName \"ns:a-b.c_1\" | attributeName \"d:e\" | equals \"=\" | attributeValue \"v\" | tagClose \">\" | end" },
        { "<a x=v>", "tagOpen \"<\" | tagName \"a\" | attributeName \"x\" | equals \"=\" | attributeName \"v\" | tagClose \">\" | end" },
    };

    for (auto& c : cases)
    {
        XMLTokeniser tokeniser (juce::CharPointer_UTF8 (c.source), true);
        auto tokens = tokeniser.tokenise();
        // This has to be fatal, because the next line dereferences the optional.
        ASSERT_TRUE (tokens.has_value()) << c.source;
        EXPECT_EQ (describeTokens (*tokens), juce::String (juce::CharPointer_UTF8 (c.expected))) << c.source;
        EXPECT_FALSE (tokeniser.hasErrors());
    }
}

TEST (XMLTokeniser, ErrorsAreReportedAtTheirOpeningDelimiter)
{
    // The expected form is the message, then @ and the character index. For an unclosed construct
    // the index is that of its opening: in <a x="open/> the quote is character 5. A bad reference
    // is reported at its ampersand, so in <a v='&#x110000;'/> it is 6, one past the quote.
    const Case cases[] = {
        { "x <!-- open", "Missing end to comment ('-->')!@2" },
        { "<![CDATA[ open", "Missing end to CDATA section (']]>')!@0" },
        { "a<?pi", "Missing end to processing instruction ('?>')!@1" },
        { "< a/>", "Expected tag name after '<' or '</'!@1" },
        { "<!DOCTYPE html>", "Expected tag name after '<' or '</'!@1" },
        { "<a x=\"open/>", "Missing closing quote in attribute value!@5" },
        { "<a x=1>", "Unexpected '1'!@5" },
        { "<a / >", "Unexpected '/'!@3" },
        { "<a <b>", "Unexpected '<'!@3" },
        // Character references to 0, to the UTF-16 surrogate halves and beyond the last code
        // point are errors, not characters.
        { "a&#0;b", "Invalid character reference '&#0;'!@1" },
        { "<a v='&#x110000;'/>", "Invalid character reference '&#x110000;'!@6" },
        { "&#99999999;", "Invalid character reference '&#99999999;'!@0" },
        { "&#x0;", "Invalid character reference '&#x0;'!@0" },
        { "&#xD800;", "Invalid character reference '&#xD800;'!@0" },
        { "x&#xdfff;", "Invalid character reference '&#xdfff;'!@1" },
        { "<a v='&#55296;'/>", "Invalid character reference '&#55296;'!@6" },
        { "<a>&#57343;</a>", "Invalid character reference '&#57343;'!@3" },
    };

    for (auto& c : cases)
    {
        XMLTokeniser tokeniser (c.source, true);
        // A reported error must also withhold the tokens, so the result has no value here instead
        // of a partial list.
        EXPECT_FALSE (tokeniser.tokenise().has_value()) << c.source;
        EXPECT_EQ (describeErrors (tokeniser), juce::String (c.expected)) << c.source;
    }

    // The upper edge from the accepted side: 0x10FFFF is the last code point, and one more is
    // rejected in the cases above. Indexing a juce::String gives a whole code point, not a byte.
    XMLTokeniser highest ("&#x10FFFF;", true);
    auto tokens = highest.tokenise();
    ASSERT_TRUE (tokens.has_value());
    EXPECT_EQ (tokens->at (0).text[0], (juce::juce_wchar) 0x10ffff);
}

/** True when the text's bytes are well-formed UTF-8 of characters only: no overlong forms, no
    UTF-16 surrogate halves, nothing beyond U+10FFFF. */
bool isWellFormed (const juce::String& text)
{
    // The check works on the UTF-8 bytes that toStdString() gives.
    return velmo::malvor::usb::Utf8Text::isValid (text.toStdString());
}

TEST (XMLTokeniser, TextsHoldOnlyCharactersWhateverTheSourceBytes)
{
    // Bytes that are no well-formed UTF-8 (encoded surrogate halves, an overlong form, a value
    // beyond U+10FFFF, a stray continuation byte, a truncated sequence), made into text the way
    // a loaded document is (juce::String::fromUTF8 keeps surrogates and values beyond U+10FFFF),
    // in every kind of token that carries text and in a report.
    const char* sources[] = {
        "a\xed\xa0\x80" "b", "<a v='\xed\xbf\xbf'/>", "<!--\xed\xa0\x80-->", "<![CDATA[\xc0\xaf]]>", "<?p \xf4\x90\x80\x80?>",
        "<a>\x80 &amp; \xe2\x82</a>", "<a \xed\xa0\x80/>", "<a>\xed\xb0\x80</b>",
    };

    for (auto* bytes : sources)
    {
        // The byte count is passed along because these bytes do not form valid text from which a
        // length in characters could be taken.
        const auto source = juce::String::fromUTF8 (bytes, (int) std::strlen (bytes));
        XMLTokeniser tokeniser (source, true);
        const auto tokens = tokeniser.tokenise();

        // Some of these sources may fail to tokenise; the loop then runs over an empty list and
        // the errors below carry the check.
        for (auto& token : tokens.value_or (std::vector<Token> {}))
            EXPECT_TRUE (isWellFormed (token.text)) << bytes << " in " << token.type.toString();

        // A report may quote the offending source in its message or its text, so both are checked.
        for (auto& error : tokeniser.errors)
            EXPECT_TRUE (isWellFormed (error.message) && isWellFormed (error.text)) << bytes;

        // Parser messages quote token texts, so they could carry bad bytes further. The tree
        // itself is not looked at here.
        if (tokens.has_value())
        {
            XMLParser parser (*tokens, true);
            parser.parseDocument();
            for (auto& error : parser.errors)
                EXPECT_TRUE (isWellFormed (error.message)) << bytes;
        }
    }

    // An encoded surrogate half is one malformed character: one U+FFFD, one character position.
    XMLTokeniser tokeniser (juce::String::fromUTF8 ("a\xed\xa0\x80" "b", 5), true);
    const auto tokens = tokeniser.tokenise();
    ASSERT_TRUE (tokens.has_value());
    // The literal is split before the b because a hex escape takes every hex digit that follows,
    // and "\xbdb" would be read as one escape.
    EXPECT_EQ (tokens->front().text, juce::String (juce::CharPointer_UTF8 ("a\xef\xbf\xbd" "b")));
    // The form is index:line:column, each counted from zero. The five source bytes make three
    // characters, a, the replacement and b, so the end is at index 3 and column 3.
    EXPECT_EQ (describe (tokens->front().end), "3:0:3");
}

TEST (XMLTokeniser, CodePointsThatAreNoCharactersBecomeTheReplacementCharacter)
{
    const juce::String replacement (juce::CharPointer_UTF8 ("\xef\xbf\xbd"));
    // The edges of the rejected ranges: the first and last high surrogate, the first and last low
    // surrogate, the first value past U+10FFFF, and the largest signed 32-bit value.
    const juce::juce_wchar invalid[] = { 0xd800, 0xdbff, 0xdc00, 0xdfff, 0x110000, 0x7fffffff };

    for (auto value : invalid)
    {
        // A code point can reach a text in two ways, appended to a buffer or handed to
        // createToken(), and both must replace it in the same way. The buffer is new for each
        // value because appending adds to what is there.
        std::string buffer;
        TokeniserContext::appendCodePoint (buffer, value);
        EXPECT_EQ (TokeniserContext::toString (buffer), replacement) << (int) value;

        TokeniserContext context ("", true);
        EXPECT_EQ (context.createToken (XMLTokenType::unknown, value).text, replacement) << (int) value;
    }

    // The neighbours that must pass unchanged: 0xD7FF and 0xE000 lie on either side of the
    // surrogates, 0xFFFD is the replacement character itself, and 0x10FFFF is the last code point.
    std::string buffer;
    for (juce::juce_wchar value : { 0xd7ff, 0xe000, 0xfffd, 0x10ffff })
        TokeniserContext::appendCodePoint (buffer, value);
    EXPECT_EQ (TokeniserContext::toString (buffer), juce::String (juce::CharPointer_UTF8 ("\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbd\xf4\x8f\xbf\xbf")));
}

// Puts types, texts, both positions and the reports into one string, so a single comparison
// catches a difference in any of them. It takes a DiagnosticSource so that it can read errors from
// a tokeniser or from a bare context.
juce::String fullDescription (const std::optional<std::vector<Token>>& tokens, const velmo::vlang::DiagnosticSource& reports)
{
    // The prefix keeps a failed pass distinct from one that succeeded, even when neither lists a
    // token.
    juce::String text (tokens.has_value() ? "ok: " : "failed: ");
    if (tokens.has_value())
        for (auto& t : *tokens)
            text << t.type.toString() << " " << quote (t.text) << "@" << describe (t.start) << "-" << describe (t.end) << " | ";
    return text + describeErrors (reports);
}

// tokenise() is compared with runRules() over the complete table for the same text. A rule added
// to or moved within the table, or a change in how the starting rule is picked, has to keep the
// two results equal, including for input that fails.
TEST (XMLTokeniser, StartingEachPassAtTheFirstPossibleRuleMatchesTryingTheWholeTable)
{
    const char* sources[] = {
        "<?xml version='1.0'?>\n<a x = \"1&amp;2\" y='&#233;'>text &lt; <b/><!-- c --><![CDATA[ <d> ]]></a>",
        "<a>\xc3\xa9 \xff\xfe &#x1F600; &bogus; &</a>", "<a\tb='1'\n/>", "< a>", "<a x=1>", "<a / >", "<a x='", "<!--",
        "<a>&#0;</a>", "</ b>", "<a>>", "text only", "<a b='1'c='2'>", "<?", "<![CDATA[", "<a\r\n>\r\n</a>",
        // Runs of blanks inside tags (taken with the token before them), other white space among
        // them, blanks up to the end of the text and before a character no rule takes.
        "<a  x \t=\r\n 'v'  \n y=\"w\"\t/>", "<a x='1' \xc2\xa0 y='2'>", "<a x='1' \xe2\x80\x83\t y='2'/>", "<a x = ",
        "<a x='1'   ", "<a\n\n", "<a x='1'  ?>", "<a x='1' \xc3\xa9>", "</a  >", "<a  b  c='1'  />",
        // Values and texts longer than the blocks they are scanned in: line breaks on either side
        // of a block's end and after the last one, references and lone ampersands among plain
        // runs, a numeric reference or a non-ASCII byte after a long plain run, the other quote,
        // a value or text that the text's end cuts off.
        "<a x=\"0123456789abcde\nfghij\n\nklmnopqrstuvwxyz0123\n\">\n\n    0123456789abcdef\n  0123456789abcdef\n</a>",
        "<a x='Gain &amp; Level 12345678901234 &quot;q&quot; & &lt;&gt;&apos;&bogus;' y=\"it's &amp\">a &amp; b &c 0123456789012345 &gt;</a>",
        "<a x='01234567890123456789&#65;'>01234567890123456789&#x41;0123456789012345678\xc3\xa9</a>",
        "<a x='0123456789012345678901234567\n", "<a>0123456789012345678901234567\n\n&amp;", "<a x='0123456789 &amp",
        "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n<a/>\n", "<a>&</a>", "<a x='&'/>", "<a>0123456789abcdef&#", "<a>\x01\x7f<</a>",
    };

    for (auto* source : sources)
    {
        const auto text = juce::String (juce::CharPointer_UTF8 (source));
        XMLTokeniser dispatched (text, true);
        const auto fast = dispatched.tokenise();

        // The second pass has a context of its own, so neither the position nor the errors of the
        // first can leak into it. The state holder stays in scope until the comparison at the end
        // of the loop body.
        TokeniserContext context (text, true);
        XMLTokeniser::StateHolder holder (context, XMLTokeniser::CustomData {});
        const auto plain = velmo::vlang::Tokeniser::runRules (context, XMLTokeniser::getRuleTable(), XMLTokenType::end, XMLTokenType::unknown);

        // The reports are read from the tokeniser for the first pass and from the context for the
        // second, because runRules() was called here without a tokeniser object.
        EXPECT_EQ (fullDescription (fast, dispatched), fullDescription (plain, context)) << source;
    }
}

TEST (XMLTokeniser, ADocumentCutAfterAnyByteGivesWhatTheWholeTableGives)
{
    // Each cut ends the text at another place in the sixteen-byte blocks that plain values and
    // texts are read in: inside names, values, references, comments and multi-byte characters.
    // Every cut is a text of its own, whose buffer ends a few bytes past its terminating zero
    // at most, so that a read beyond it is one beyond the allocation.
    const std::string document =
        "<?xml version='1.0'?>\n<panel id=\"gain\" label='Gain &amp; Level 0123456789abcdef'>\n"
        "  plain text of more than sixteen bytes &lt; \xc3\xa9\xe2\x82\xac &#x41;&#66;\n"
        "  <!-- a note --><![CDATA[ raw <b> ]]><knob min=\"0\" max='10'/><?pi data?>\n</panel>\n";

    // The bound is inclusive: length 0 tests the empty text and the last round tests the whole
    // document.
    for (size_t length = 0; length <= document.size(); ++length)
    {
        // substr() works in bytes, so some cuts leave a multi-byte character unfinished, for
        // example the lead byte 0xC3 without the byte after it.
        const auto cut = document.substr (0, length);
        const auto text = juce::String (juce::CharPointer_UTF8 (cut.c_str()));
        XMLTokeniser dispatched (text, true);
        const auto fast = dispatched.tokenise();

        TokeniserContext context (text, true);
        XMLTokeniser::StateHolder holder (context, XMLTokeniser::CustomData {});
        const auto plain = velmo::vlang::Tokeniser::runRules (context, XMLTokeniser::getRuleTable(), XMLTokenType::end, XMLTokenType::unknown);

        EXPECT_EQ (fullDescription (fast, dispatched), fullDescription (plain, context)) << length;
    }
}

TEST (XMLTokeniser, TokenPositionsFollowLinesAndCharacters)
{
    XMLTokeniser tokeniser (juce::CharPointer_UTF8 ("<a>\xc3\xa9\n <b/></a>"), true);
    auto tokens = tokeniser.tokenise();
    ASSERT_TRUE (tokens.has_value());
    juce::StringArray parts;
    for (auto& t : *tokens)
        parts.add (t.type.toString() + "@" + describe (t.start) + "-" + describe (t.end));
    EXPECT_EQ (parts.joinIntoString (" "),
               "tagOpen@0:0:0-1:0:1 tagName@1:0:1-2:0:2 tagClose@2:0:2-3:0:3 text@3:0:3-6:1:1 tagOpen@6:1:1-7:1:2 "
               "tagName@7:1:2-8:1:3 selfClose@8:1:3-10:1:5 endTagOpen@10:1:5-12:1:7 tagName@12:1:7-13:1:8 "
               "tagClose@13:1:8-14:1:9 end@14:1:9-14:1:9");
}

TEST (XMLTokeniser, RepeatedAndDistinctTextsKeepTheirValuesAndPositions)
{
    // More distinct short values than are remembered for sharing, each also repeated, and a
    // long text run over several lines.
    juce::String source;
    for (int i = 0; i < 3000; ++i)
        source << "<e v=\"v" << i << "\" w=\"same\">v" << (i % 7) << "</e>";
    source << "<t>" << juce::String::repeatedString ("line of text\n", 5) << "tail</t>";

    XMLTokeniser tokeniser (source, true);
    auto tokens = tokeniser.tokenise();
    ASSERT_TRUE (tokens.has_value());

    int element = 0;
    // Stops before the final end token. The offsets below count from the name v: +1 is its equals
    // sign, +2 its value, +3 to +5 are w, the equals sign and "same", +6 closes the tag and +7 is
    // the element's text.
    for (size_t i = 0; i + 1 < tokens->size(); ++i)
    {
        const auto& token = (*tokens)[i];
        if (token.type == XMLTokenType::attributeName && token.text == "v")
        {
            EXPECT_EQ ((*tokens)[i + 2].text, "v" + juce::String (element));
            EXPECT_EQ ((*tokens)[i + 5].text, "same");
            // For the element numbered 10 the attribute value is v10 and the text is v3, since 10
            // % 7 is 3.
            EXPECT_EQ ((*tokens)[i + 7].text, "v" + juce::String (element % 7));
            ++element;
        }
    }
    // Without this count the loop would pass unnoticed if no token matched.
    EXPECT_EQ (element, 3000);

    // Counted from the back: the end token, the closing bracket, the tag name, the "</", and then
    // the text as the fifth.
    const auto& longText = (*tokens)[tokens->size() - 5];
    EXPECT_EQ (longText.text, juce::String::repeatedString ("line of text\n", 5) + "tail");
    // The closing tag </t> is four characters long, so the text ends four characters before the
    // source does, and the end token stands at column 8 instead of 4.
    EXPECT_EQ (describe (longText.end), juce::String (source.length() - 4) + ":5:4");
    EXPECT_EQ (describe (tokens->back().end), juce::String (source.length()) + ":5:8");
}

TEST (XMLTokeniser, TokensOutliveTheirSourceAndAgreeAcrossThreadsAtOnce)
{
    // Tokens point at delimiter and short texts kept apart from the run that made them: they must
    // read the same once the source text and the tokeniser have gone, and runs on several threads
    // at once, meeting the same texts for the first time, must each get their own tokens right.
    const auto documentOf = [] (int thread, int round) {
        // Mixes texts that all threads share with texts unique to one thread and round. For thread
        // 1, round 2 and i = 45 the line is <n5 shared="s15" own1="t1r2v45" d="a&amp;b">x45</n5>.
        juce::String source;
        for (int i = 0; i < 200; ++i)
            source << "<n" << (i % 40) << " shared=\"s" << (i % 30) << "\" own" << thread << "=\"t" << thread << "r" << round << "v" << i
                   << "\" d=\"a&amp;b\">x" << i << "</n" << (i % 40) << ">\n";
        return source;
    };
    const auto tokensOf = [] (juce::String source) {
        XMLTokeniser tokeniser (source, true);
        source = juce::String(); // the tokeniser's context holds the only copy from here on
        auto tokens = tokeniser.tokenise();
        // A failed run becomes an empty list, which renders as an empty string. Two failed runs
        // would compare equal, which is why the comparison at the end first looks for a known
        // token.
        return tokens.has_value() && ! tokeniser.hasErrors() ? std::move (*tokens) : std::vector<Token> {};
    };
    // Within this test the lambda hides the tree function of the same name. It prints texts
    // without quotes, one token per line.
    const auto render = [] (const std::vector<Token>& tokens) {
        juce::String text;
        for (const auto& t : tokens)
            text << t.type.toString() << " " << t.text << "@" << describe (t.start) << "-" << describe (t.end) << "\n";
        return text;
    };

    constexpr int threads = 4, rounds = 8;
    // The outer vector gets its full size before any thread starts and is not resized afterwards.
    // Each worker appends to its own inner vector, so no lock is needed.
    std::vector<std::vector<juce::String>> seen (threads);
    std::vector<std::thread> workers;
    // The loop variable is captured by value, because a reference would see it change while the
    // worker is already running.
    for (int thread = 0; thread < threads; ++thread)
        workers.emplace_back ([&, thread] {
            for (int round = 0; round < rounds; ++round)
            {
                auto tokens = tokensOf (documentOf (thread, round));
                auto copied = tokens; // copies read as the originals
                // The originals are destroyed before the copies are rendered, so a copy that
                // depended on them would show here.
                tokens.clear();
                seen[(size_t) thread].push_back (render (copied));
            }
        });
    // All workers have to finish before their results are read below; the joins also make their
    // writes visible to this thread.
    for (auto& worker : workers)
        worker.join();

    // One thread alone, afterwards, with every text already met: the same tokens.
    for (int thread = 0; thread < threads; ++thread)
        for (int round = 0; round < rounds; ++round)
        {
            const auto expected = render (tokensOf (documentOf (thread, round)));
            // Proves that the run produced tokens and decoded "a&amp;b". The @ that follows comes
            // from the position and shows that the value ends there.
            ASSERT_TRUE (expected.contains ("attributeValue a&b@")) << "entities decoded";
            ASSERT_EQ (seen[(size_t) thread][(size_t) round], expected) << thread << " " << round;
        }
}

TEST (XMLParser, TreesKeepOrderTextAndPositions)
{
    // White space between tags is kept as text nodes, and an element reaches from its < to just
    // past its closing >. In "<a>\n  <b/>\n</a>" the first text covers 3 to 6, a line break and
    // two blanks, and b follows at 6 to 10.
    const Case cases[] = {
        { "<?xml version=\"1.0\"?>\n<a/>", "doc+decl@0-26(pi\"xml version=\"1.0\"\"@0-21 text\"\\n\"@21-22 a/@22-26)" },
        { "<a></a>", "doc@0-7(a@0-7)" },
        { "<a x=\"1\" y='2'>t<b/><!--c--><![CDATA[d]]><?p?></a>",
          "doc@0-50(a@0-50(@x=\"1\"@3-8 @y=\"2\"@9-14 text\"t\"@15-16 b/@16-20 comment\"c\"@20-28 cdata\"d\"@28-41 pi\"p\"@41-46))" },
        { "<a>\n  <b/>\n</a>", "doc@0-15(a@0-15(text\"\\n  \"@3-6 b/@6-10 text\"\\n\"@10-11))" },
        { "", "doc@0-0" },
        { "<a/><?late?>", "doc@0-12(a/@0-4 pi\"late\"@4-12)" },
    };

    for (auto& c : cases)
    {
        auto parsed = parse (c.source);
        // Fatal because render() dereferences the node straight away.
        ASSERT_NE (parsed.document, nullptr) << c.source;
        EXPECT_EQ (render (parsed.document.get(), true), juce::String (c.expected)) << c.source;
        EXPECT_FALSE (parsed.parser->hasErrors()) << describeErrors (*parsed.parser);
    }
}

TEST (XMLParser, ErrorsTravelOutwardsWithTheirTexts)
{
    // Like Case, but also says whether a document comes back, since the parser can report errors
    // and still return one.
    struct ErrorCase
    {
        const char* source;
        bool documentReturned;
        const char* expected;
    };

    // In these cases a document is returned when the input simply ran out. When a token is left
    // over, "Unexpected token" is added as the last report and the result is null. Inner failures
    // are listed before outer ones: in "<a><b>" b is reported before a. For "<a></A>" the mismatch
    // is at the name, index 5, and the leftover > is at 6.
    const ErrorCase cases[] = {
        { "<a></A>", false, "Mismatched closing tag: expected '</a>' but found '</A>'!@5 ; Unexpected token: '>'@6" },
        { "<a><b>", true, "Missing closing tag for element 'b'!@6 ; Missing closing tag for element 'a'!@6" },
        { "<a>", true, "Missing closing tag for element 'a'!@3" },
        { "</a>", false, "Unexpected token: '</'@0" },
        { "<a><b x/></a>", false, "Expected '=' after attribute name 'x'!@7 ; Failed to parse content inside element 'a'!@7 ; Unexpected token: '/>'@7" },
        { "<a x=></a>", false, "Expected attribute value after '=' for attribute 'x'!@5 ; Unexpected token: '>'@5" },
        { "<", true, "Expected tag name after '<'!@1" },
        { "<a></", true, "Expected tag name after '</'!@5" },
        { "<a></a x='1'>", false, "Expected '>' after closing tag name 'a'!@7 ; Unexpected token: 'x'@7" },
        { "<a x='1' = >", false, "Expected '>' or '/>' in element 'a'!@9 ; Unexpected token: '='@9" },
    };

    for (auto& c : cases)
    {
        XMLTokeniser tokeniser (c.source, true);
        auto tokens = tokeniser.tokenise();
        // The sources here must tokenise cleanly, even a lone "<", so that the errors compared
        // below come from the parser alone.
        ASSERT_TRUE (tokens.has_value()) << c.source;
        XMLParser parser (*tokens, true);
        auto document = parser.parseDocument();
        EXPECT_EQ (document != nullptr, c.documentReturned) << c.source;
        EXPECT_EQ (describeErrors (parser), juce::String (c.expected)) << c.source;
    }
}

TEST (XMLParser, DeepNestingIsReportedInsteadOfExhaustingTheStack)
{
    // None of these elements is closed, so the parser would have to go 50000 levels down before it
    // could return from one.
    const auto deep = juce::String::repeatedString ("<a>", 50000);
    auto parsed = parse (deep);
    EXPECT_TRUE (parsed.parser->hasErrors());
    // The depth report has to come first; what outer levels may add after it is not checked.
    EXPECT_EQ (parsed.parser->errors.front().message, "Elements nested too deeply at 'a'!");

    // Up to the limit a document is read as any other; one level more is reported at its name.
    const auto nested = [] (int depth) { return juce::String::repeatedString ("<a>", depth) + "t" + juce::String::repeatedString ("</a>", depth); };
    auto deepest = parse (nested (XMLParser::maxElementDepth));
    ASSERT_NE (deepest.document, nullptr);
    EXPECT_FALSE (deepest.parser->hasErrors()) << describeErrors (*deepest.parser);
    // The document ends at the last character, so no part of the closing tags was left unread.
    EXPECT_EQ (deepest.document->end.index, nested (XMLParser::maxElementDepth).length());

    auto tooDeep = parse (nested (XMLParser::maxElementDepth + 1));
    EXPECT_EQ (tooDeep.document, nullptr);
    ASSERT_FALSE (tooDeep.parser->errors.empty());
    EXPECT_EQ (tooDeep.parser->errors.front().message, "Elements nested too deeply at 'a'!");
    // Each "<a>" is three characters, so the first tag too many starts at 3 times the limit and
    // its name is one further on. With a limit of 2, the third tag would start at 6 and its name
    // be at 7.
    EXPECT_EQ (tooDeep.parser->errors.front().start.index, 3 * XMLParser::maxElementDepth + 1);
}

TEST (XMLParser, EachReportIsLoggedOnce)
{
    // Set up before the tokeniser so that its lines are captured; clear() separates the three
    // parts of the test.
    LogCapture log;
    // The prefix is given as UTF-8 bytes and has to go through fromUTF8(), whereas the source name
    // and message are plain ASCII.
    const auto errorLine = [] (const char* source, const char* message)
    {
        return juce::String::fromUTF8 ("\xe2\x9d\x8c Error from ") + source + ": " + message;
    };

    // The tokeniser's context sends its reports to the tokeniser, which logs them; the context
    // logs nothing itself.
    XMLTokeniser tokeniser ("<a>&#xD800;</a>", true);
    EXPECT_FALSE (tokeniser.tokenise().has_value());
    EXPECT_EQ (log.count (errorLine ("velmo::xml::XMLTokeniser", "Invalid character reference '&#xD800;'!")), 1);
    // The count above matches one exact line. This one searches by part of the message, so a
    // second report under another source name would be found as well.
    EXPECT_EQ (log.linesWith ("Invalid character reference").size(), 1) << log.lines().joinIntoString ("\n");

    // Each step of a failure travelling outwards logs its own report, once.
    log.clear();
    parse ("<a><b x/></a>");
    EXPECT_EQ (log.count (errorLine ("vlang::XMLParser", "Expected '=' after attribute name 'x'!")), 1);
    EXPECT_EQ (log.count (errorLine ("vlang::XMLParser", "Failed to parse content inside element 'a'!")), 1);
    EXPECT_EQ (log.count (errorLine ("vlang::XMLParser", "Unexpected token: '/>'")), 1);
    // With each of the three lines found once, a total of three rules out any further line from
    // the tokeniser or the parser.
    EXPECT_EQ (log.lines().size(), 3) << log.lines().joinIntoString ("\n");

    log.clear();
    auto clean = parse ("<a x='1'>&#65;</a>");
    EXPECT_NE (clean.document, nullptr);
    EXPECT_EQ (log.lines().size(), 0) << log.lines().joinIntoString ("\n");
}

TEST (XMLParser, ASecondReaderOfTheSharedContextSeesTheTokensIntact)
{
    const juce::String source ("<?xml version='1.0'?><a x='1' y=\"two\">text<!--c--><![CDATA[d]]><b/><?p?></a>");
    XMLTokeniser tokeniser (source, true);
    const auto tokens = tokeniser.tokenise();
    ASSERT_TRUE (tokens.has_value());

    // A derived parser that, as the view layer's does, looks back at the tokens a base step read.
    struct LookingBack : XMLParser
    {
        using XMLParser::XMLParser;
        juce::StringArray seen;

        // Overrides a virtual step, so the base parser calls it for each attribute it meets and
        // the tokens can be checked in the middle of a parse.
        std::unique_ptr<ASTXMLAttribute> parseAttribute() override
        {
            // The base step must run first, as it moves the position past the name, the equals
            // sign and the value. After it, peek(-3) is the name and peek(-1) the value.
            auto attribute = XMLParser::parseAttribute();
            seen.add (context->peek (-3).text + "=" + context->peek (-1).text);
            return attribute;
        }
    };

    auto context = std::make_shared<velmo::vlang::ParsingContext> (*tokens, XMLTokenType::end);
    LookingBack first (context, true);
    const auto firstDocument = first.parseDocument();
    ASSERT_NE (firstDocument, nullptr);
    EXPECT_EQ (first.seen.joinIntoString (" "), "x=1 y=two");
    // The first parser must not have moved texts out of the shared tokens or changed them; the
    // second reading below depends on that.
    EXPECT_EQ (describeTokens (context->tokens), describeTokens (*tokens));

    // Both parsers share this position, and the first left it after the tokens it read. Without
    // the rewind the second would not start at the declaration.
    context->position = 0;
    XMLParser second (context, true);
    const auto secondDocument = second.parseDocument();
    ASSERT_NE (secondDocument, nullptr);
    EXPECT_FALSE (second.hasErrors()) << describeErrors (second);
    EXPECT_EQ (render (secondDocument.get(), true), render (firstDocument.get(), true));
    EXPECT_EQ (render (secondDocument.get(), false), "doc+decl(pi\"xml version='1.0'\" a(@x=\"1\" @y=\"two\" text\"text\" comment\"c\" cdata\"d\" b/ pi\"p\"))");
}

TEST (XMLSyntaxTree, KindsAreUniquePerClass)
{
    const int ids[] = { ASTXMLDocument::getClassTypeId(), ASTXMLElement::getClassTypeId(), ASTXMLAttribute::getClassTypeId(),
                        ASTXMLText::getClassTypeId(), ASTXMLComment::getClassTypeId(), ASTXMLCDATA::getClassTypeId(),
                        ASTXMLProcessingInstruction::getClassTypeId() };
    // A set drops duplicates, so a size of seven means that no two of the seven classes share a
    // number.
    std::set<int> unique (std::begin (ids), std::end (ids));
    EXPECT_EQ (unique.size(), 7u);

    ASTXMLText first ("a"), second ("b");
    ASTXMLComment comment ("c");
    EXPECT_EQ (first.typeId, second.typeId);
    EXPECT_NE (first.typeId, comment.typeId);

    // The results are held in named variables because a and b point into their trees and do not
    // own them.
    auto selfClosed = parse ("<a/>");
    auto empty = parse ("<a></a>");
    auto* a = static_cast<ASTXMLElement*> (selfClosed.document->children.at (0).get());
    auto* b = static_cast<ASTXMLElement*> (empty.document->children.at (0).get());
    EXPECT_TRUE (a->selfClosing);
    EXPECT_FALSE (b->selfClosing);
    EXPECT_TRUE (a->children.empty() && b->children.empty());
}
TEST (XMLSyntaxTree, TextsOutliveTheSourceTokensAndParserThatMadeThem)
{
    // Short names and values shared with the tokens, a text too long to share, one with a
    // decoded reference and one beyond ASCII: the tree alone keeps every one of them.
    const auto longValue = juce::String::repeatedString ("long value ", 6);
    // Declared outside the block so that the tree is the one thing that survives it.
    std::unique_ptr<ASTXMLDocument> document;
    {
        auto source = juce::String ("<row n=\"v1\" long=\"") + longValue + "\">a &amp; b<cell/>"
                      + juce::String (juce::CharPointer_UTF8 ("gr\xc3\xbc\xc3\x9f")) + "</row>";
        // The document is taken from a temporary, so the tokeniser and parser that made it are
        // destroyed at the end of this statement.
        document = parse (source).document;
        source = juce::String();
    }

    ASSERT_NE (document, nullptr);
    // Attributes and content are separate lists in an element: attributes holds n and long, while
    // children holds the first text, the cell element and the last text. The indices below rely on
    // that order.
    auto& row = static_cast<const ASTXMLElement&> (*document->children.front());
    const juce::String copied = row.attributes[1]->value;
    EXPECT_EQ (row.name, "row");
    EXPECT_EQ (row.attributes[0]->value, "v1");
    EXPECT_EQ (copied, longValue);
    EXPECT_EQ (static_cast<const ASTXMLText&> (*row.children[0]).text, "a & b");
    EXPECT_EQ (static_cast<const ASTXMLText&> (*row.children[2]).text, juce::String (juce::CharPointer_UTF8 ("gr\xc3\xbc\xc3\x9f")));
    EXPECT_EQ (render (document.get(), false),
               "doc(row(@n=\"v1\" @long=\"" + longValue + "\" text\"a & b\" cell/ text\""
                   + juce::String (juce::CharPointer_UTF8 ("gr\xc3\xbc\xc3\x9f")) + "\"))");
}

TEST (XMLSyntaxTree, TreesOutliveTheThreadThatMadeThemAndNodesOfAnySize)
{
    std::unique_ptr<ASTXMLDocument> made;
    // The whole parse runs on the worker, so the nodes of this tree were allocated on a thread
    // that has ended after the join.
    std::thread worker ([&made] { made = parse ("<a x='1'><b>t</b></a>").document; });
    worker.join();

    // A second tree is built on this thread while the first is still alive, and the two must not
    // disturb each other.
    auto later = parse ("<c y='2'>u<d/></c>");
    ASSERT_NE (made, nullptr);
    EXPECT_EQ (render (made.get(), false), "doc(a(@x=\"1\" b(text\"t\")))");
    // Frees nodes on a different thread from the one that allocated them. The parse that follows
    // may then take up the freed memory, and the tree in later must still read as before.
    made.reset();
    auto again = parse ("<e/>");
    EXPECT_EQ (render (later.document.get(), false), "doc(c(@y=\"2\" text\"u\" d/))");
    EXPECT_EQ (render (again.document.get(), false), "doc(e/)");

    // A node class far larger than the XML ones, as a derived layer may add.
    struct LargeNode : ASTXMLNodeImpl<LargeNode>
    {
        char payload[1000] {};
    };

    // The nodes are owned through the base pointer type, so they are also destroyed through it.
    std::vector<ASTXMLNodePtr> nodes;
    for (int i = 0; i < 100; ++i)
    {
        nodes.push_back (std::make_unique<LargeNode>());
        // Writes the last byte of each node. If a node were given less room than its size, a
        // neighbour's data could land there, and the second loop, run after all 100 writes, would
        // find a wrong number.
        static_cast<LargeNode&> (*nodes.back()).payload[999] = static_cast<char> (i);
    }
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ (static_cast<LargeNode&> (*nodes[(size_t) i]).payload[999], static_cast<char> (i));
}
// Nodes come from blocks that the tree's end keeps for the next parse: under AddressSanitizer a
// freed node must still be unaddressable, so that a read after the tree's end is reported.
TEST (XMLSyntaxTree, FreedNodesAreUnaddressableUnderAddressSanitizer)
{
   #if MALVOR_TEST_ADDRESS_SANITIZER
    // Plain addresses that outlive the tree on purpose. They are passed to the sanitizer's query
    // and never read through.
    const void* element = nullptr;
    const void* text = nullptr;
    {
        auto parsed = parse ("<a x='1'><b>t</b></a>");
        ASSERT_NE (parsed.document, nullptr);
        auto& a = static_cast<const ASTXMLElement&> (*parsed.document->children.front());
        element = &a;
        // From a to its first child b, and from there to b's text, so that a nested node is
        // checked besides the top element.
        text = static_cast<const ASTXMLElement&> (*a.children.front()).children.front().get();
        // The positive half of the check: while the tree lives its nodes are addressable, so the
        // poisoning found below must come from their release.
        EXPECT_FALSE (__asan_address_is_poisoned (element));
        EXPECT_FALSE (__asan_address_is_poisoned (text));
    }
    EXPECT_TRUE (__asan_address_is_poisoned (element));
    EXPECT_TRUE (__asan_address_is_poisoned (text));

    // The next tree takes the same blocks back whole.
    auto again = parse ("<a x='2'><b>u</b></a>");
    // Reading the new tree in full would trigger a sanitizer report if a block were handed out
    // again while still marked as freed.
    EXPECT_EQ (render (again.document.get(), false), "doc(a(@x=\"2\" b(text\"u\")))");
   #else
    // Shows the test as skipped in other builds, so that it does not count as a pass without
    // having checked anything.
    GTEST_SKIP() << "only AddressSanitizer builds mark memory";
   #endif
}
} // namespace
} // namespace malvor::test
