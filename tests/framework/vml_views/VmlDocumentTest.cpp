/*
 * Takes view and binding texts through the tokeniser and parser, the shared cache, the document
 * builder and the bindings, and checks the trees, values and logged errors that come out. Syntax
 * alone is tested with parse(), while the tree tests write a file into the fixture's folder and
 * read it back by name through treeOf(). Tests that follow the model write to its sub-models and
 * expect the outcome directly after the write, without waiting for a message loop. Evaluation
 * counts come from script functions that increment a local counter.
 */
#include "VmlViewsFixture.h"

#include "velmo_mvc/mvc/vlang/DynamicBinding.h"
#include "velmo_mvc/mvc/vml/DynamicVMLDocument.h"
#include "velmo_mvc/mvc/vml/VMLParser.h"

namespace malvor::test
{
namespace
{
namespace vml = velmo::mvc::vml;
using velmo::mvc::vlang::DynamicBinding;
using velmo::mvc::vlang::DynamicBindingParser;

struct VmlDocumentTest : VmlViewsFixture
{
    /** The document of a text, or null; the errors recorded on the way in errors. */
    std::unique_ptr<velmo::xml::ASTXMLDocument> parse (const juce::String& text)
    {
        vml::VMLTokeniser tokeniser (text);
        auto tokens = tokeniser.tokenise();
        // A tokeniser error ends the parse here, so the parser is not run on tokens from a text
        // already known to be bad.
        if (! tokens.has_value() || tokeniser.hasErrors())
            return {};
        vml::VMLParser parser (*tokens, true);
        auto document = parser.parseDocument();
        // A tree that was built although errors were recorded is dropped, so a non-null result
        // means that both stages ran without errors.
        return parser.hasErrors() ? nullptr : std::move (document);
    }

    /** The view's tree, as the controller would load it. */
    juce::ValueTree treeOf (const juce::String& file)
    {
        auto controller = makeController ("treeOf", file);
        // The controller only lends its interpreter, and the empty callback means rebuilt trees go
        // nowhere. The returned ValueTree is reference-counted, so it stays usable after the
        // document and the controller are gone.
        vml::DynamicVMLDocument document (controller->getInterpreter(), file, {});
        return document.createTree();
    }
};

TEST_F (VmlDocumentTest, TextsBlocksAndAttributesParse)
{
    auto document = parse (R"(<?xml version="1.0"?>
<layout a="{ not a block }">x \{ &lt; &#65; &amp;amp;<v/>{{ return ''; }}<w/>{ 1 }</layout>)");
    ASSERT_NE (document, nullptr);
    ASSERT_NE (document->declaration, nullptr);
    ASSERT_EQ (document->children.size(), 2u); // the line break, then the element
    auto& layout = static_cast<velmo::xml::ASTXMLElement&> (*document->children[1]);
    // Braces inside an attribute value open no block, which is why findCodeBlocks below counts 2
    // and not 3.
    EXPECT_EQ (layout.attributes[0]->value, "{ not a block }");
    ASSERT_EQ (layout.children.size(), 5u);
    // Entities are decoded once: &lt; gives <, &amp;amp; loses one level and gives &amp;, and the
    // numeric &#65; stays as written. The backslash makes \{ a plain brace instead of the start of
    // an expression.
    EXPECT_EQ (static_cast<velmo::xml::ASTXMLText&> (*layout.children[0]).text, "x { < &#65; &amp;");
    EXPECT_TRUE (layout.children[1]->is<velmo::xml::ASTXMLElement>());
    EXPECT_TRUE (layout.children[2]->is<vml::ASTVMLFunction>());
    EXPECT_TRUE (layout.children[3]->is<velmo::xml::ASTXMLElement>());
    EXPECT_TRUE (layout.children[4]->is<vml::ASTVMLExpression>());
    EXPECT_EQ (vml::VMLCache::findCodeBlocks (*document).size(), 2u);

    // The parser accepts several top-level elements; the builder wraps them later, as the
    // vmlTop.xml case shows.
    auto twoRoots = parse ("<a/><b/>");
    ASSERT_NE (twoRoots, nullptr);
    EXPECT_EQ (twoRoots->children.size(), 2u);
}

TEST_F (VmlDocumentTest, UnusableViewFilesAreReportedAndNotCached)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] { { "<layout>{ ; }</layout>", "Failed to parse VLang expression in code block!" },
                         { "<layout/>{{ var x = 1; }", "Missing '}}' at the end of function block!" },
                         { "</layout>", "Unexpected token: '" } };
    int index = 0;
    for (const auto& c : cases)
    {
        // A new name per case keeps a cache entry of one text from answering for the next.
        const auto name = "vmlBad" + juce::String (index++) + ".xml";
        files.add (name, c.text);
        log.clear();
        EXPECT_EQ (vml::VMLCache::getInstance()->getInfo (name), nullptr) << c.text;
        EXPECT_GE (log.linesWith (c.error).size(), 1) << c.text << "\n" << log.lines().joinIntoString ("\n");
        // With the log emptied, the second lookup has to report the error itself, which shows that
        // the failed file is read again and not remembered as a silent null.
        log.clear();
        EXPECT_EQ (vml::VMLCache::getInstance()->getInfo (name), nullptr) << c.text;
        EXPECT_GE (log.linesWith (c.error).size(), 1) << "read again: " << c.text;
    }
}

TEST_F (VmlDocumentTest, TheCacheSharesOneDocumentUntilCleared)
{
    files.add ("vmlShared.xml", "<layout><view name=\"a\"/>{ 1 }</layout>");
    auto* cache = vml::VMLCache::getInstance();
    auto first = cache->getInfo ("vmlShared.xml");
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (cache->getInfo ("vmlShared.xml"), first);
    cache->clear();
    auto again = cache->getInfo ("vmlShared.xml");
    ASSERT_NE (again, nullptr);
    // The first info is still held, so the new one cannot have been given the same address, and
    // different pointers prove a second parse.
    EXPECT_NE (again, first);
    EXPECT_NE (first->document, nullptr); // holders keep theirs
}

TEST_F (VmlDocumentTest, BlocksTurnIntoElementsAtTheirPlace)
{
    addView ("vmlPlaces.xml", R"(<view name="before"/>{ '<view name="x"/><view name="y" hintText="{{ return 1; }}"/>' }{ 42 }{ '' }{ 'plain text' }<view name="after"/>)");
    auto tree = treeOf ("vmlPlaces.xml");
    ASSERT_TRUE (tree.hasType ("layout"));
    auto subviews = tree.getChild (0).getChildWithName ("subviews");
    juce::StringArray names;
    for (const auto& child : subviews)
        names.add (child["name"].toString());
    // A child without a name would leave an empty entry between two commas, so this text also
    // shows that the blocks giving 42, '' and plain text add no child.
    EXPECT_EQ (names.joinIntoString (","), "before,x,y,after");
    // The inner {{ }} sits in a string literal of the outer block, so it arrives as attribute text
    // and is not run while the tree is built.
    EXPECT_EQ (subviews.getChild (2)["hintText"].toString(), "{{ return 1; }}");

    files.add ("vmlTop.xml", "<layout/>{ '<extra/>' }");
    auto top = treeOf ("vmlTop.xml");
    // Two top-level nodes need a common parent, so the tree is a VMLDocument; a single root
    // element, as in vmlPlaces.xml, is returned as it is.
    EXPECT_TRUE (top.hasType ("VMLDocument"));
    EXPECT_EQ (top.getNumChildren(), 2);

    files.add ("vmlEmpty.xml", "");
    EXPECT_TRUE (treeOf ("vmlEmpty.xml").hasType ("VMLDocument"));
    EXPECT_EQ (treeOf ("vmlMissingFile.xml").getNumChildren(), 0); // no resource reads as an empty text
    files.add ("vmlBroken.xml", "<layout>{ ; }</layout>");
    // A parse error gives an invalid tree, which callers can tell from the valid but childless
    // tree of an empty file.
    EXPECT_FALSE (treeOf ("vmlBroken.xml").isValid());
}

TEST_F (VmlDocumentTest, ABlockChangeRebuildsOnceAndReevaluatesOnlyThatBlock)
{
    int firstRuns = 0;
    files.add ("vmlCounting.xml", "<layout>{ countFirst() }{ ${in:mode} == 1 ? '<on/>' : '<off/>' }</layout>");
    auto controller = makeController ("counting", "none.xml");
    // The function has to be defined before createTree(), which evaluates the block that calls it.
    controller->getEnvironment()->defineFunction ("countFirst", [&firstRuns]() -> juce::var { ++firstRuns; return "<first/>"; });

    // Declared before the document, so that it outlives the callback that refers to it.
    std::vector<juce::ValueTree> delivered;
    vml::DynamicVMLDocument document (controller->getInterpreter(), "vmlCounting.xml",
                                      [&delivered] (const juce::ValueTree& tree) { delivered.push_back (tree); });
    EXPECT_EQ (document.createTree().getChild (1).getType().toString(), "off");
    in()->set ("mode", 1);
    // One change gives one delivery. The tree returned by createTree() is not delivered as well,
    // or the count would be 2.
    ASSERT_EQ (delivered.size(), 1u);
    EXPECT_EQ (delivered[0].getChild (1).getType().toString(), "on");
    // The first block reads nothing that changed, so the rebuild reuses its earlier result.
    EXPECT_EQ (firstRuns, 1);
}

TEST_F (VmlDocumentTest, ATextReadOnceGivesEveryBindingAndBuildItsOwnValuesAndTrees)
{
    // One binding text in two controllers: each evaluates it in its own environment.
    auto first = makeController ("firstReader", "none.xml");
    auto second = makeController ("secondReader", "none.xml");
    first->getEnvironment()->defineFunction ("who", []() -> juce::var { return "first"; });
    second->getEnvironment()->defineFunction ("who", []() -> juce::var { return "second"; });
    const juce::String text ("{ who() + ' ' + ${in:mode} }");
    auto a = DynamicBinding::create (first->getInterpreter(), text);
    auto b = DynamicBinding::create (second->getInterpreter(), text);
    ASSERT_NE (a, nullptr);
    ASSERT_NE (b, nullptr);
    in()->set ("mode", 1);
    EXPECT_EQ (a->evaluate().toString(), "first 1");
    EXPECT_EQ (b->evaluate().toString(), "second 1");

    // Two blocks giving one text, and an element without blocks: every tree handed out is its own.
    files.add ("vmlSameTexts.xml", R"(<layout><view name="fixed" tag="1"/>{ '<view name="x" tag="1"/>' }{ '<view name="x" tag="1"/>' }</layout>)");
    auto tree = treeOf ("vmlSameTexts.xml");
    ASSERT_EQ (tree.getNumChildren(), 3);
    // The tags become 9, 10 and 11, so a tree shared between children would show a neighbour's
    // number.
    for (int i = 0; i < 3; ++i)
        tree.getChild (i).setProperty ("tag", 9 + i, nullptr);
    EXPECT_EQ (tree.getChild (2)["tag"].toString(), "11") << "each block its own tree";
    // The second build starts from the same file text; finding "1" everywhere shows that the
    // writes above reached nothing kept for later builds.
    const auto again = treeOf ("vmlSameTexts.xml");
    ASSERT_EQ (again.getNumChildren(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (again.getChild (i)["tag"].toString(), "1") << "and each build its own: " << i;
    }
}

TEST_F (VmlDocumentTest, BindingTextsParseIntoItemsOrErrors)
{
    struct Case
    {
        const char* text;
        bool items;   // parse gives items
        bool binding; // create gives a binding
        const char* error;
    };
    // The two flags differ for the unclosed blocks: parse reports the missing brace but still
    // gives items, while create gives no binding. Where error is null, no message is checked.
    const Case cases[] { { "{ ${in:mode} }", true, true, nullptr },
                         { "no code here", false, false, nullptr },
                         { "\\{ escaped \\}", false, false, nullptr },
                         { "level {{ return 2; }}", true, true, nullptr },
                         { "{ 1 + 2", true, false, "Missing '}' at the end of binding expression block!" },
                         { "{{ return 1; }", true, false, "Missing '}' at the end of binding function declaration block!" },
                         { "{ ; }", false, false, "Failed to parse binding expression block!" },
                         { "{ 1 2 }", false, false, "Unexpected token!" } };
    auto controller = makeController ("binder", "none.xml");
    for (const auto& c : cases)
    {
        log.clear();
        EXPECT_EQ (DynamicBindingParser::parse (c.text).has_value(), c.items) << c.text;
        if (c.error != nullptr)
        {
            // This is checked before create runs, so the message has to come from parse alone.
            EXPECT_GE (log.linesWith (c.error).size(), 1) << c.text << "\n" << log.lines().joinIntoString ("\n");
        }
        EXPECT_EQ (DynamicBinding::create (controller->getInterpreter(), c.text) != nullptr, c.binding) << c.text;
    }
}

TEST_F (VmlDocumentTest, BindingsKeepTheBlockValueTypeAndFollowTheModel)
{
    auto controller = makeController ("typed", "none.xml");
    juce::Array<juce::var> values;
    auto typed = DynamicBinding::create (controller->getInterpreter(), "{ ${out:level} }", std::nullopt,
                                         [&values] (const juce::var& value) { values.add (value); });
    ASSERT_NE (typed, nullptr);
    // Creating the binding evaluates it at once and passes the first value to the callback.
    ASSERT_EQ (values.size(), 1);
    // A text that is one block and nothing else keeps the type of its value; it is not turned into
    // a string.
    EXPECT_TRUE (values[0].isDouble());

    auto texts = DynamicBinding::create (controller->getInterpreter(), "mode {{ return ${in:mode}; }}",
                                         in()->resolvePropertyPath ("name"));
    ASSERT_NE (texts, nullptr);
    EXPECT_EQ (in()->get ("name").toString(), "mode 0");
    in()->set ("mode", 1);
    EXPECT_EQ (in()->get ("name").toString(), "mode 1");
    texts.reset();
    in()->set ("mode", 0);
    // Destroying the binding ends the updates but leaves the last written value in the property.
    EXPECT_EQ (in()->get ("name").toString(), "mode 1");

    model()->getSubModel ("out")->set ("level", 3.0);
    // The three writes to mode in between did not call this binding, because it reads only level:
    // one value from creation and one from this change.
    EXPECT_EQ (values.size(), 2);
    EXPECT_EQ (static_cast<double> (values.getLast()), 3.0);

    // A change read by the second block evaluates only that block again.
    int firstRuns = 0;
    controller->getEnvironment()->defineFunction ("countFirst", [&firstRuns]() -> juce::var { ++firstRuns; return "a"; });
    auto two = DynamicBinding::create (controller->getInterpreter(), "{ countFirst() }{ ${in:mode} }");
    ASSERT_NE (two, nullptr);
    in()->set ("mode", 1);
    EXPECT_EQ (two->evaluate().toString(), "a1");
    // One run covers creation, the change of mode and the evaluate() call together.
    EXPECT_EQ (firstRuns, 1);
}
} // namespace
} // namespace malvor::test
