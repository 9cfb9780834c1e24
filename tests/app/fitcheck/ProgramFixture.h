/*
 * Turns a small XML catalogue into a real model repository, and builds a program tree whose blocks
 * can be pointed at that repository's models. A test makes both, fills cells with setBlock() and
 * adds split points where it needs them. The program's lists are reached by name through listOf(),
 * so the names used here have to match those in the application's XML documents.
 */
#pragma once
// A small model repository and a program grid built from the application's model documents.

#include "../model_repo/ModelRepoTestSupport.h"

#include "app/modelRepo/ModelRepositoryBuilder.h"
#include "app/program/ProgramNodes.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace malvor::test::fitcheck
{
// Category rows: 1 AMP, 3 CAB, 5 DELAY, 17 LOOPER.
inline const char* const fitCheckCatalogue = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Models version="7">
  <Category id="1" name="Guitar Amplifier">
    <Model id="1001" name="Plexi" blob="a"/>
    <Model id="1002" name="Hidden" blob="a" hidden="true"/>
    <Model id="1003" name="Disabled" blob="a" disabled="true"/>
  </Category>
  <Category id="12" name="Cabsim Guitar (M)">
    <Model id="12001" name="4x12" blob="c"/>
    <Model id="12002" name="2x12" blob="c"/>
    <Model id="12003" name="Plug-in cab" blob="c" plugin_id="5"/>
    <Model id="12000" name="First cab module" blob="c"/>
    <Model id="12014" name="Cab module" blob="c"/>
    <Model id="12100" name="First plug-in cab module" blob="c" plugin_id="5"/>
    <Model id="12114" name="Plug-in cab module" blob="c" plugin_id="5"/>
  </Category>
  <Category id="5" name="Delay">
    <Model id="6001" name="Tape" blob="d"/>
    <Model id="6002" name="Huge" blob="d"/>
    <Model id="6003" name="Digital" blob="d"/>
  </Category>
  <Category id="27" name="Loopers"><Model id="27000" name="Looper" blob="l"/></Category>
</Models>)xml";

inline std::shared_ptr<velmo::malvor::modelRepo::Repository> makeRepository()
{
    // The model kinds are prepared before the builder reads the catalogue, which it takes in
    // gzipped form.
    prepareModelKinds();
    auto built = velmo::malvor::modelRepo::buildModelRepository (gzip (fitCheckCatalogue), {});
    // Just the repository is passed on, so callers test it for null and for isBuilt() before they
    // use it.
    return built.repository;
}

inline std::shared_ptr<velmo::mvc::ListModelNode> listOf (velmo::mvc::ModelNode& node, const char* name)
{
    return node.getSubModel<velmo::mvc::ListModelNode> (name);
}

/** A program with the chains and columns given, one layout-code entry per core set. */
inline std::shared_ptr<velmo::malvor::program::Program> makeProgram (int numChains = 4, int numColumns = 8,
                                                                     bool withLayoutCodes = true)
{
    using namespace velmo::malvor;
    auto program = createNode<program::Program> ("program.xml");
    for (int i = 0; i < numChains; ++i)
    {
        auto chain = createNode<program::Chain> ("programChain.xml");
        // The chain stores its own index, equal to its place in the list, so chains have to be
        // added in this order.
        chain->set ("index", i);
        // Every column gets a block node at once. setBlock() later fills an existing node and
        // never adds one.
        for (int j = 0; j < numColumns; ++j)
            listOf (*chain, "models")->addListItem (createNode<program::Model> ("programModel.xml"), nullptr);
        listOf (*program, "chains")->addListItem (chain, nullptr);
    }
    if (withLayoutCodes)
        for (auto* name : { "layoutCodes1", "layoutCodes2" })
            listOf (*program, name)->addListItem (createNode<program::LayoutCode> ("programLayoutCode.xml"), nullptr);
    return program;
}

inline std::shared_ptr<velmo::mvc::ModelNode> chainOf (velmo::malvor::program::Program& program, int chain)
{
    return listOf (program, "chains")->getListItem (chain);
}

inline void setBlock (velmo::malvor::program::Program& program, int chain, int column, int id,
                      velmo::malvor::modelRepo::Repository* repository)
{
    // The cast gives null when the list item is missing or of another type, and the assertion
    // below catches both.
    auto block = std::dynamic_pointer_cast<velmo::malvor::program::Model> (
        listOf (*chainOf (program, chain), "models")->getListItem (column));
    // A failed assertion leaves this helper but not the calling test, which goes on with the cell
    // unchanged.
    ASSERT_NE (block, nullptr);
    block->set ("id", id);
    // The block stores a raw pointer, so the repository must outlive its use. Passing no
    // repository gives a block that has an id but no model behind it.
    block->repositoryModel = repository != nullptr ? repository->getModel (id).get() : nullptr;
}

inline void setSplitPoint (velmo::malvor::program::Program& program, int chain, int split, int mix)
{
    auto point = createNode<velmo::mvc::ModelNode> ("programSplitControlPoint.xml");
    point->set ("split", split);
    point->set ("mix", mix);
    // The point is appended, so a second call for the same chain adds another one and does not
    // replace the first.
    listOf (*chainOf (program, chain), "splitControlPoints")->addListItem (point, nullptr);
}
} // namespace malvor::test::fitcheck
