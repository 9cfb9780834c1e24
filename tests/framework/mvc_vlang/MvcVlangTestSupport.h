#pragma once

#include "framework/mvc_model/ModelTestSupport.h"

#include "velmo_mvc/mvc/vlang/MVCVarASTInterpreter.h"
#include "velmo_mvc/mvc/vlang/ModelVLangBinding.h"
#include "velmo_mvc/mvc/vlang/Parser.h"
#include "velmo_mvc/mvc/vlang/Tokeniser.h"

namespace malvor::test
{
/** Parses MVC VLang statements; fails the test on a syntax error. */
inline std::shared_ptr<velmo::vlang::ASTStatementList> parseMvcCode (const juce::String& code)
{
    velmo::mvc::vlang::Tokeniser tokeniser (code, true);
    auto tokens = tokeniser.tokenise();
    EXPECT_TRUE (tokens.has_value()) << code;
    velmo::mvc::vlang::Parser parser (tokens.value_or (std::vector<velmo::vlang::Token> {}), true);
    auto statements = parser.parse();
    EXPECT_FALSE (parser.hasErrors()) << code;
    return std::shared_ptr<velmo::vlang::ASTStatementList> (std::move (statements));
}

/** A root with two sub-models "in" and "out" of one leaf definition:
    level (double, min -60, max 12), mode (enum 0 "Off" / 1 "On" with a colour), name (string)
    and odd (an enum whose default is not among its entries). Names are unique per prefix,
    since definitions are cached for the whole run. */
inline void addLevelDocuments (ModelDocuments& docs, const juce::String& prefix, const juce::String& behaviours = {})
{
    docs.add (prefix + "Leaf.xml", R"(<modelDefinition class="model"><properties>
                 <doubleProperty id="level" default="0" min="-60" max="12"/>
                 <enumProperty id="mode" type="intProperty" default="0"><enumValues>
                   <enumValue value="0" name="Off" colour="grey"/>
                   <enumValue value="1" name="On" colour="red"/>
                 </enumValues></enumProperty>
                 <enumProperty id="odd" type="intProperty" default="7" min="2"><enumValues>
                   <enumValue value="0" name="Zero"/>
                 </enumValues></enumProperty>
                 <stringProperty id="name" default="amp"/>
               </properties></modelDefinition>)")
        .add (prefix + "Root.xml", "<modelDefinition class=\"model\"><properties><intProperty id=\"count\" default=\"3\"/></properties>"
                                   "<submodels><submodel id=\"in\" definition=\"" + prefix + "Leaf.xml\"/>"
                                   "<submodel id=\"out\" definition=\"" + prefix + "Leaf.xml\"/></submodels>"
                                   "<behaviours>" + behaviours + "</behaviours></modelDefinition>");
}
} // namespace malvor::test
