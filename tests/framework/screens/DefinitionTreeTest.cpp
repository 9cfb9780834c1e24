/*
 * Feeds small XML documents to the view controller factory and checks the definitions and
 * controllers that come out. A test first adds its layouts and definition documents, because a
 * child entry names another document that is read along with its parent. It then asks the factory
 * either for the parsed definition or for the finished controller with its children, models, views
 * and controls. Failures show up as null results and log lines. The last two tests skip the
 * documents and parse definitions straight from value trees.
 */
#include "ScreensFixture.h"

#include "velmo_mvc_controllers/controls/Control.h"
#include "velmo_mvc_controllers/controls/ControlFactory.h"

namespace malvor::test
{
namespace
{
using velmo::mvc::ViewController;

// A string literal cannot be a template argument, so the name passed to ViewControllerCreator
// below needs an array with static storage.
constexpr char otherName[] = "otherName";

struct DefinitionTreeTest : ScreensFixture
{
};

// One parent document reusing one child document under several names, with inheritance,
// a hidden child, a lazy child, a behaviour and a control.
TEST_F (DefinitionTreeTest, BuildsTheTreeInDocumentOrderWithOverridesAndFlags)
{
    addView ("dtRoot.xml", R"(<view name="slotA" styleName="plain"/><view name="slotB" styleName="plain"/>)");
    addView ("dtPanel.xml", R"(<view name="panelBody" styleName="plain"/>)");
    // Sets the attribute itself and also lists it as inherited, so the test can tell which of the
    // two values wins.
    files.add ("dtPanel.def.xml", R"(<viewController name="panel" layout="dtPanel.xml" inheritedAttributes="property" property="own"/>)");
    // The name zeta appears twice with different slots, which makes it visible below which entry
    // was kept.
    files.add ("dtRoot.def.xml", R"(
      <viewController name="dtRoot" layout="dtRoot.xml" property="fromParent">
        <children>
          <child definition="dtPanel.def.xml" name="zeta" view="slotB"/>
          <child definition="dtPanel.def.xml" name="alpha" view="slotA" attachedModelPath="in"/>
          <child definition="dtPanel.def.xml" name="zeta" view="slotA"/>
          <child definition="dtPanel.def.xml" name="hidden" visible="false"/>
          <child definition="dtPanel.def.xml" name="later" lazyLoad="true"/>
        </children>
        <controls><control/></controls>
        <behaviours><behaviour id="copyMode" code="${out:level} = ${in:mode};"/></behaviours>
      </viewController>)");

    auto root = factory().createFromDefinitionFile ("dtRoot.def.xml", *manager, nullptr, {});
    ASSERT_NE (root, nullptr);

    // Document order, the first child of a name kept.
    EXPECT_EQ (identifiers (root->getChildren()).joinIntoString (","), "zeta,alpha,hidden,later");
    // alpha has the attached model path "in" and gets that model. zeta names no path and gets the
    // model of the root.
    EXPECT_EQ (root->findChild ("alpha")->getAttachedModel(), in());
    EXPECT_EQ (root->findChild ("zeta")->getAttachedModel(), model());

    auto definition = root->getDefinition();
    ASSERT_NE (definition, nullptr);
    auto zeta = definition->findChild ("zeta");
    ASSERT_NE (zeta, nullptr);
    // slotB belongs to the first zeta entry, so the later one with slotA neither replaced it nor
    // changed it.
    EXPECT_EQ (zeta->view, "slotB");
    EXPECT_EQ (zeta->exposedAttributes["property"].toString(), "fromParent"); // inherited over its own

    auto child = [&] (const char* name) { return root->findChild (name); };
    EXPECT_TRUE (child ("zeta")->isViewAttached());
    EXPECT_TRUE (child ("alpha")->isViewAttached());
    // Two different reasons lead to the same state: this child is invisible and the next is lazy.
    // Neither has its view loaded when the root is built.
    EXPECT_FALSE (child ("hidden")->isViewLoaded());
    EXPECT_FALSE (child ("later")->isViewLoaded());
    EXPECT_TRUE (child ("later")->isLazy());
    // The path starts below the root, whose own name does not appear in it.
    EXPECT_EQ (child ("zeta")->getPath(), "/zeta");

    // The control connects with the view; the behaviour follows the model.
    ASSERT_EQ (root->getControls().size(), 1u);
    EXPECT_TRUE (root->getControls()[0]->isConnected());
    EXPECT_TRUE (root->hasBehaviour ("copyMode"));
    // Setting the input must run the behaviour before the call returns, since the output is read
    // on the next line with no message loop in between.
    in()->set ("mode", 1);
    EXPECT_EQ (static_cast<int> (model()->getSubModel ("out")->get ("level")), 1);

    root->unloadView();
    // Unloading disconnects the control but keeps it in the list, so the element can still be
    // read.
    EXPECT_FALSE (root->getControls()[0]->isConnected());
}

TEST_F (DefinitionTreeTest, ALazyParentKeepsEveryDescendantUnloaded)
{
    addView ("dtLazy.xml", R"(<view name="lazyBody" styleName="plain"/>)");
    // Asks for lazyLoad="false" on purpose: the lazy ancestor two levels up must override it.
    files.add ("dtLazyLeaf.def.xml", R"(<viewController name="leaf" layout="dtLazy.xml" lazyLoad="false"/>)");
    files.add ("dtLazyMid.def.xml", R"(<viewController name="mid" layout="dtLazy.xml"><children><child definition="dtLazyLeaf.def.xml"/></children></viewController>)");
    files.add ("dtLazyTop.def.xml", R"(<viewController name="top" layout="dtLazy.xml" lazyLoad="true"><children><child definition="dtLazyMid.def.xml"/></children></viewController>)");

    auto top = factory().createFromDefinitionFile ("dtLazyTop.def.xml", *manager, nullptr, {});
    ASSERT_NE (top, nullptr);
    // The child entries carry no name, so the controllers are found under the names written in
    // their own documents.
    auto mid = top->findChild ("mid");
    ASSERT_NE (mid, nullptr);
    auto leaf = mid->findChild ("leaf");
    ASSERT_NE (leaf, nullptr);
    EXPECT_FALSE (top->isViewLoaded());
    EXPECT_FALSE (mid->isViewLoaded());
    EXPECT_FALSE (leaf->isViewLoaded());
    // The flag itself is passed down, not just the unloaded state: the leaf reports lazy although
    // its document says otherwise.
    EXPECT_TRUE (leaf->isLazy());
}

// What stops reading, and what is skipped.
TEST_F (DefinitionTreeTest, FailingEntriesStopReadingAndOtherBuildsAreSkipped)
{
    addView ("dtFail.xml", R"(<view name="failBody" styleName="plain"/>)");
    files.add ("dtFailChild.def.xml", R"(<viewController name="kept" layout="dtFail.xml"/>)");
    // The second child has no definition attribute. Reading stops there, so neither the valid
    // child after it nor the controls that follow are reached.
    files.add ("dtFail.def.xml", R"(
      <viewController name="failing" layout="dtFail.xml">
        <children><child definition="dtFailChild.def.xml"/><child name="noFile"/><child definition="dtFailChild.def.xml" name="never"/></children>
        <controls><control/></controls>
      </viewController>)");
    files.add ("dtOther.def.xml", "<viewController name=\"other\" build=\"" + otherBuild() + "\"/>");
    files.add ("dtUnknown.def.xml", R"(<unknownControllerType name="x"/>)");

    auto definition = factory().getDefinition ("dtFail.def.xml");
    // The failure does not discard the definition: what was read before the bad entry is still
    // returned, here one child and no controls.
    ASSERT_NE (definition, nullptr);
    EXPECT_EQ (log.count ("VIEW CONTROLLER DEF CONTAINS UNDEFINED CHILD"), 1);
    ASSERT_EQ (definition->children.size(), 1u);
    EXPECT_EQ (definition->children[0].first, "kept");
    EXPECT_TRUE (definition->controls.empty());

    // A document meant for another build gives no controller, and callers must expect null for it.
    // The skip is logged once.
    EXPECT_EQ (factory().createFromDefinitionFile ("dtOther.def.xml", *manager, nullptr, {}), nullptr);
    EXPECT_EQ (log.count ("Skipping creation of viewController"), 1);

    // An unregistered root element and a missing document both end in null, so a caller cannot
    // tell them apart by the result.
    EXPECT_EQ (factory().getDefinition ("dtUnknown.def.xml"), nullptr);
    EXPECT_EQ (factory().getDefinition ("dtMissing.def.xml"), nullptr);
    EXPECT_EQ (factory().findDefinition ("dtMissing.def.xml"), nullptr);
}

TEST_F (DefinitionTreeTest, FactoryCachesDocumentsCopiesNamedDefinitionsAndKeepsTheFirstRegistration)
{
    files.add ("dtNamed.def.xml", R"(<genericDialogViewController/>)");

    auto cached = factory().getDefinition ("dtNamed.def.xml");
    ASSERT_NE (cached, nullptr);
    // Both calls return the same object. Whoever changes a definition obtained this way changes it
    // for later callers too.
    EXPECT_EQ (factory().getDefinition ("dtNamed.def.xml"), cached);

    // No name: the identifier is the type. A name: a copy carries it.
    auto plain = factory().createWithDefinition (cached, *manager, nullptr, {});
    ASSERT_NE (plain, nullptr);
    EXPECT_EQ (plain->getIdentifier().toString(), "genericDialogViewController");
    EXPECT_NE (dynamic_cast<velmo::mvc::GenericDialogViewController*> (plain.get()), nullptr);
    // The cached definition is shared, so the new name goes into a copy. The check on the cached
    // one below shows its name is still empty.
    auto named = factory().createWithDefinition (cached, *manager, nullptr, "renamed");
    EXPECT_EQ (named->getIdentifier().toString(), "renamed");
    EXPECT_EQ (named->getDefinition()->name, "renamed");
    EXPECT_TRUE (factory().findDefinition ("dtNamed.def.xml")->name.isEmpty());

    // A second registration of a type changes nothing.
    factory().registerClass ("viewController", &velmo::mvc::ViewControllerCreator<otherName, velmo::mvc::GenericDialogViewController>::create,
                             nullptr, nullptr, nullptr);
    // Had the second registration replaced the first, this would be a GenericDialogViewController.
    auto bare = factory().create (*manager, nullptr, "viewController", {}, {});
    ASSERT_NE (bare, nullptr);
    EXPECT_EQ (bare->getIdentifier().toString(), "viewController");
    EXPECT_EQ (dynamic_cast<velmo::mvc::GenericDialogViewController*> (bare.get()), nullptr);
    EXPECT_EQ (factory().create (*manager, nullptr, "notRegistered", {}, {}), nullptr);

    // The multiplexer's creator given a plain definition applies nothing.
    auto plainDefinition = std::make_shared<velmo::mvc::ViewControllerDefinition>();
    plainDefinition->type = "multiplexerViewController";
    // Serves as the marker: the controller would be lazy if anything of the definition had been
    // applied.
    plainDefinition->lazyLoad = true;
    auto multiplexer = factory().createWithDefinition (plainDefinition, *manager, nullptr, {});
    ASSERT_NE (dynamic_cast<velmo::mvc::MultiplexerViewController*> (multiplexer.get()), nullptr);
    EXPECT_FALSE (multiplexer->isLazy());
}

TEST_F (DefinitionTreeTest, RootAttributesInheritExposeAndBindAsWritten)
{
    // Parses a root element without the factory. The default parent is an invalid tree, which
    // stands for a definition that has no parent.
    const auto read = [] (const juce::String& xml, juce::ValueTree parent = {})
    {
        velmo::mvc::ViewControllerDefinition definition;
        definition.parseChildren (juce::ValueTree::fromXml (xml), parent);
        return definition;
    };

    auto onlyLayout = read (R"(<viewController layout="l.xml"/>)");
    EXPECT_EQ (onlyLayout.type.toString(), "viewController");
    EXPECT_TRUE (onlyLayout.visible);
    EXPECT_FALSE (onlyLayout.lazyLoad);
    EXPECT_TRUE (onlyLayout.name.isEmpty());
    // The one exposed attribute is layout, the only one written. With
    // exposeVLangAttributes="false" the same element exposes none.
    EXPECT_EQ (onlyLayout.exposedAttributes.size(), 1);
    EXPECT_TRUE (onlyLayout.dynamicAttributes.empty());

    EXPECT_EQ (read (R"(<viewController layout="l.xml" exposeVLangAttributes="false"/>)").exposedAttributes.size(), 0);

    auto bound = read (R"(<viewController layout="{ ${in:name} + '.xml' }" visible="{ ${in:mode} }"/>)");
    // Values in braces are expressions, so both attributes are kept as bindings. Visible is false
    // for now because its expression has not been evaluated, whereas a plain "false" creates no
    // binding.
    EXPECT_EQ (bound.dynamicAttributes.size(), 2u);
    EXPECT_FALSE (bound.visible);
    EXPECT_EQ (read (R"(<viewController visible="false"/>)").dynamicAttributes.size(), 0u);

    // Names are taken exactly as written: "a, b" looks for "a" and " b".
    juce::ValueTree parent ("viewController");
    parent.setProperty ("a", "fromA", nullptr).setProperty ("b", "fromB", nullptr).setProperty (" b", "fromSpacedB", nullptr);
    auto inherited = read (R"(<viewController inheritedAttributes="a, b" a="own" b="own"/>)", parent);
    EXPECT_EQ (inherited.exposedAttributes["a"].toString(), "fromA");
    // The list holds " b" with its space, so the parent's "b" is never asked for and the element
    // keeps its own value.
    EXPECT_EQ (inherited.exposedAttributes["b"].toString(), "own");
    // Inherited although the element itself has no such attribute.
    EXPECT_EQ (inherited.exposedAttributes[" b"].toString(), "fromSpacedB");
}

TEST_F (DefinitionTreeTest, ControlDefinitionsReadUseTextConversionTrueUnlessTheyDisableIt)
{
    using velmo::mvc::WidgetControlDefinition;
    // A definition built in code starts with false, while parsing an element that leaves the
    // attribute out turns it to true. The two ways of making one therefore differ unless the value
    // is set.
    EXPECT_FALSE (WidgetControlDefinition().useTextConversion);

    struct Case { const char* element; bool expected; };
    for (const auto& c : { Case { "<w/>", true }, Case { "<w useTextConversion=\"false\"/>", false }, Case { "<w useTextConversion=\"true\"/>", true } })
    {
        // A new definition for each case, so no value is left over from the one before.
        WidgetControlDefinition definition;
        definition.parseAttributes (juce::ValueTree::fromXml (c.element), {});
        EXPECT_EQ (definition.useTextConversion, c.expected) << c.element;
    }

    auto* controls = velmo::mvc::ControlFactory::getInstance();
    auto parsed = controls->parseDefinition (juce::ValueTree::fromXml ("<control/>"), {});
    ASSERT_NE (parsed, nullptr);
    EXPECT_EQ (parsed->typeName, "control");
    // An unknown element gives null and not a default control, so the result has to be checked
    // before use.
    EXPECT_EQ (controls->parseDefinition (juce::ValueTree::fromXml ("<noSuchControl/>"), {}), nullptr);
    EXPECT_NE (controls->createDefinition ("control", parsed), nullptr);
}
} // namespace
} // namespace malvor::test
