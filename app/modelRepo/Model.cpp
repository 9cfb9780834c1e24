/*
 * Fills a model node from one catalogue element and answers questions about it afterwards. The
 * build writes the element's own attributes first, then copies parameters from a clone source if
 * one is named, then reads the element's parameters, and last appends the automatic ones. Later
 * steps overwrite or count on earlier ones, so their order matters. Results live as properties on
 * the node, which the getters cast back on reading; only the replaced ids are kept apart, in a
 * vector. The id must be in place before the tests by id are used, and the build itself uses three
 * of them.
 */
#include "app/modelRepo/Model.h"

#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <cstdlib>

namespace velmo::malvor::modelRepo
{
namespace
{
    const juce::Identifier modelElement { "Model" };
    const juce::Identifier parameterElement { "Parameter" };
    // A position in the parameter list counted from 0, so the sixth parameter holds the key.
    constexpr int captureKeyParameter = 5;
    // In characters; reading and writing both cut here, so a key of 70 characters keeps its first
    // 64.
    constexpr int captureKeyLength = 64;

    // An empty std::function throws when called, so it is tested first; a caller that passes none
    // is never stopped.
    bool stopRequested (const std::function<bool()>& shouldStop) { return shouldStop && shouldStop(); }

    /** The "Model" element's attribute names, made once: a name made from text costs a look-up
        in the shared string pool. */
    struct ModelAttributes
    {
        const juce::Identifier id { "id" }, name { "name" }, style { "style" }, hidden { "hidden" }, replaces { "replaces" },
            replacesSwitch { "replaces_switch" }, blob { "blob" }, disabled { "disabled" }, skipSelfTest { "skipSelfTest" },
            pluginId { "plugin_id" }, secondaryStompParameter { "secondary_stomp_parameter" }, sidechain { "sidechain" },
            clones { "clones" };
    };

    const ModelAttributes& modelAttributes()
    {
        // Made at the first call; C++ guarantees a single construction even when several threads
        // arrive together.
        static const ModelAttributes names;
        return names;
    }

    /** The C atoi rule: the leading integer, 0 when there is none. */
    int leadingInteger (const juce::String& text) { return std::atoi (text.toRawUTF8()); }
} // namespace

Model::Model (std::shared_ptr<const mvc::ListModelDefinition> definition) : mvc::ListModelNode (std::move (definition)) {}

Model::~Model() = default;

// Looks the definition up by file name on each call, unlike the private overload the build uses.
// Gives null when there is no factory or when what it makes is not a Parameter; the caller has to
// add the result to the list itself.
std::shared_ptr<Parameter> Model::createParameter (int index)
{
    std::shared_ptr<Parameter> parameter;
    if (auto* factory = mvc::ModelFactory::getInstance())
        parameter = std::dynamic_pointer_cast<Parameter> (factory->createModel (juce::String ("modelRepoParameter.xml")));
    if (parameter == nullptr)
        return {};
    parameter->repositoryModel = this;
    parameter->set ("index", index);
    return parameter;
}

// Null without a factory. The overload below then answers null for each parameter, so a build
// still sets the model's properties but adds no parameters.
std::shared_ptr<const mvc::ModelDefinition> Model::loadParameterDefinition()
{
    if (auto* factory = mvc::ModelFactory::getInstance())
        return factory->loadDefinition ("modelRepoParameter.xml", true);
    return {};
}

std::shared_ptr<Parameter> Model::createParameter (int index, const std::shared_ptr<const mvc::ModelDefinition>& parameterDefinition)
{
    auto* factory = mvc::ModelFactory::getInstance();
    if (factory == nullptr || parameterDefinition == nullptr)
        return {};
    auto parameter = std::dynamic_pointer_cast<Parameter> (factory->createModel (parameterDefinition));
    if (parameter == nullptr)
        return {};
    parameter->repositoryModel = this;
    parameter->set ("index", index);
    return parameter;
}

// Adds a hidden two-step parameter that the catalogue does not spell out. When the parameter
// cannot be made, the list is left as it is, without an error.
void Model::appendAutomaticParameter (const char* name, int index, int displayPosition,
                                      const std::shared_ptr<const mvc::ModelDefinition>& parameterDefinition)
{
    if (auto parameter = createParameter (index, parameterDefinition))
    {
        parameter->set ("name", juce::String (name));
        parameter->set ("hidden", true);
        parameter->set ("max", 1.0);
        parameter->set ("steps", 2);
        parameter->set ("displayPos", displayPosition);
        addListItem (parameter, nullptr);
    }
}

// Expects a fresh model: nothing here empties the parameter list, so a second call would add to
// it. subCategory must already be set if the element clones another model, as the source is
// searched through it. A stop leaves what has been written so far, without the automatic
// parameters or the final renumbering, so the caller must not take a stopped model for a complete
// one.
void Model::buildFromCatalogue (const juce::ValueTree& element, const std::function<bool()>& shouldStop)
{
    if (! element.hasType (modelElement))
    {
        VELMO_LOG_ERROR ("INVALID MODEL REPO MODEL DATA");
        return;
    }

    const auto& a = modelAttributes();
    // The fallback serves only a missing attribute; one that is present but empty is taken as it
    // stands.
    const auto attributeOr = [&element] (const juce::Identifier& name, const juce::var& fallback)
    { return element.hasProperty (name) ? element.getProperty (name) : fallback; };

    // Set ahead of everything else because isLooper, isInputControl and isOutputControl read it
    // back further down.
    set ("id", attributeOr (a.id, 0));
    set ("name", attributeOr (a.name, juce::String()));
    set ("style", attributeOr (a.style, juce::String()));
    set ("hidden", attributeOr (a.hidden, false));

    // Defaults first, so a model whose list turns out missing or blank reads as replacing nothing.
    set ("replaces", juce::String());
    set ("replacesSwitch", -1);
    replacedModels.clear();

    // A missing attribute gives empty text and so no pieces. " 12, ,34" splits into three, is
    // trimmed, loses the blank one and leaves 12 and 34; the property then holds "12,34".
    juce::StringArray pieces;
    pieces.addTokens (element.getProperty (a.replaces).toString(), ",", {});
    pieces.trim();
    pieces.removeEmptyStrings();
    // A piece that does not start with a number counts as id 0.
    for (const auto& piece : pieces)
        replacedModels.push_back (leadingInteger (piece));
    // The switch is read only when at least one id was listed; otherwise it stays -1 even if the
    // element has one.
    if (! replacedModels.empty())
    {
        set ("replaces", pieces.joinIntoString (","));
        if (element.hasProperty (a.replacesSwitch))
            set ("replacesSwitch", element.getProperty (a.replacesSwitch).toString().getIntValue());
    }

    // Remembered for the clone step, which fills in a missing blob. Without a blob the model
    // starts out disabled.
    const bool hasBlob = element.hasProperty (a.blob);
    if (hasBlob)
        set ("blob", element.getProperty (a.blob));
    else
        set ("disabled", true);
    // Comes after the blob rule so that an explicit attribute wins: a model with a blob can be
    // disabled, and one without can be enabled.
    if (element.hasProperty (a.disabled))
        set ("disabled", element.getProperty (a.disabled));
    if (element.hasProperty (a.skipSelfTest))
        set ("skipSelfTest", element.getProperty (a.skipSelfTest));

    // -1 stands for no attribute. Text that is not a number gives 0, which is therefore not the
    // same as absent.
    set ("pluginId", element.hasProperty (a.pluginId) ? element.getProperty (a.pluginId).toString().getIntValue() : -1);
    set ("secondaryStompParameter",
         element.hasProperty (a.secondaryStompParameter) ? element.getProperty (a.secondaryStompParameter).toString().getIntValue() : -1);

    // Mode 0 is none, 1 is follow, 2 names a parameter. "follow" in any case gives 1 and -1, "7"
    // gives 2 and 7; text that is neither keyword nor number still gives mode 2, with parameter 0.
    int sidechainMode = 0, sidechainParameter = -1;
    if (element.hasProperty (a.sidechain))
    {
        const auto text = element.getProperty (a.sidechain).toString();
        const auto upper = text.toUpperCase();
        if (upper == "FOLLOW")
            sidechainMode = 1;
        else if (upper != "NONE")
        {
            sidechainMode = 2;
            sidechainParameter = text.getIntValue();
        }
    }
    set ("sidechainMode", sidechainMode);
    set ("sidechainParameter", sidechainParameter);

    // The parameters' definition, looked up once for the whole model.
    const auto parameterDefinition = loadParameterDefinition();

    // Tells only that the attribute is there. It stays true when the source is not found, so the
    // replacing and renumbering below still run.
    const bool clones = element.hasProperty (a.clones);
    if (clones)
    {
        const auto sourceId = element.getProperty (a.clones).toString().getIntValue();
        std::shared_ptr<Model> source;
        // The whole category is asked when the sub-category has one, otherwise the sub-category
        // alone. A model without a sub-category finds no source.
        if (subCategory != nullptr)
            source = subCategory->getCategory() != nullptr ? subCategory->getCategory()->findModel (sourceId)
                                                           : subCategory->findModel (sourceId);

        // Only models read earlier in the catalogue are in the index; without the source the
        // model keeps what its own element gives.
        if (source == nullptr)
        {
            VELMO_LOG_ERROR ("CANNOT FIND MODEL TO CLONE WITH UUID: " << sourceId);
        }
        else
        {
            // The missing blob had disabled the model above; taking over the source's blob undoes
            // that. A blob of the element's own is kept.
            if (! hasBlob)
            {
                set ("blob", source->get ("blob"));
                set ("disabled", false);
            }
            // The source's style replaces the one read from this element.
            set ("style", source->get ("style"));

            // Leaves off the last two items, where a source with both automatic parameters keeps
            // MUTE and BYPASS, since this build appends its own. A source of 10 items gives
            // positions 0 to 7.
            for (int i = 0; i < source->getNumItems() - 2; ++i)
            {
                if (stopRequested (shouldStop))
                    return;
                auto sourceParameter = source->getParameter (i);
                auto copy = createParameter (i, parameterDefinition);
                if (sourceParameter == nullptr || copy == nullptr)
                    continue;
                sourceParameter->copyTo (*copy);
                addListItem (copy, nullptr);
            }
        }
    }

    // ordinal counts the parameters made from this element, visible only those not hidden. With
    // three children of which the second is hidden, the ordinals are 0, 1, 2 and readFromElement
    // is handed 0, 1, 1.
    const bool isLooperModel = isLooper();
    int ordinal = 0, visible = 0;
    for (const auto& child : element)
    {
        if (stopRequested (shouldStop))
            return;
        if (! child.hasType (parameterElement))
            continue;

        auto parameter = createParameter (ordinal, parameterDefinition);
        if (parameter == nullptr)
            continue;
        parameter->readFromElement (child, visible);

        // Set after readFromElement, so these values override whatever the element gave. The
        // positions are ordinals from 0: the 13th and 23rd parameters made.
        if (isLooperModel && ordinal == 12)
            parameter->set ("toggleOff", juce::String ("19"));
        else if (isLooperModel && ordinal == 22)
        {
            parameter->set ("toggleOff", juce::String ("18"));
            parameter->set ("toggleStep", juce::String ("0"));
        }

        const bool hidden = static_cast<bool> (parameter->get ("hidden"));
        const auto replaces = parameter->get ("replaces").toString();
        // In a clone, a parameter that names a position is copied over the item already there
        // instead of being added: "3" overwrites the fourth item. It still advances the counters
        // below. When nothing is at that position, it is dropped.
        if (clones && replaces.isNotEmpty())
        {
            if (auto target = getParameter (leadingInteger (replaces)))
                parameter->copyTo (*target);
        }
        else
        {
            addListItem (parameter, nullptr);
        }

        ++ordinal;
        if (! hidden)
            ++visible;
    }

    // Follows on from the counters: 8 parameters with 6 visible put MUTE at index 8, display
    // position 6, and BYPASS at 9 and 7. The input and output controls get MUTE alone.
    appendAutomaticParameter ("MUTE", ordinal, visible, parameterDefinition);
    if (! isInputControl() && ! isOutputControl())
        appendAutomaticParameter ("BYPASS", ordinal + 1, visible + 1, parameterDefinition);

    // Copied and own parameters were both numbered from 0, so indexes can repeat. After 8 copies,
    // an own parameter added with index 0 becomes 8, and MUTE and BYPASS become 9 and 10. From
    // here on index and list position agree.
    if (clones)
        for (int i = 0; i < getNumItems(); ++i)
            getItemUnchecked (i)->set ("index", i);
}

//==============================================================================
std::shared_ptr<Parameter> Model::getParameter (int index) const
{
    // The cast turns an item of another type into null, so callers need only the one test.
    return std::dynamic_pointer_cast<Parameter> (getListItem (index));
}

std::shared_ptr<program::ParameterValue> Model::getParameterValue (int index) const
{
    if (auto parameter = getParameter (index))
        return parameter->getParameterValue();
    return {};
}

juce::String Model::getCaptureKey() const
{
    // Nothing here checks isCapture; on another kind of model this would read whatever parameter
    // sits at that position. Empty when there is no such value.
    if (auto value = getParameterValue (captureKeyParameter))
        return value->getValue().toString().substring (0, captureKeyLength);
    return {};
}

void Model::setCaptureKey (const juce::String& key)
{
    // Without a parameter value at that position the key is dropped silently.
    if (auto value = getParameterValue (captureKeyParameter))
        value->set ("value", key.substring (0, captureKeyLength));
}

void Model::setCaptureType (const juce::String& type) { set ("captureType", type); }

// The pointer handed back shares no ownership, so it must not be kept beyond the node's life.
mvc::ListModelNode* Model::getUserPresets() const { return getSubModel<mvc::ListModelNode> ("userPresets").get(); }

bool Model::isHidden() const { return static_cast<bool> (get ("hidden")); }
bool Model::isDisabled() const { return static_cast<bool> (get ("disabled")); }
bool Model::hasPluginId() const { return ! hasProperty ("pluginId") || static_cast<int> (get ("pluginId")) != -1; }
int Model::getPluginId() const { return static_cast<int> (get ("pluginId")); }

bool Model::replacesModel (int id) const
{
    return std::find (replacedModels.begin(), replacedModels.end(), id) != replacedModels.end();
}

int Model::getReplacesSwitch() const { return static_cast<int> (get ("replacesSwitch")); }
// The build does not write this property; isReplaced counts only an id above 0 as a replacement.
int Model::getReplaced() const { return static_cast<int> (get ("replaced")); }
int Model::getSecondaryStompParameter() const { return static_cast<int> (get ("secondaryStompParameter")); }

bool Model::hasSecondaryStompParameter() const
{
    return ! hasProperty ("secondaryStompParameter") || getSecondaryStompParameter() != -1;
}

bool Model::isSecondaryStompParameter (const Parameter& parameter) const
{
    // Compares the index alone, so a parameter of another model with the same index matches too.
    // For clones it depends on the renumbering at the end of the build.
    return static_cast<int> (parameter.get ("index")) == getSecondaryStompParameter();
}

juce::String Model::getSecondaryStompParameterName() const
{
    const auto index = getSecondaryStompParameter();
    // Turns away the -1 that marks a model without such a parameter before it is used as a list
    // position.
    if (index < 0)
        return {};
    if (auto parameter = getParameter (index))
        return parameter->get ("name").toString();
    return {};
}

int Model::getSidechainMode() const { return static_cast<int> (get ("sidechainMode")); }

//==============================================================================
bool Model::idIs (std::initializer_list<int> ids) const
{
    // Read afresh at each call, so the tests below follow the property and cache nothing.
    const auto id = static_cast<int> (get ("id"));
    for (auto candidate : ids)
        if (id == candidate)
            return true;
    return false;
}

bool Model::isLooper() const { return idIs ({ 27000 }); }
bool Model::isInputControl() const { return idIs ({ 28000 }); }
bool Model::isOutputControl() const { return idIs ({ 23000 }); }
bool Model::isParametricEq4000() const { return idIs ({ 4000 }); }
bool Model::isParametricEq4001() const { return idIs ({ 4001 }); }
bool Model::isParametricEq() const { return isParametricEq4000() || isParametricEq4001(); }
bool Model::isGraphicEq4002() const { return idIs ({ 4002 }); }
bool Model::isGraphicEq4007() const { return idIs ({ 4007 }); }
bool Model::isGraphicEq4009() const { return idIs ({ 4009 }); }
// 4005 and 4006 belong to the group without having a test of their own.
bool Model::isGraphicEq() const { return isGraphicEq4002() || isGraphicEq4007() || isGraphicEq4009() || idIs ({ 4005, 4006 }); }
bool Model::isPatternTremolo() const { return idIs ({ 7040 }); }
bool Model::isLegacySplitter10000() const { return idIs ({ 10000 }); }
bool Model::isLegacySplitter10001() const { return idIs ({ 10001 }); }
bool Model::isLegacySplitter10002() const { return idIs ({ 10002 }); }
bool Model::isLegacySplitter() const { return isLegacySplitter10000() || isLegacySplitter10001() || isLegacySplitter10002(); }
// Does not cover the three legacy ids; a caller that means any splitter has to ask
// isLegacySplitter as well.
bool Model::isSplitter() const { return idIs ({ 10004 }); }
bool Model::isMixer() const { return idIs ({ 11000 }); }
bool Model::keepsParameterNameCase() const { return idIs ({ 2014, 2015 }); }
bool Model::isCapture14000() const { return idIs ({ 14000 }); }
bool Model::isCapture14001() const { return idIs ({ 14001 }); }
bool Model::isCapture() const { return isCapture14000() || isCapture14001(); }
bool Model::isMinivoicer() const { return idIs ({ 18007 }); }
bool Model::isMultivoicer() const { return idIs ({ 18012 }); }
bool Model::isTempoProgram() const { return idIs ({ 25000 }); }
bool Model::isFreeze() const { return idIs ({ 26001 }); }
bool Model::isReverb8036() const { return idIs ({ 8036 }); }
bool Model::isReverb8039() const { return idIs ({ 8039 }); }
bool Model::isLaser() const { return idIs ({ 18018 }); }
bool Model::isBitcrusher() const { return idIs ({ 26003, 26004 }); }
bool Model::isSevrin() const { return idIs ({ 3008 }); }
bool Model::isSevrinCab() const { return idIs ({ 21007, 33007 }); }
bool Model::isTolvarCab() const { return idIs ({ 12079, 12080, 12081, 32078, 32079, 32080 }); }
bool Model::isMerrowXCab() const { return idIs ({ 32089, 12078 }); }
bool Model::isMonosynth() const { return idIs ({ 30001 }); }
bool Model::isDrawbarOrgan() const { return idIs ({ 30002 }); }
bool Model::isIrLoader29005() const { return idIs ({ 29005 }); }
bool Model::isIrLoader29006() const { return idIs ({ 29006 }); }
bool Model::isIrLoader29007() const { return idIs ({ 29007 }); }
bool Model::isIrLoader29008() const { return idIs ({ 29008 }); }
// The loaders are sorted along three lines: single or dual, A or B, first or second set. 29007,
// for one, is dual, A and of the second set, so isIrLoaderB is false for it. A new id has to go
// into the narrowest test, from which the wider ones are composed.
bool Model::isSingleIrLoaderA() const { return idIs ({ 29001 }) || isIrLoader29005(); }
bool Model::isSingleIrLoaderB() const { return idIs ({ 29002 }) || isIrLoader29006(); }
bool Model::isDualIrLoaderA() const { return idIs ({ 29003 }) || isIrLoader29007(); }
bool Model::isDualIrLoaderB() const { return idIs ({ 29004 }) || isIrLoader29008(); }
bool Model::isSingleIrLoader() const { return isSingleIrLoaderA() || isSingleIrLoaderB(); }
bool Model::isDualIrLoader() const { return isDualIrLoaderA() || isDualIrLoaderB(); }
bool Model::isIrLoaderB() const { return isSingleIrLoaderB() || isDualIrLoaderB(); }
bool Model::isIrLoaderSecondSet() const { return isIrLoader29005() || isIrLoader29006() || isIrLoader29007() || isIrLoader29008(); }
bool Model::isIrLoader() const { return isSingleIrLoaderA() || isSingleIrLoaderB() || isDualIrLoaderA() || isDualIrLoaderB(); }
bool Model::isFxLoopSend() const { return idIs ({ 13000, 13001, 13006 }); }
bool Model::isFxLoopReturn() const { return idIs ({ 13002, 13003, 13007 }); }
// Covers 13000 to 13008. 13004, 13005 and 13008 are neither send nor return, so a false
// isFxLoopSend does not imply a return.
bool Model::isFxLoop() const { return isFxLoopSend() || isFxLoopReturn() || idIs ({ 13004, 13005, 13008 }); }
bool Model::isDoubler() const { return idIs ({ 16011, 16012 }); }
bool Model::isBlend() const { return idIs ({ 16008, 16013 }); }
bool Model::isOdrinsAmp() const { return idIs ({ 1139, 1140, 1141 }); }
bool Model::isFalkoDelay() const { return idIs ({ 6025 }); }
bool Model::isPitchDelay() const { return idIs ({ 6031 }); }
bool Model::isSymphonicReverb() const { return idIs ({ 8043 }); }
bool Model::isThreeInOneAmp() const { return idIs ({ 1184 }); }
bool Model::isComboAmp() const { return idIs ({ 1200 }); }
// Works by exclusion: the two captures and the input and output controls answer false, any other
// id true, an unknown one included. The ids repeat those in isCapture, isInputControl and
// isOutputControl and must be changed along with them.
bool Model::hasVirtualDevicePresets() const { return ! idIs ({ 14000, 14001, 28000, 23000 }); }
} // namespace velmo::malvor::modelRepo
