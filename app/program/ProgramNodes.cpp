/*
 * Gives the nodes of a program tree their behaviour on top of the generic model nodes: values sit
 * in named properties, children in named lists or fixed-size arrays, and new nodes come from the
 * model factory by document name. The repository pointer is handed down from the program to its
 * chains and from there to their models. A model uses it to turn an id into a repository model,
 * builds one parameter per item of that model, and each parameter binds its values to the
 * repository parameter behind it. The repository must therefore be set before a model is given an
 * id. Getters answer a missing child with null, and a count for a missing list is zero, so callers
 * check pointers rather than catch errors.
 */
#include "app/program/ProgramNodes.h"

#include "app/core/constants/PropertyNames.h"
#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <algorithm>
#include <array>

namespace velmo::malvor::program
{
namespace
{
    // A string value packs two texts by position: the first 64 characters are the key and whatever
    // follows is the name.
    constexpr int stringKeyLength = 64;
    // Counted from 0, so this is the sixth entry of a model's parameter list.
    constexpr int captureParameterIndex = 5;

    // Ids the add methods below assign to the models they create. Each has to be found in the
    // repository, because assignModel otherwise logs an error and leaves the model reset and
    // unbound.
    constexpr int splitterId = 10004;
    constexpr int mixerId = 11000;
    constexpr int inputControlId = 28000;
    constexpr int outputControlId = 23000;
    constexpr int tempoProgramId = 25000;

    int readInt (const mvc::ModelNode& node, const juce::String& name) { return node.get<int> (name); }
    bool readBool (const mvc::ModelNode& node, const juce::String& name) { return node.get<bool> (name); }

    // Null when the node has no list of that name, which is why each helper and method using it
    // checks the result first.
    std::shared_ptr<mvc::ListModelNode> list (const mvc::ModelNode& node, const char* name)
    {
        return node.getSubModel<mvc::ListModelNode> (name);
    }

    int countOf (const mvc::ModelNode& node, const char* listName)
    {
        auto items = list (node, listName);
        return items != nullptr ? items->getNumItems() : 0;
    }

    // The index goes to the list unchecked here, unlike in elementOf, which tests and logs it. An
    // item of another class than Item comes back as null through the cast.
    template <typename Item>
    std::shared_ptr<Item> itemOf (const mvc::ModelNode& node, const char* listName, int index)
    {
        auto items = list (node, listName);
        return items != nullptr ? std::dynamic_pointer_cast<Item> (items->getListItem (index)) : nullptr;
    }

    // Null when there is no factory, or when the node built from the document is not an Item. The
    // add methods pass that null on instead of storing an empty entry.
    template <typename Item>
    std::shared_ptr<Item> createItem (const char* documentName)
    {
        auto* factory = mvc::ModelFactory::getInstance();
        return factory != nullptr ? std::dynamic_pointer_cast<Item> (factory->createModel (documentName)) : nullptr;
    }

    /** Appends the prepared item to the named list at once; empty when either is missing. */
    template <typename Item>
    std::shared_ptr<Item> append (mvc::ModelNode& node, const char* listName, std::shared_ptr<Item> item)
    {
        auto items = list (node, listName);
        if (items == nullptr || item == nullptr)
            return {};
        items->addListItem (item, nullptr);
        return item;
    }

    // A failed creation needs no check here: append refuses a null item and leaves the list as it
    // was.
    template <typename Item>
    std::shared_ptr<Item> appendNew (mvc::ModelNode& node, const char* listName, const char* documentName)
    {
        return append (node, listName, createItem<Item> (documentName));
    }

    /** Element i of a fixed-size array node; an index outside the array is logged. */
    template <typename Element>
    std::shared_ptr<Element> elementOf (const mvc::ArrayModelNode& array, int index, const char* what)
    {
        // The bounds test must come first, as getItemUnchecked does none. With 8 items, 0 to 7
        // pass, while -1 and 8 are logged and give null.
        if (! juce::isPositiveAndBelow (index, array.getNumItems()))
        {
            VELMO_LOG_ERROR ("INVALID PROGRAM " << what << " INDEX " << index);
            return {};
        }
        return std::dynamic_pointer_cast<Element> (array.getItemUnchecked (index));
    }

    // Separates a property that is absent from one that holds a value: the caller decides through
    // whenMissing what absence means, so no comparison rests on the result of reading a missing
    // property.
    bool equalsWhenPresent (const mvc::ModelNode& node, const juce::String& name, int expected, bool whenMissing)
    {
        return node.hasProperty (name) ? readInt (node, name) == expected : whenMissing;
    }
} // namespace

//==============================================================================
Program::Program (std::shared_ptr<const mvc::ModelDefinition> definition) : mvc::ModelNode (std::move (definition)) {}
Program::~Program() = default;

int Program::getNumChains() const { return countOf (*this, "chains"); }
std::shared_ptr<Chain> Program::getChain (int index) const { return itemOf<Chain> (*this, "chains", index); }

// Returns null, with nothing added, when the chain can't be created or the program has no chain
// list.
std::shared_ptr<Chain> Program::addChain()
{
    auto chain = createItem<Chain> ("programChain.xml");
    if (chain == nullptr)
        return {};
    // Done before the chain joins the list, so that whoever finds it there can add models that
    // already know their repository.
    chain->setRepository (repository);
    // The count is read before the append, so it equals the position the chain is about to take:
    // with two chains present, the new one gets index 2. Reading it afterwards would give 3. The
    // parity tests in Chain depend on this number.
    chain->set (properties::program::index, getNumChains());
    return append (*this, "chains", chain);
}

int Program::getNumBypasses() const { return countOf (*this, "bypasses"); }
std::shared_ptr<Bypass> Program::getBypass (int index) const { return itemOf<Bypass> (*this, "bypasses", index); }
std::shared_ptr<Bypass> Program::addBypass() { return appendNew<Bypass> (*this, "bypasses", "programBypass.xml"); }

std::shared_ptr<Model> Program::getTempoProgram (int index) const { return itemOf<Model> (*this, "tempoPrograms", index); }

// The model is fully prepared before it is appended. A failed id lookup doesn't stop the append;
// the entry then stays in its reset state.
std::shared_ptr<Model> Program::addTempoProgram()
{
    auto model = Model::create();
    if (model == nullptr)
        return {};
    // Has to precede assignModel, which looks the id up in this repository and can't bind the
    // model without it.
    model->setRepository (repository);
    // Assigning rebuilds the parameters, so it is skipped when the fresh model already carries the
    // id.
    if (model->getId() != tempoProgramId)
        model->assignModel (tempoProgramId);
    return append (*this, "tempoPrograms", model);
}

int Program::getNumMidiMessages() const { return countOf (*this, "midiMessages"); }
std::shared_ptr<MidiMessage> Program::getMidiMessage (int index) const { return itemOf<MidiMessage> (*this, "midiMessages", index); }
std::shared_ptr<MidiMessage> Program::addMidiMessage() { return appendNew<MidiMessage> (*this, "midiMessages", "programMidiMessage.xml"); }

void Program::clearMidiMessages()
{
    if (auto items = list (*this, "midiMessages"))
        items->clearListItems (nullptr, {});
}

int Program::getNumSceneLabels() const { return countOf (*this, "sceneLabels"); }
std::shared_ptr<SceneLabel> Program::getSceneLabel (int index) const { return itemOf<SceneLabel> (*this, "sceneLabels", index); }
std::shared_ptr<SceneLabel> Program::addSceneLabel() { return appendNew<SceneLabel> (*this, "sceneLabels", "programSceneLabel.xml"); }

int Program::getNumSceneColours() const { return countOf (*this, "sceneColours"); }
std::shared_ptr<SceneColour> Program::getSceneColour (int index) const { return itemOf<SceneColour> (*this, "sceneColours", index); }
std::shared_ptr<SceneColour> Program::addSceneColour() { return appendNew<SceneColour> (*this, "sceneColours", "programSceneColour.xml"); }

// Searches by the index property each label carries, not by list position, so labels may be stored
// in any order and with gaps. If two share an index, the earlier one in the list wins; without a
// match the result is null.
std::shared_ptr<StompLabel> Program::getStompLabelForIndex (juce::int64 stompIndex) const
{
    auto items = list (*this, "stompLabels");
    if (items == nullptr)
        return {};
    // The stored int is widened to 64 bits for the comparison. Narrowing the argument instead
    // could make a very large index match an unrelated label.
    for (const auto& item : items->getItems())
        if (auto label = std::dynamic_pointer_cast<StompLabel> (item))
            if ((juce::int64) readInt (*label, properties::program::index) == stompIndex)
                return label;
    return {};
}

std::shared_ptr<StompLabel> Program::addStompLabel() { return appendNew<StompLabel> (*this, "stompLabels", "programStompLabel.xml"); }

int Program::getNumStompModes() const { return countOf (*this, "stompModes"); }
std::shared_ptr<StompMode> Program::getStompMode (int index) const { return itemOf<StompMode> (*this, "stompModes", index); }
std::shared_ptr<StompMode> Program::addStompMode() { return appendNew<StompMode> (*this, "stompModes", "programStompMode.xml"); }

// False when the list is missing, when a null pointer is passed, or when the list itself reports
// that nothing was removed.
bool Program::removeStompMode (const std::shared_ptr<StompMode>& stompMode)
{
    auto items = list (*this, "stompModes");
    return items != nullptr && stompMode != nullptr && items->removeListItem (std::shared_ptr<mvc::ModelNode> (stompMode), nullptr);
}

// These entries live in a fixed-size array, not a list, so there is no matching add method and an
// index outside the array is logged.
std::shared_ptr<StompMomentaryEntry> Program::getStompMomentaryEntry (int index) const
{
    auto entries = getSubModel<mvc::ArrayModelNode> ("stompMomentaryEntries");
    if (entries == nullptr)
        return {};
    return elementOf<StompMomentaryEntry> (*entries, index, "STOMP MOMENTARY ENTRY");
}

std::shared_ptr<Tag> Program::getTag (int index) const { return itemOf<Tag> (*this, "tags", index); }
std::shared_ptr<Tag> Program::addTag() { return appendNew<Tag> (*this, "tags", "programTag.xml"); }

std::shared_ptr<LayoutCode> Program::getLayoutCode1 (int index) const { return itemOf<LayoutCode> (*this, "layoutCodes1", index); }
std::shared_ptr<LayoutCode> Program::getLayoutCode2 (int index) const { return itemOf<LayoutCode> (*this, "layoutCodes2", index); }

// Type 0 marks a code of the first list and type 1, set in addLayoutCode2, one of the second. The
// type is written before the append, so the code never appears in its list without it.
std::shared_ptr<LayoutCode> Program::addLayoutCode1()
{
    auto code = LayoutCode::create();
    if (code != nullptr)
        code->set (properties::program::type, 0);
    return append (*this, "layoutCodes1", code);
}

std::shared_ptr<LayoutCode> Program::addLayoutCode2()
{
    auto code = LayoutCode::create();
    if (code != nullptr)
        code->set (properties::program::type, 1);
    return append (*this, "layoutCodes2", code);
}

int Program::getRecompileCode1() const { return readInt (*this, "recompileCode1"); }
int Program::getRecompileCode2() const { return readInt (*this, "recompileCode2"); }

//==============================================================================
Chain::Chain (std::shared_ptr<const mvc::ModelDefinition> definition) : mvc::ModelNode (std::move (definition)) {}
Chain::~Chain() = default;

int Chain::getNumModels() const { return countOf (*this, "models"); }
std::shared_ptr<Model> Chain::getModel (int index) const { return itemOf<Model> (*this, "models", index); }

// Adds a slot without choosing a model for it. The repository is handed over all the same, so that
// a later setId can find its model.
std::shared_ptr<Model> Chain::addModel()
{
    auto model = Model::create();
    if (model != nullptr)
        model->setRepository (repository);
    return append (*this, "models", model);
}

// Shared by the splitter, mixer, input and output control methods, which differ just in list name
// and id. As in addTempoProgram, the repository comes first, then the id, then the append, so the
// list receives a model whose parameters are already built.
std::shared_ptr<Model> Chain::addModelOfKind (const char* listName, int modelId)
{
    auto model = Model::create();
    if (model == nullptr)
        return {};
    model->setRepository (repository);
    if (model->getId() != modelId)
        model->assignModel (modelId);
    return append (*this, listName, model);
}

int Chain::getNumSplitControlPoints() const { return countOf (*this, "splitControlPoints"); }
std::shared_ptr<SplitControlPoint> Chain::getSplitControlPoint (int index) const { return itemOf<SplitControlPoint> (*this, "splitControlPoints", index); }
std::shared_ptr<SplitControlPoint> Chain::addSplitControlPoint() { return appendNew<SplitControlPoint> (*this, "splitControlPoints", "programSplitControlPoint.xml"); }

int Chain::getNumSplitters() const { return countOf (*this, "splitters"); }
std::shared_ptr<Model> Chain::getSplitter (int index) const { return itemOf<Model> (*this, "splitters", index); }
std::shared_ptr<Model> Chain::addSplitter() { return addModelOfKind ("splitters", splitterId); }
int Chain::getNumMixers() const { return countOf (*this, "mixers"); }
std::shared_ptr<Model> Chain::getMixer (int index) const { return itemOf<Model> (*this, "mixers", index); }
std::shared_ptr<Model> Chain::addMixer() { return addModelOfKind ("mixers", mixerId); }
int Chain::getNumInputControls() const { return countOf (*this, "inputControls"); }
std::shared_ptr<Model> Chain::getInputControl (int index) const { return itemOf<Model> (*this, "inputControls", index); }
std::shared_ptr<Model> Chain::addInputControl() { return addModelOfKind ("inputControls", inputControlId); }
int Chain::getNumOutputControls() const { return countOf (*this, "outputControls"); }
std::shared_ptr<Model> Chain::getOutputControl (int index) const { return itemOf<Model> (*this, "outputControls", index); }
std::shared_ptr<Model> Chain::addOutputControl() { return addModelOfKind ("outputControls", outputControlId); }

std::shared_ptr<SceneBypass> Chain::getSplitBypass (int index) const { return itemOf<SceneBypass> (*this, "splitBypasses", index); }
std::shared_ptr<SceneBypass> Chain::addSplitBypass() { return append (*this, "splitBypasses", SceneBypass::create()); }
std::shared_ptr<SceneBypass> Chain::getMixBypass (int index) const { return itemOf<SceneBypass> (*this, "mixBypasses", index); }
std::shared_ptr<SceneBypass> Chain::addMixBypass() { return append (*this, "mixBypasses", SceneBypass::create()); }

// A chain without an index counts as even, and isOddIndex agrees by requiring the property, so
// exactly one of the two holds for any chain.
bool Chain::isEvenIndex() const { return ! hasProperty (properties::program::index) || readInt (*this, properties::program::index) % 2 == 0; }
// Compared with != 0 rather than == 1 because the remainder of a negative odd number is -1 in C++.
bool Chain::isOddIndex() const { return hasProperty (properties::program::index) && readInt (*this, properties::program::index) % 2 != 0; }

// Pairs are an even index and the odd one right after it. For chain 0 and other 1 this is true;
// for chain 1 and other 2 it is false, although they are neighbours, because 2 is even. An other
// chain without an index is never a partner here.
bool Chain::isPairedWithNext (const Chain& other) const
{
    if (! other.hasProperty (properties::program::index))
        return false;
    const int otherIndex = readInt (other, properties::program::index);
    return otherIndex % 2 != 0 && otherIndex == readInt (*this, properties::program::index) + 1;
}

// The mirror of isPairedWithNext, asked from the odd chain: chain 3 and other 2 pair up, while
// chain 2 and other 1 don't, as an odd other is turned away first.
bool Chain::isPairedWithPrevious (const Chain& other) const
{
    if (other.hasProperty (properties::program::index) && readInt (other, properties::program::index) % 2 != 0)
        return false;
    return readInt (*this, properties::program::index) == readInt (other, properties::program::index) + 1;
}

int Chain::getInput() const { return readInt (*this, "input"); }
// A missing property reads as port 0, so hasInput (0) is true for a chain that has no input
// property and hasInput (1) is false. hasOutput follows the same rule.
bool Chain::hasInput (int port) const { return equalsWhenPresent (*this, "input", port, port == 0); }
bool Chain::hasOutput (int port) const { return equalsWhenPresent (*this, "output", port, port == 0); }
bool Chain::hasNoInput() const { return equalsWhenPresent (*this, "input", 0, true); }
bool Chain::hasNoOutput() const { return equalsWhenPresent (*this, "output", 0, true); }
// Stricter than hasOutput: a missing output matches no port at all, not even 0. The isOutput
// methods below all rest on it.
bool Chain::outputIs (int port) const { return equalsWhenPresent (*this, "output", port, false); }
bool Chain::isOutput4() const { return outputIs (4); }
bool Chain::isOutput5() const { return outputIs (5); }
bool Chain::isOutput6() const { return outputIs (6); }
bool Chain::isOutput7() const { return outputIs (7); }
bool Chain::isOutput8() const { return outputIs (8); }
bool Chain::isOutput9() const { return outputIs (9); }
bool Chain::isOutput10() const { return outputIs (10); }
bool Chain::isOutput11() const { return outputIs (11); }
bool Chain::isOutput12() const { return outputIs (12); }
bool Chain::isOutput13() const { return outputIs (13); }
bool Chain::isOutput16() const { return outputIs (16); }
bool Chain::isOutput17() const { return outputIs (17); }
bool Chain::isOutput18() const { return outputIs (18); }
bool Chain::isOutput20() const { return outputIs (20); }
bool Chain::isOutput21() const { return outputIs (21); }

// A single model with an id above 0 is enough. Slots that exist but have no model assigned don't
// count, so a chain full of empty slots gives false.
bool Chain::hasAnyModel() const
{
    auto models = list (*this, "models");
    if (models == nullptr)
        return false;
    return std::any_of (models->getItems().begin(), models->getItems().end(), [] (const auto& item)
                        { return dynamic_cast<const Model*> (item.get()) != nullptr && readInt (*item, properties::program::id) > 0; });
}

// Not the opposite of hasAnyModel: a chain with no slots, or no list, has nothing unfilled and
// gives true here and false there. With ids 12 and 0 the roles swap, as one slot is taken and one
// is free.
bool Chain::areAllSlotsFilled() const
{
    auto models = list (*this, "models");
    if (models == nullptr)
        return true;
    // Entries that are not program models are passed over. The property test comes before the
    // read, so a slot without an id counts as unfilled.
    for (const auto& item : models->getItems())
        if (dynamic_cast<const Model*> (item.get()) != nullptr)
            if (! item->hasProperty (properties::program::id) || readInt (*item, properties::program::id) < 1)
                return false;
    return true;
}

//==============================================================================
Model::Model (std::shared_ptr<const mvc::ModelDefinition> definition) : mvc::ModelNode (std::move (definition)) {}
Model::~Model() = default;

std::shared_ptr<Model> Model::create() { return createItem<Model> ("programModel.xml"); }

int Model::getId() const { return readInt (*this, properties::program::id); }
bool Model::hasValidId() const { return hasProperty (properties::program::id) && getId() > 0; }
// Not the exact reverse of hasValidId: a negative id is neither valid nor empty. Test hasValidId
// before relying on a model being there.
bool Model::isEmpty() const { return ! hasProperty (properties::program::id) || getId() == 0; }

// Setting the id a model already has does nothing, which keeps its parameter values. With force
// the model is assigned anew, so its parameters are rebuilt with the repository defaults.
void Model::setId (int id, bool force)
{
    if (getId() != id || force)
        assignModel (id);
}

// Switches the node to another repository model and rebuilds its parameters. An id below 1 empties
// the node. If the id can't be found, the old contents are gone as well, because the reset comes
// before the lookup, and the id is not written.
void Model::assignModel (int id)
{
    if (id < 1)
    {
        resetToDefault (true, nullptr);
        repositoryModel = nullptr;
        return;
    }

    // The earlier state is kept and put back instead of writing false, so a call made while a
    // change is already under way doesn't end that outer change.
    const bool wasChanging = changingModel;
    changingModel = true;

    // Carries the bypass parameter's scene mode across the switch. It must be read now: binding
    // resets the node and changes which parameter counts as the bypass.
    bool sceneMode = false;
    if (auto bypass = getBypassParameter())
        sceneMode = readBool (*bypass, properties::program::sceneMode);

    bindRepositoryModel (id);

    if (repositoryModel != nullptr)
    {
        // Looked up afresh, since the bypass is the last parameter of the new model and may sit at
        // another position than before.
        if (auto bypass = getBypassParameter())
            bypass->setSceneMode (sceneMode);
        changingModel = wasChanging;
        // Written last, after the parameters exist and the changing flag is back, so that anyone
        // reacting to the new id finds the model complete.
        set (properties::program::id, id);
        return;
    }
    changingModel = wasChanging;
}

// Clears the node and the old binding first, then looks for the new one. With no repository, or an
// id it doesn't know, the node stays cleared, repositoryModel stays null and the error is logged;
// assignModel reads that null as failure.
void Model::bindRepositoryModel (int id)
{
    resetToDefault (true, nullptr);
    repositoryModel = nullptr;

    if (repository != nullptr)
    {
        if (auto found = repository->getModel (id))
        {
            // A plain pointer that shares no ownership: the repository must keep the model alive
            // for as long as this node is bound to it. It is set before createParameters, which
            // reads the items through it.
            repositoryModel = found.get();
            createParameters();
            return;
        }
    }
    VELMO_LOG_ERROR ("INVALID PROGRAM MODEL REPO MODEL");
}

// Appends one parameter per repository item and removes nothing itself, so the node has to be
// reset beforehand, as bindRepositoryModel does. Called without that, it would add a second set
// behind the first.
void Model::createParameters()
{
    if (repositoryModel == nullptr || repositoryModel->getNumItems() == 0)
        return;

    auto parameters = list (*this, "parameters");
    auto* factory = mvc::ModelFactory::getInstance();
    if (parameters == nullptr || factory == nullptr)
        return;
    // Loaded once ahead of the loop, so every parameter is created from the same definition
    // without asking for the document again.
    const auto definition = factory->loadDefinition ("programParameter.xml", true);

    for (int i = 0; i < repositoryModel->getNumItems(); ++i)
    {
        auto parameter = std::dynamic_pointer_cast<Parameter> (factory->createModel (definition));
        if (parameter == nullptr)
            continue;
        auto item = repositoryModel->getItemUnchecked (i);
        // Binding writes the type and default into each value. An item that isn't a repository
        // parameter becomes null in the cast, which gives the values type -1. The index and
        // binding are set before the parameter enters the list.
        parameter->setRepositoryParameter (dynamic_cast<modelRepo::Parameter*> (item.get()));
        parameter->set (properties::program::index, i);
        parameters->addListItem (parameter, nullptr);
    }
}

// Leaves a node with a missing or zero id untouched, whereas assignModel with an id below 1 resets
// it regardless.
void Model::clear()
{
    if (hasProperty (properties::program::id) && getId() != 0)
    {
        resetToDefault (true, nullptr);
        repositoryModel = nullptr;
    }
}

int Model::getNumParameters() const { return countOf (*this, "parameters"); }
std::shared_ptr<Parameter> Model::getParameter (int index) const { return itemOf<Parameter> (*this, "parameters", index); }

// By convention of the item order, the repository model's last item is the bypass. The count comes
// from the repository model, not from the parameter list: with 8 items this is parameter 7. An
// unbound model has none.
std::shared_ptr<Parameter> Model::getBypassParameter() const
{
    const int n = repositoryModel != nullptr ? repositoryModel->getNumItems() : 0;
    return n > 0 ? getParameter (n - 1) : nullptr;
}

// The item just before the bypass, so 8 items give parameter 6. At least two items are needed,
// since with one the position would be -1.
std::shared_ptr<Parameter> Model::getMuteParameter() const
{
    const int n = repositoryModel != nullptr ? repositoryModel->getNumItems() : 0;
    return n >= 2 ? getParameter (n - 2) : nullptr;
}

std::shared_ptr<ExpressionBypassInfo> Model::getExpressionBypassInfo() const { return getSubModel<ExpressionBypassInfo> ("expressionBypassInfo"); }
std::shared_ptr<ExpressionBypassInfo> Model::getExpressionSwitchMuteInfo() const { return getSubModel<ExpressionBypassInfo> ("expressionSwitchMuteInfo"); }
std::shared_ptr<ExpressionBypassInfo> Model::getExpressionSwitchSoloInfo() const { return getSubModel<ExpressionBypassInfo> ("expressionSwitchSoloInfo"); }

juce::String Model::getCaptureType() const { return get<juce::String> ("captureType"); }
void Model::setCaptureType (const juce::String& type) { set<juce::String> ("captureType", type); }

// Takes the first value of the capture parameter, so the capture is the same whichever scene is in
// use. The count is tested first to keep getValue from logging an index error on an empty
// parameter.
std::shared_ptr<ParameterValue> Model::getCaptureValue() const
{
    auto parameter = getParameter (captureParameterIndex);
    if (parameter == nullptr || parameter->getNumValues() == 0)
        return {};
    return parameter->getValue (0);
}

juce::String Model::getCaptureKey() const
{
    auto value = getCaptureValue();
    return value != nullptr ? value->getStringKey() : juce::String();
}

juce::String Model::getCaptureName() const
{
    auto value = getCaptureValue();
    return value != nullptr ? value->getStringName() : juce::String();
}

void Model::setCaptureKey (const juce::String& key)
{
    if (auto value = getCaptureValue())
        value->setStringKey (key);
}

// A model can stand in for several others, and one of its parameters holds, per scene, the
// position in that id list. With ids 10, 20, 30 and a value of 1.6, the position rounds to 2 and
// the result is 30. Without a switch, or with a position outside the list, the first id is
// returned; 0 means there are no ids or no bound model.
int Model::getReplacedModelIdForScene (int scene) const
{
    if (repositoryModel == nullptr)
        return 0;

    // A negative index means the model has no such switch. The position then stays -1, which leads
    // to the first id below.
    const int switchIndex = repositoryModel->getReplacesSwitch();
    int position = -1;
    if (switchIndex >= 0)
        if (auto parameter = getParameter (switchIndex))
            if (auto value = parameter->getValue (scene))
                position = juce::roundToInt (static_cast<double> (value->get (properties::parameterValue::value)));

    const auto& ids = repositoryModel->getReplacedModels();
    if (ids.empty())
        return 0;
    if (position >= 0 && switchIndex >= 0 && position < (int) ids.size())
        return ids[(size_t) position];
    return ids.front();
}

// The inverse of getReplacedModelIdForScene: it stores the position of the id in the list. For ids
// 10, 20, 30, choosing 20 writes 1. An id outside the list, or a model without a switch, changes
// nothing.
void Model::selectReplacedModel (int id)
{
    if (repositoryModel == nullptr || repositoryModel->getReplacesSwitch() < 0)
        return;
    const auto& ids = repositoryModel->getReplacedModels();
    const auto found = std::find (ids.begin(), ids.end(), id);
    if (found == ids.end())
        return;

    // Written to every scene's value, so the choice doesn't depend on the current scene and each
    // scene reads back the same id.
    if (auto parameter = getParameter (repositoryModel->getReplacesSwitch()))
        for (const auto& item : parameter->getItems())
            if (auto* value = dynamic_cast<ParameterValue*> (item.get()))
                value->set (properties::parameterValue::value, (int) std::distance (ids.begin(), found));
}

//==============================================================================
ParameterValue::ParameterValue (std::shared_ptr<const mvc::ModelDefinition> definition) : mvc::ModelNode (std::move (definition)) {}
ParameterValue::~ParameterValue() = default;

void ParameterValue::setRepositoryParameter (modelRepo::Parameter* parameter)
{
    bind (parameter, valueTypeOf (parameter), parameter != nullptr ? parameter->get (properties::parameterValue::defaultValue) : juce::var());
}

// -1 stands for no parameter, 2 for a string, 1 for an integer and 0 for anything else. The string
// test goes first, so it decides should a parameter answer yes to both.
int ParameterValue::valueTypeOf (const modelRepo::Parameter* parameter)
{
    return parameter == nullptr ? -1 : parameter->isString() ? 2 : parameter->isInt() ? 1 : 0;
}

// Takes the type and default from the caller, which lets Parameter work them out once for all its
// scenes. The pointer is not owned and must stay valid while normalised values are read or written
// through it.
void ParameterValue::bind (modelRepo::Parameter* parameter, int type, const juce::var& defaultValue)
{
    repositoryParameter = parameter;
    // A value bound while nobody hears it (one of a repository being built) is written
    // without asking for each write whom it tells.
    const bool quietly = writesAllQuietly();
    // The quiet path needs a slot for the name; a property without one falls back to the ordinary
    // set, so the value is stored either way.
    const auto write = [this, quietly] (const juce::Identifier& name, juce::var value)
    {
        const auto slot = getPropertySlot (name);
        if (quietly && slot != mvc::PropertySlots::notFound)
            setQuietlyAtSlot (slot, value);
        else
            set (name.toString(), value);
    };
    // Found by their pooled text, without reading it.
    static const juce::Identifier typeName (properties::program::type), valueName (properties::parameterValue::value);
    // For type -1 just the type is written: there is no default to apply, so the value already
    // held stays.
    write (typeName, type);
    if (type != -1)
        write (valueName, defaultValue);
}

juce::var ParameterValue::getValue() const
{
    return get (properties::parameterValue::value);
}

// The conversion to the 0 to 1 range belongs to the repository parameter, so an unbound value
// can't be normalised: the error is logged and an empty var returned.
juce::var ParameterValue::getNormalisedValue() const
{
    if (repositoryParameter == nullptr)
    {
        VELMO_LOG_ERROR ("INVALID MODEL REPO PARAMETER");
        return {};
    }
    return repositoryParameter->convertTo0to1 (getValue());
}

// Stores the converted plain value, not the normalised one, so getValue keeps giving the
// parameter's own units. Unbound, it logs and leaves the value alone.
void ParameterValue::setNormalisedValue (const juce::var& normalised)
{
    if (repositoryParameter == nullptr)
    {
        VELMO_LOG_ERROR ("INVALID MODEL REPO PARAMETER");
        return;
    }
    set (properties::parameterValue::value, repositoryParameter->convertFrom0to1 (normalised));
}

juce::String ParameterValue::getStringKey() const
{
    return getValue().toString().substring (0, stringKeyLength);
}

// Empty whenever the stored text has 64 characters or fewer, since the name starts right after
// them.
juce::String ParameterValue::getStringName() const
{
    return getValue().toString().substring (stringKeyLength);
}

// Replaces the entire stored text by at most 64 characters, so the name part goes with the old key
// and getStringName returns empty text afterwards.
void ParameterValue::setStringKey (const juce::String& key)
{
    set (properties::parameterValue::value, key.substring (0, stringKeyLength));
}

//==============================================================================
Parameter::Parameter (std::shared_ptr<const mvc::ArrayModelDefinition> definition) : mvc::ArrayModelNode (std::move (definition)) {}
Parameter::~Parameter() = default;

// Rebinds each scene's value and overwrites it with the default, so values to be kept must be
// applied after this call. A null parameter gives the values type -1 and leaves their contents in
// place.
void Parameter::setRepositoryParameter (modelRepo::Parameter* parameter)
{
    repositoryParameter = parameter;
    // The kind and the default are the same for every scene: read once.
    const int type = ParameterValue::valueTypeOf (parameter);
    const auto defaultValue = parameter != nullptr ? parameter->get (properties::parameterValue::defaultValue) : juce::var();
    for (auto& item : items)
        if (auto* value = dynamic_cast<ParameterValue*> (item.get()))
            value->bind (parameter, type, defaultValue);
}

std::shared_ptr<ParameterValue> Parameter::getValue (int scene) const { return elementOf<ParameterValue> (*this, scene, "PARAMETER VALUE"); }

int Parameter::getExpression() const { return readInt (*this, properties::program::expression); }
// A parameter without the property counts as having no expression, just like one that stores 0,
// while the two tests below need the property to be there.
bool Parameter::hasNoExpression() const { return equalsWhenPresent (*this, properties::program::expression, 0, true); }
bool Parameter::isOnExpression1() const { return equalsWhenPresent (*this, properties::program::expression, 1, false); }
bool Parameter::isOnExpression2() const { return equalsWhenPresent (*this, properties::program::expression, 2, false); }
void Parameter::setSceneMode (bool sceneMode) { set (properties::program::sceneMode, sceneMode); }

//==============================================================================
SceneBypass::SceneBypass (std::shared_ptr<const mvc::ModelDefinition> definition) : mvc::ModelNode (std::move (definition)) {}
SceneBypass::~SceneBypass() = default;
std::shared_ptr<SceneBypass> SceneBypass::create() { return createItem<SceneBypass> ("programSceneBypass.xml"); }

ColBypass::ColBypass (std::shared_ptr<const mvc::ArrayModelDefinition> definition) : mvc::ArrayModelNode (std::move (definition)) {}
ColBypass::~ColBypass() = default;
std::shared_ptr<SceneBypass> ColBypass::getSceneBypass (int scene) const { return elementOf<SceneBypass> (*this, scene, "SCENE BYPASS"); }
void ColBypass::setMute (bool mute) { set ("mute", mute); }
void ColBypass::setSceneMode (bool sceneMode) { set (properties::program::sceneMode, sceneMode); }

Bypass::Bypass (std::shared_ptr<const mvc::ArrayModelDefinition> definition) : mvc::ArrayModelNode (std::move (definition)) {}
Bypass::~Bypass() = default;
// Bypass states nest two deep: this array is indexed by column, and the node it returns is indexed
// by scene through getSceneBypass. A bad index at either level is logged and gives null, so check
// the column before asking it for a scene.
std::shared_ptr<ColBypass> Bypass::getColBypass (int column) const { return elementOf<ColBypass> (*this, column, "COLUMN BYPASS"); }

LayoutCode::LayoutCode (std::shared_ptr<const mvc::ModelDefinition> definition) : mvc::ModelNode (std::move (definition)) {}
LayoutCode::~LayoutCode() = default;
std::shared_ptr<LayoutCode> LayoutCode::create() { return createItem<LayoutCode> ("programLayoutCode.xml"); }
int LayoutCode::getCode() const { return readInt (*this, "code"); }
bool LayoutCode::isDirty() const { return readBool (*this, "dirty"); }

SplitControlPoint::SplitControlPoint (std::shared_ptr<const mvc::ModelDefinition> definition) : mvc::ModelNode (std::move (definition)) {}
SplitControlPoint::~SplitControlPoint() = default;
int SplitControlPoint::getSplit() const { return readInt (*this, "split"); }
int SplitControlPoint::getMix() const { return readInt (*this, "mix"); }

// Gives the split and mix positions, in that order, for a preset type: type 2 gives 0 and 8, type
// 3 gives 3 and 5. An unknown type gives -1 and -1, the same as type 0, so the result alone can't
// tell the two apart.
std::pair<int, int> SplitControlPoint::getQuickSplitMixPoints (int type)
{
    static const std::array<std::pair<int, int>, 5> points { { { -1, -1 }, { 0, -1 }, { 0, 8 }, { 3, 5 }, { -1, 8 } } };
    return juce::isPositiveAndBelow (type, (int) points.size()) ? points[(size_t) type] : std::pair<int, int> { -1, -1 };
}

// Checks the range itself because the lookup would answer an unknown type with -1 and -1, and
// writing those would overwrite the current points. The limit 5 has to match the number of entries
// in the table above.
void SplitControlPoint::setQuickSplitMixType (int type)
{
    if (! juce::isPositiveAndBelow (type, 5))
        return;
    const auto [split, mix] = getQuickSplitMixPoints (type);
    // Two separate writes: anything reacting to the split change still sees the previous mix.
    set ("split", split);
    set ("mix", mix);
}

StompMode::StompMode (std::shared_ptr<const mvc::ModelDefinition> definition) : mvc::ModelNode (std::move (definition)) {}
StompMode::~StompMode() = default;

// Returns row, then column. A missing part counts as 0, and any negative one becomes -1, so a
// stored row of -7 reads as -1 and callers need to compare with a single value.
IndexPath StompMode::getPosition() const
{
    auto part = [this] (const juce::String& name) -> juce::int64
    {
        if (! hasProperty (name))
            return 0;
        const int value = readInt (*this, name);
        return value < 0 ? -1 : value;
    };
    return { part ("row"), part (properties::program::column) };
}

// The parts are narrowed to int for storage, so they must fit that range. The row is written
// before the column, which means a reaction to the first write sees the new row with the old
// column.
void StompMode::setPosition (const IndexPath& position)
{
    set ("row", (int) position.first);
    set (properties::program::column, (int) position.second);
}

int StompMode::getStompIndex() const { return readInt (*this, "stompIndex"); }
int StompMode::getStompType() const { return readInt (*this, "stompType"); }
// A mode that has no stompType is primary, the same as one that stores 0.
bool StompMode::isPrimary() const { return equalsWhenPresent (*this, "stompType", 0, true); }

StompMomentaryEntry::StompMomentaryEntry (std::shared_ptr<const mvc::ModelDefinition> definition) : mvc::ModelNode (std::move (definition)) {}
StompMomentaryEntry::~StompMomentaryEntry() = default;
bool StompMomentaryEntry::isMomentary() const { return readBool (*this, "isMomentary"); }
void StompMomentaryEntry::setMomentary (bool momentary) { set ("isMomentary", momentary); }

//==============================================================================
#define MALVOR_PROGRAM_LEAF_NODE_BODY(ClassName, Base, DefinitionType)                              \
    ClassName::ClassName (std::shared_ptr<const DefinitionType> definition) : Base (std::move (definition)) {} \
    ClassName::~ClassName() = default;

// Node classes that need just a constructor passing the definition to the base and a default
// destructor. A class that gains methods of its own can stay here, as the macro defines nothing
// else; its header must declare both members.
MALVOR_PROGRAM_LEAF_NODE_BODY (DynamicStep, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (Tag, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (MidiMessage, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (SceneColour, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (SceneLabel, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (ExpressionBypassInfo, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (StompLabel, mvc::ModelNode, mvc::ModelDefinition)

#undef MALVOR_PROGRAM_LEAF_NODE_BODY
} // namespace velmo::malvor::program
