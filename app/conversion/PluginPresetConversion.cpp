/*
 * Turns a plug-in preset tree into a ConvertedPreset, guided by a mapping document and the model
 * catalogue. convertPluginPreset runs the steps in a fixed order: choose document and layout
 * template, let dynamic modules decide the devices' models, check the outcome against catalogue
 * and grid, build the grid with default values, then write the preset's settings over them. The
 * layout's trees are juce::ValueTree handles onto the mapping document, so a model set by
 * applyDynamicModules is seen by the later steps and stays in the document the caller passed in. A
 * void juce::var stands for a missing setting throughout.
 */
#include "app/conversion/PluginPresetConversion.h"

#include "app/core/constants/ConversionKeys.h"
#include "app/core/constants/NamedNumericLimits.h"
#include "velmo_core/logmessage/Logger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <limits>
#include <map>
#include <vector>

namespace velmo::malvor::common
{
namespace keys = conversionKeys::mapping;
namespace convertedKeys = conversionKeys::convertedPreset;
namespace catalogueKeys = conversionKeys::modelCatalogue;
namespace presetKeys = conversionKeys::pluginPreset;

namespace
{
const juce::String volumeName { "VOLUME" };
const juce::String inputGainName { "INPUT GAIN" };
const juce::String tempoName { "TEMPO" };

/** Defaults named by these constants are already in 0..1, not in the parameter's unit. */
bool isNormalisedDefault (const juce::var& defaultValue)
{
    return defaultValue.isString()
           && (defaultValue.toString() == "INPUT_GAIN_DEFAULT" || defaultValue.toString() == "OUTPUT_GAIN_DEFAULT");
}

juce::String textOf (const juce::ValueTree& tree, const juce::Identifier& property)
{
    return tree.getProperty (property).toString();
}

bool flagOf (const juce::ValueTree& tree, const juce::Identifier& property)
{
    // Attributes are text, so juce::var decides what counts as on: "1", "true" and "yes" do, while
    // "0" and a missing attribute do not.
    return tree.hasProperty (property) && static_cast<bool> (tree.getProperty (property));
}

int intOf (const juce::ValueTree& tree, const juce::Identifier& property)
{
    // A missing attribute reads as 0, so a device without row and col stands at row 0, column 0.
    return static_cast<int> (tree.getProperty (property));
}

/** Comma-separated entries, empty ones kept (empty text gives none). */
juce::StringArray commaEntries (const juce::String& text)
{
    // Entries are not trimmed: "a, b" gives "a" and " b". Keeping the empty ones matters for
    // lookup tables, where an entry is found by its position.
    return juce::StringArray::fromTokens (text, ",", "");
}

/** A double as an int, rounded half away from zero and held in the int range. */
int roundedToInt (double value)
{
    // The cast at the end is undefined for values an int can't hold. Infinities and NaN therefore
    // give 0, and large values are clamped before they are cast. 2.5 gives 3 and -2.5 gives -3.
    if (! std::isfinite (value))
        return 0;
    const auto rounded = std::round (value);
    return static_cast<int> (std::clamp (rounded, (double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max()));
}

/** The layout's device of that id, or an invalid tree. */
juce::ValueTree findLayoutDevice (const ConvertedPreset::Layout& layout, const juce::String& id)
{
    // The first match is returned as a handle that shares its data with the layout, so setting a
    // property on the result changes the layout itself.
    for (const auto& device : layout.devices)
        if (device.hasType (keys::device) && textOf (device, keys::id) == id)
            return device;
    return {};
}

bool liesOnGrid (int row, int column)
{
    return row >= 0 && row < ConvertedPreset::rowCount && column >= 0 && column < ConvertedChain::slotCount;
}

/** The parameter-mapping devices that reach a placed layout device, with that device. */
template <typename Visit>
void forEachMappedDevice (const ConvertedPreset::Layout& layout, const juce::ValueTree& document, Visit&& visit)
{
    // A document without this child gives an invalid tree, over which the loop runs zero times.
    for (const auto& mapped : document.getChildWithName (keys::parameter_mapping))
    {
        if (! mapped.hasType (keys::device))
            continue;
        const auto device = findLayoutDevice (layout, textOf (mapped, keys::id));
        if (! device.isValid())
            continue;
        // An empty model in the mapping fits whichever model the device has. A named one must
        // equal the device's current model, so one device id can have several mappings, of which
        // those for the model chosen by applyDynamicModules apply.
        const auto model = textOf (mapped, keys::model);
        if (model.isNotEmpty() && model != textOf (device, keys::model))
            continue;
        // Options are compared when both sides name one. A mapping for option "A" reaches a device
        // with option "A" or with none, but not one with option "B".
        const auto option = textOf (mapped, keys::option);
        const auto deviceOption = textOf (device, keys::option);
        if (option.isNotEmpty() && deviceOption.isNotEmpty() && option != deviceOption)
            continue;
        visit (mapped, device);
    }
}

/** What the document asks of the catalogue and the grid that they cannot give; empty text when
    nothing. */
juce::String findCatalogueMismatch (const ConvertedPreset::Layout& layout, const juce::ValueTree& document, const ModelParameterMap& index)
{
    for (const auto& device : layout.devices)
    {
        // A device without a model is an empty place, for instance after applyDynamicModules found
        // no fitting option, and asks nothing of the catalogue.
        const auto model = textOf (device, keys::model);
        if (! device.hasType (keys::device) || model.isEmpty())
            continue;
        const auto id = textOf (device, keys::id);
        if (const auto row = intOf (device, keys::row), column = intOf (device, keys::col); ! liesOnGrid (row, column))
            return "Mapping device " + id.quoted() + " lies off the grid: row " + juce::String (row) + ", column " + juce::String (column);
        if (index.findModel (model) == nullptr)
            return "The catalogue has no model " + model.quoted() + " (mapping device " + id.quoted() + ")";
    }

    // These models are filled in by id, whatever the layout says. The second member names the
    // parameter that the gain and tempo steps write to. It is null where the model's presence is
    // enough. Without this check those steps would skip a missing model or parameter silently.
    const std::pair<int, const juce::String*> fixedModels[] = {
        { convertedModelIds::splitter, nullptr },
        { convertedModelIds::mixer, nullptr },
        { convertedModelIds::inputControl, &inputGainName },
        { convertedModelIds::outputControl, &volumeName },
        { convertedModelIds::tempo, &tempoName },
    };
    for (const auto& [id, parameter] : fixedModels)
    {
        const auto* entry = index.findModelById (id);
        if (entry == nullptr)
            return "The catalogue has no model of id " + juce::String (id);
        if (parameter != nullptr && entry->findParameter (*parameter) == nullptr)
            return "The catalogue model of id " + juce::String (id) + " has no parameter " + parameter->quoted();
    }

    juce::String mismatch;
    forEachMappedDevice (layout, document, [&] (const juce::ValueTree& mapped, const juce::ValueTree& device) {
        const auto model = textOf (device, keys::model);
        const auto* entry = index.findModel (model);
        // The walk can't be stopped from inside, so later visits return at once and the first
        // mismatch is the one reported. A null entry here belongs to a device without a model, as
        // unknown models were refused above.
        if (! mismatch.isEmpty() || entry == nullptr)
            return;
        for (const auto& param : mapped)
        {
            const auto dest = textOf (param, keys::dest);
            if (param.hasType (keys::param) && entry->findParameter (dest) == nullptr)
            {
                mismatch = "The catalogue model " + model.quoted() + " has no parameter " + dest.quoted() + " (mapping device "
                           + textOf (mapped, keys::id).quoted() + ")";
                return;
            }
        }
    });
    return mismatch;
}

/** The folder that holds the file: the last component of its parent's path, either separator. */
juce::String folderNameOf (const juce::String& filePath)
{
    // Both separators are searched because the path may come from either kind of system.
    // "/presets/User/Lead.xml" gives "User", and so does "User/Lead.xml", where the second search
    // finds nothing and start becomes 0. A path without a folder gives empty text.
    const auto separator = juce::jmax (filePath.lastIndexOfChar ('/'), filePath.lastIndexOfChar ('\\'));
    if (separator <= 0)
        return {};
    const auto parent = filePath.substring (0, separator);
    const auto start = juce::jmax (parent.lastIndexOfChar ('/'), parent.lastIndexOfChar ('\\')) + 1;
    return parent.substring (start);
}

juce::String convertedNameOf (const juce::ValueTree& preset, const juce::String& prefix)
{
    // Dots are removed last, so those of the prefix and of a file name used as the name go too:
    // prefix "Amp" and name "Clean v1.2" give "Amp Clean v12".
    auto name = presetNameOf (preset);
    if (prefix.isNotEmpty())
        name = prefix + " " + name;
    return name.removeCharacters (".");
}

void fillFixedModel (ConvertedModel& model, const ModelParameterMap& index, int id)
{
    // An id the catalogue lacks leaves the model as it was.
    if (const auto* entry = index.findModelById (id))
        fillModelFromCatalogue (model, *entry);
}

/** Stores the sum of a row's gain setting and its offset into the control model's parameter. */
void setRowGain (const juce::ValueTree& layoutTemplate, const juce::ValueTree& preset, const juce::Identifier& gain,
                 const juce::Identifier& offset, ConvertedModel& control, const juce::String& parameterName)
{
    // A template without this gain attribute, or a preset without the setting, leaves the
    // catalogue's default in place. Otherwise setting and offset are added in the parameter's own
    // unit before normalising: a setting of -3 with an offset of 6 is stored as the normalised
    // form of 3. A missing offset counts as 0.
    const auto setting = readPluginValue (preset, textOf (layoutTemplate, gain));
    if (setting.isVoid())
        return;
    if (auto* parameter = control.findParameter (parameterName))
        setNormalisedValue (*parameter, static_cast<double> (setting) + static_cast<double> (layoutTemplate.getProperty (offset, 0)));
}
} // namespace

juce::String convertPluginPreset (const juce::ValueTree& preset, const juce::ValueTree& mapping, const ModelParameterMap& index,
                                  const juce::String& author, ConvertedPreset& converted, bool authorFromFolder)
{
    juce::ValueTree document;
    if (mapping.hasType (keys::mapping_folder))
    {
        document = findMappingInFolder (preset, mapping);
        if (! document.isValid())
            return "Mapping file not found for preset : " + textOf (preset, presetKeys::fileName) + " plugin id : "
                   + preset.getType().toString() + " version : " + textOf (preset, presetKeys::version);
    }
    else
    {
        // A tree of another type, an invalid one included, is replaced by an empty mapping. The
        // conversion then goes on without devices and fills in the fixed models.
        document = mapping.hasType (keys::mapping) ? mapping : juce::ValueTree (keys::mapping);
    }

    auto authorName = author;
    const auto fileName = textOf (preset, presetKeys::fileName);
    // An author passed in wins. The folder's name is used when the caller asks for it and the path
    // does not contain "Default.xml". If both give nothing, the fixed name near the end is stored,
    // which the line printed below does not show yet.
    if (authorName.isEmpty() && authorFromFolder && fileName.isNotEmpty() && ! fileName.contains ("Default.xml"))
        authorName = folderNameOf (fileName);

    const auto name = convertedNameOf (preset, textOf (document, keys::prefix));
    std::cout << ("Converting preset : " + name + " By : " + authorName + " @ " + fileName).toStdString() << std::endl;

    const auto layout = selectLayoutTemplate (preset, document);
    applyDynamicModules (layout, preset, document);
    // This must follow applyDynamicModules, which decides the models to check, and precede the
    // build, which leaves out unfitting devices without a word. On a mismatch the returned text is
    // the error and converted is still untouched.
    if (auto mismatch = findCatalogueMismatch (layout, document, index); mismatch.isNotEmpty())
        return mismatch;

    // The grid has to exist first: the mapping writes into slots that hold a model and into
    // parameters that were created from the catalogue.
    buildConvertedGrid (converted, layout, index);
    applyParameterMapping (layout, preset, document, converted);

    converted.root.setProperty (convertedKeys::name, name, nullptr);
    converted.root.setProperty (convertedKeys::author_name, authorName.isNotEmpty() ? authorName : juce::String ("Brantel"), nullptr);
    addConvertedTags (converted, commaEntries (textOf (layout.layoutTemplate, keys::tags)));
    return {};
}

juce::ValueTree findMappingInFolder (const juce::ValueTree& preset, const juce::ValueTree& folder)
{
    const auto plugin = preset.getType().toString();
    const auto version = textOf (preset, presetKeys::version);
    juce::ValueTree kept;
    for (const auto& child : folder)
    {
        if (! child.hasType (keys::mapping) || textOf (child, keys::plugin) != plugin)
            continue;
        const auto childVersion = textOf (child, keys::plugin_version);
        // Versions are ranked as text, character by character. Mappings newer than the preset are
        // passed over and the highest of the rest is kept. For preset "2.0.0" and mappings
        // "1.5.0", "2.0.0" and "2.1.0" that is "2.0.0". Among equal versions the later child wins.
        if (childVersion.compare (version) > 0)
            continue;
        if (! kept.isValid() || childVersion.compare (textOf (kept, keys::plugin_version)) >= 0)
            kept = child;
    }
    return kept;
}

ConvertedPreset::Layout selectLayoutTemplate (const juce::ValueTree& preset, const juce::ValueTree& document)
{
    std::vector<juce::ValueTree> templates;
    for (const auto& child : document.getChildWithName (keys::layout_templates))
        if (child.hasType (keys::template_))
            templates.push_back (child);

    const auto layoutOf = [] (const juce::ValueTree& chosen) {
        return ConvertedPreset::Layout { chosen, chosen.getChildWithName (keys::devices) };
    };
    // A lone template is taken without looking at its selection attributes.
    if (templates.size() == 1)
        return layoutOf (templates.front());
    // The first match wins, so the order in the document matters. A template with neither
    // selection attribute compares empty text with empty text and matches, which makes it a
    // default for the templates before it and hides those after it.
    for (const auto& candidate : templates)
        if (textOf (candidate, keys::select_value) == readPluginValue (preset, textOf (candidate, keys::select_param)).toString())
            return layoutOf (candidate);

    std::cerr << "Failed to find matching layout" << std::endl;
    // With no match the first template serves. With no templates at all the layout holds invalid
    // trees, over which later loops do nothing.
    return layoutOf (templates.empty() ? juce::ValueTree() : templates.front());
}

juce::var readPluginValue (const juce::ValueTree& preset, const juce::String& path)
{
    if (path.isEmpty())
        return {};
    // Presets come in two forms. With this property the settings are a flat list of children, and
    // path is compared whole with their ids. Without it path leads through nested children:
    // "amp/drive/gain" reads property gain of child drive in child amp.
    if (preset.hasProperty (presetKeys::presetVersionProp))
    {
        for (const auto& setting : preset)
            if (setting.getProperty (presetKeys::id).toString() == path)
                return setting.getProperty (presetKeys::value);
        return {};
    }

    auto tree = preset;
    auto rest = path;
    for (auto slash = rest.indexOfChar ('/'); slash > 0; slash = rest.indexOfChar ('/'))
    {
        // Assigning moves the local handle and leaves the preset alone. A missing child gives an
        // invalid tree, from which further children are invalid and properties void, so the walk
        // needs no check of its own.
        tree = tree.getChildWithName (rest.substring (0, slash));
        rest = rest.substring (slash + 1);
    }
    // A path ending in a slash leaves no property name, and a juce::Identifier must not be made
    // from empty text.
    if (rest.isEmpty())
        return {};
    return tree.getProperty (rest);
}

void applyDynamicModules (const ConvertedPreset::Layout& layout, const juce::ValueTree& preset, const juce::ValueTree& document)
{
    for (const auto& module : document.getChildWithName (keys::dynamic_modules))
    {
        if (! module.hasType (keys::device))
            continue;
        auto path = textOf (module, keys::plugin_param);
        const auto first = readPluginValue (preset, path);

        // A forceValue of -1 means none. When the module's own setting equals forceValue, the
        // condition below is skipped and that setting keeps choosing the option. With forceValue 2
        // and setting 2, ifParam is not read.
        const auto forced = module.hasProperty (keys::forceValue) && intOf (module, keys::forceValue) != -1
                            && static_cast<int> (first) == intOf (module, keys::forceValue);
        // When the condition holds, another setting takes over the choice of option. ifInvert
        // turns the condition round, and a missing ifParam setting counts as off before that.
        if (! forced && textOf (module, keys::ifParam).isNotEmpty())
        {
            auto condition = static_cast<bool> (readPluginValue (preset, textOf (module, keys::ifParam)));
            if (flagOf (module, keys::ifInvert))
                condition = ! condition;
            if (condition)
                path = textOf (module, keys::if_plugin_param);
        }

        auto device = findLayoutDevice (layout, textOf (module, keys::id));
        if (! device.isValid())
            continue;

        // Options are tried in order and the first match ends the loop. Each one that fails clears
        // the device's model and option, so a device for which none matches ends up as an empty
        // place. A module without options leaves its device unchanged.
        for (const auto& option : module)
        {
            if (! option.hasType (keys::option))
                continue;
            const auto setting = readPluginValue (preset, path);
            auto matches = option.hasProperty (keys::value) && setting == option.getProperty (keys::value);
            // Tried when the exact value did not match. With threshold 0.5, 0.54 rounds to 0.5 and
            // fails, while 0.56 rounds to 0.6 and passes. The second test stops values that merely
            // round past the threshold: with threshold 0.58, 0.56 gives 0.6 but is itself below
            // it.
            if (! matches && option.hasProperty (keys::value_gt))
            {
                const auto threshold = static_cast<float> (option.getProperty (keys::value_gt));
                const auto value = static_cast<float> (setting);
                // To one decimal, in single precision as the documents' thresholds are meant.
                matches = std::round (value * 10.0f) / 10.0f > threshold && value >= threshold;
            }
            if (matches)
            {
                device.setProperty (keys::model, option.getProperty (keys::model), nullptr);
                if (const auto variant = textOf (option, keys::option); variant.isNotEmpty())
                    device.setProperty (keys::option, variant, nullptr);
                break;
            }
            device.removeProperty (keys::model, nullptr);
            device.removeProperty (keys::option, nullptr);
        }
    }
}

void buildConvertedGrid (ConvertedPreset& converted, const ConvertedPreset::Layout& layout, const ModelParameterMap& index)
{
    converted.layout = layout;
    for (const auto& device : layout.devices)
    {
        const auto model = textOf (device, keys::model);
        const auto row = intOf (device, keys::row);
        const auto column = intOf (device, keys::col);
        const auto* entry = index.findModel (model);
        // After findCatalogueMismatch has passed, what is skipped here are children that are no
        // devices and devices without a model.
        if (! device.hasType (keys::device) || model.isEmpty() || entry == nullptr || ! liesOnGrid (row, column))
            continue;
        auto& slot = converted.getChain (row).getSlot (column);
        slot.tree.setProperty (convertedKeys::name, model, nullptr);
        fillModelFromCatalogue (slot, *entry);
        slot.tree.setProperty (convertedKeys::sidechain_source, flagOf (device, keys::sidechain_source), nullptr);
        slot.tree.setProperty (convertedKeys::sidechain_sink, flagOf (device, keys::sidechain_sink), nullptr);
    }

    // Splitter and mixer are filled in rows 0 and 2, the input and output controls in all rows.
    for (const auto row : { 0, 2 })
    {
        fillFixedModel (converted.getChain (row).splitter, index, convertedModelIds::splitter);
        fillFixedModel (converted.getChain (row).mixer, index, convertedModelIds::mixer);
    }
    for (int row = 0; row < ConvertedPreset::rowCount; ++row)
    {
        fillFixedModel (converted.getChain (row).inputControl, index, convertedModelIds::inputControl);
        fillFixedModel (converted.getChain (row).outputControl, index, convertedModelIds::outputControl);
    }
    // Like the row controls, the tempo model must get its parameters here, as setConvertedTempo
    // writes into an existing parameter and creates none.
    fillFixedModel (converted.tempo, index, convertedModelIds::tempo);

    converted.stompAssignments = buildStompAssignments (layout);
}

int stompIndexOf (const juce::String& letter)
{
    if (letter.isEmpty())
        return -1;
    // The first character decides, in either case: "C" gives 2 and "h" gives 7. A result of -1
    // means no footswitch. Empty text gives it silently, while a letter such as "J", index 9, is
    // logged first.
    const auto index = static_cast<int> (juce::CharacterFunctions::toLowerCase (letter[0])) - 'a';
    if (index >= 0 && index < 8)
        return index;
    VELMO_LOG_WARN ("Plug-in preset conversion: no footswitch " << letter.quoted() << " (A to H)");
    return -1;
}

ConvertedPreset::StompAssignments buildStompAssignments (const ConvertedPreset::Layout& layout)
{
    ConvertedPreset::StompAssignments assignments;
    for (const auto& device : layout.devices)
    {
        const auto stomp = textOf (device, keys::stomp);
        const auto secondary = textOf (device, keys::secondary_stomp);
        if (! device.hasType (keys::device) || (stomp.isEmpty() && secondary.isEmpty()) || textOf (device, keys::model).isEmpty())
            continue;
        // The key is row and column, so of two devices at one place the later one counts. A device
        // with stomp "B" and no secondary one is stored as { 1, -1 }.
        assignments[{ intOf (device, keys::row), intOf (device, keys::col) }] = { stompIndexOf (stomp), stompIndexOf (secondary) };
    }
    return assignments;
}

void fillModelFromCatalogue (ConvertedModel& model, const ModelParameterInfo& entry)
{
    model.tree.setProperty (convertedKeys::hash, intOf (entry.modelTree, catalogueKeys::id), nullptr);

    std::vector<std::pair<juce::String, const ParameterEntry*>> ordered;
    ordered.reserve (entry.parameters.size());
    for (const auto& [name, parameter] : entry.parameters)
        ordered.emplace_back (name, &parameter);
    // The entries are reached by name, so they are sorted to add the parameters in the order of
    // their catalogue index.
    std::sort (ordered.begin(), ordered.end(), [] (const auto& a, const auto& b) { return a.second->index < b.second->index; });

    for (const auto& [name, parameter] : ordered)
    {
        const auto& element = parameter->parameterTree;
        const auto type = textOf (element, catalogueKeys::type);
        juce::ValueTree tree (convertedKeys::param);
        tree.setProperty (convertedKeys::name, name, nullptr);
        tree.setProperty (convertedKeys::index, parameter->index, nullptr);
        // The type becomes a number: 0 for "int", 2 for "string" and 1 for everything else.
        // setNormalisedValue scales type 1 and no other.
        tree.setProperty (convertedKeys::type, type == "int" ? 0 : (type == "string" ? 2 : 1), nullptr);

        // The parameter takes its catalogue element along, because setNormalisedValue reads the
        // limits from there.
        auto& converted = model.addParameter (std::make_unique<ConvertedParameter> (tree, element));
        const auto defaultValue = resolveCatalogueValue (element, catalogueKeys::defaultValue);
        // The raw attribute is tested, since the constant's name is what tells a default already
        // in 0..1. Sending such a default through setNormalisedValue would scale it a second time.
        if (isNormalisedDefault (element.getProperty (catalogueKeys::defaultValue)))
            converted.tree.setProperty (convertedKeys::value, defaultValue, nullptr);
        else
            setNormalisedValue (converted, defaultValue);
    }
}

void setNormalisedValue (ConvertedParameter& parameter, const juce::var& value)
{
    // Other types are stored as they come, without range check or scaling.
    if (static_cast<int> (parameter.tree.getProperty (convertedKeys::type)) != 1)
    {
        parameter.tree.setProperty (convertedKeys::value, value, nullptr);
        return;
    }

    const auto limit = [&] (const juce::Identifier& attribute, double fallback) {
        const auto resolved = resolveCatalogueValue (parameter.catalogueParameter, attribute);
        return resolved.isVoid() ? fallback : static_cast<double> (resolved);
    };
    // Missing limits mean 0 to 1 without skew, which leaves a value in that range unchanged. With
    // min -12, max 12 and value 6 the result is 18 / 24 = 0.75, and a skew of 2 makes it 0.5625.
    const auto min = limit (catalogueKeys::min, 0.0);
    const auto max = limit (catalogueKeys::max, 1.0);
    const auto skew = limit (catalogueKeys::skew, 1.0);

    double normalised = 0.0;
    // Equal limits would divide by zero, so they leave 0. Values outside the range end at its
    // bounds. Clamping comes before the power, because a negative base with a fractional exponent
    // gives no number.
    if (max != min)
        normalised = juce::jmax (0.0, juce::jmin (1.0, (static_cast<double> (value) - min) / (max - min)));
    if (skew != 1.0)
        normalised = static_cast<double> (std::pow (static_cast<float> (normalised), static_cast<float> (skew)));
    // A negative skew turns 0 into infinity, which is stored as 0.
    if (! std::isfinite (normalised))
        normalised = 0.0;
    parameter.tree.setProperty (convertedKeys::value, normalised, nullptr);
}

int outputPortForRow (const juce::ValueTree& layoutTemplate, int row)
{
    static const std::map<juce::String, int> ports {
        { "", 0 }, { "NEXT_ROW_3", 16 }, { "NEXT_ROW_4", 17 }, { "NEXT_ROW_3_4", 18 }, { "MULTIPLE_OUTS", 19 },
    };
    static const juce::Identifier destinations[] = { keys::out1, keys::out2, keys::out3, keys::out4 };
    // Row 0 reads out1 and row 3 reads out4. A row outside the grid gives 0 without a log line, as
    // does an absent attribute, whose empty text is in the table. An unknown text gives 0 too, but
    // is logged.
    if (row < 0 || row >= ConvertedPreset::rowCount)
        return 0;
    const auto text = textOf (layoutTemplate, destinations[row]);
    if (const auto found = ports.find (text); found != ports.end())
        return found->second;
    VELMO_LOG_WARN ("Plug-in preset conversion: unknown output " << text.quoted() << " of row " << row + 1 << ", none used");
    return 0;
}

void applyParameterMapping (const ConvertedPreset::Layout& layout, const juce::ValueTree& preset, const juce::ValueTree& document,
                            ConvertedPreset& converted)
{
    forEachMappedDevice (layout, document, [&] (const juce::ValueTree& mapped, const juce::ValueTree& device) {
        const auto row = intOf (device, keys::row);
        const auto column = intOf (device, keys::col);
        // The row and column are checked before they are used as indices into chains and slots.
        if (! liesOnGrid (row, column))
            return;
        auto& slot = converted.getChain (row).getSlot (column);
        if (! slot.holdsModel())
            return;

        for (const auto& param : mapped)
        {
            if (! param.hasType (keys::param))
                continue;
            // The value attribute is the fallback and the preset's own setting replaces it when
            // found. If both are missing, start stays void and transformParameterValue makes it
            // false.
            juce::var start;
            if (const auto value = textOf (param, keys::value); value.isNotEmpty())
                start = value;
            if (const auto source = textOf (param, keys::source); source.isNotEmpty())
                if (const auto setting = readPluginValue (preset, source); ! setting.isVoid())
                    start = setting;

            const auto [unnormalised, value] = transformParameterValue (start, param, preset);
            auto* parameter = slot.findParameter (textOf (param, keys::dest));
            if (parameter == nullptr)
                continue;
            // The flag tells the unit of the result: when set, the value is in the parameter's
            // unit and must be normalised, otherwise it is stored as it is.
            if (unnormalised)
                setNormalisedValue (*parameter, value);
            else
                parameter->tree.setProperty (convertedKeys::value, value, nullptr);
            if (param.hasProperty (keys::expression) && intOf (param, keys::expression) != 0)
                parameter->tree.setProperty (convertedKeys::expression, intOf (param, keys::expression), nullptr);
        }
    });

    const auto& layoutTemplate = layout.layoutTemplate;
    if (const auto tempo = textOf (layoutTemplate, keys::tempo_param); tempo.isNotEmpty())
    {
        // Text of digits alone is a fixed tempo, such as "120". Anything else is the path of a
        // preset setting, which is rounded to a whole number.
        if (tempo.containsOnly ("0123456789"))
            setConvertedTempo (converted, tempo.getIntValue());
        else if (const auto setting = readPluginValue (preset, tempo); ! setting.isVoid())
            setConvertedTempo (converted, roundedToInt (static_cast<double> (setting)));
    }

    // The order inside a row is output gain, output offset, input gain, input offset, and must
    // agree with the indices used in the loop below.
    static const std::array<std::array<juce::Identifier, 4>, ConvertedPreset::rowCount> gains { {
        { keys::out1_gain, keys::out1_gain_offset, keys::in1_gain, keys::in1_gain_offset },
        { keys::out2_gain, keys::out2_gain_offset, keys::in2_gain, keys::in2_gain_offset },
        { keys::out3_gain, keys::out3_gain_offset, keys::in3_gain, keys::in3_gain_offset },
        { keys::out4_gain, keys::out4_gain_offset, keys::in4_gain, keys::in4_gain_offset },
    } };
    for (int row = 0; row < ConvertedPreset::rowCount; ++row)
    {
        const auto& names = gains[(size_t) row];
        auto& chain = converted.getChain (row);
        setRowGain (layoutTemplate, preset, names[0], names[1], chain.outputControl, volumeName);
        setRowGain (layoutTemplate, preset, names[2], names[3], chain.inputControl, inputGainName);
    }
}

std::pair<bool, juce::var> transformParameterValue (const juce::var& start, const juce::ValueTree& param, const juce::ValueTree& preset)
{
    // The steps below work in sequence, each on the result of the one before, so moving one
    // changes what existing documents produce. Attributes read through this helper hold the path
    // of a preset setting, the others hold a plain number, text or flag.
    const auto setting = [&] (const juce::Identifier& attribute) { return readPluginValue (preset, textOf (param, attribute)); };
    auto unnormalised = flagOf (param, keys::unnormalised);

    juce::var value = start;
    // Text is turned into a real bool here because "true" read as a number would be 0, while the
    // bool counts as 1 in the arithmetic below.
    if (value.isVoid() || (value.isString() && value.toString() == "false"))
        value = false;
    else if (value.isString() && value.toString() == "true")
        value = true;

    // The comparison looks at the source's raw setting and replaces the value altogether. With
    // set_if_le 0.5 a source of 0.3 gives true. A missing source is compared as 0.
    if (param.hasProperty (keys::set_if_le))
        value = static_cast<double> (setting (keys::source)) <= static_cast<double> (param.getProperty (keys::set_if_le));
    // This zero still passes through the steps below: invert makes it true, and a linear offset is
    // added to it.
    if (param.hasProperty (keys::zero_if_source) && static_cast<bool> (setting (keys::zero_if_source)))
        value = 0;
    if (flagOf (param, keys::invert))
        value = ! static_cast<bool> (value);

    if (textOf (param, keys::source2).isNotEmpty())
    {
        if (auto second = setting (keys::source2); ! second.isVoid())
        {
            auto secondOn = static_cast<bool> (second);
            if (flagOf (param, keys::invert2))
                secondOn = ! secondOn;
            // With shift2 the second setting becomes bit 1 beside the first: first alone gives 1,
            // second alone 2, both 3. A lookup table can then pick one of four entries. Without
            // shift2 the two are joined by a logical or.
            if (flagOf (param, keys::shift2))
                value = (secondOn ? 2 : 0) | static_cast<int> (value);
            else
                value = secondOn || static_cast<bool> (value);
        }
    }

    if (const auto selectValue = textOf (param, keys::select_value); textOf (param, keys::select_param).isNotEmpty() && selectValue.isNotEmpty())
        value = static_cast<bool> (value) || setting (keys::select_param).toString() == selectValue;

    if (param.hasProperty (keys::lookup_table))
    {
        const auto entries = commaEntries (textOf (param, keys::lookup_table));
        if (! entries.isEmpty())
        {
            // The value is cut to a whole number and used as a position from 0: 2 in "0,0.25,0.5"
            // gives "0.5", which the steps below can still scale. A position outside the table
            // gives empty text.
            const auto position = static_cast<int> (value);
            value = juce::isPositiveAndBelow (position, entries.size()) ? entries[position] : juce::String();
        }
    }

    const auto offset = static_cast<double> (param.getProperty (keys::lin_offset, 0));
    // Scale comes before offset: 0.5 with scale 24 and offset -12 gives 0. With neither attribute
    // the value keeps its type, so text stays text.
    if (param.hasProperty (keys::lin_scale))
        value = static_cast<double> (value) * static_cast<double> (param.getProperty (keys::lin_scale)) + offset;
    else if (param.hasProperty (keys::lin_offset))
        value = static_cast<double> (value) + offset;

    // Placed after the scaling, so that this zero is not moved by the offset.
    if (param.hasProperty (keys::zero_if_not_source) && ! static_cast<bool> (setting (keys::zero_if_not_source)))
        value = 0;

    // A value at or beyond a threshold becomes an end of the 0..1 range. It is then already
    // normalised, so the flag is cleared to keep the caller from scaling it again. With low_th
    // -60, a value of -70 gives 0.0.
    if (param.hasProperty (keys::low_th) && static_cast<float> (value) <= static_cast<float> (param.getProperty (keys::low_th)))
    {
        value = 0.0;
        unnormalised = false;
    }
    if (param.hasProperty (keys::high_th) && static_cast<float> (value) >= static_cast<float> (param.getProperty (keys::high_th)))
    {
        value = 1.0;
        unnormalised = false;
    }

    // This comes last, so the setting replaces whatever the steps above produced. A missing or
    // empty one leaves their result.
    if (textOf (param, keys::overwrite_source).isNotEmpty())
        if (const auto overwrite = setting (keys::overwrite_source); ! overwrite.isVoid() && overwrite.toString().isNotEmpty())
            value = overwrite;

    return { unnormalised, value };
}

void setConvertedTempo (ConvertedPreset& converted, int tempo)
{
    // The tempo is passed in the parameter's own unit. The catalogue's limits then bring it into
    // range.
    if (auto* parameter = converted.tempo.findParameter (tempoName))
        setNormalisedValue (*parameter, tempo);
}

juce::String presetNameOf (const juce::ValueTree& preset)
{
    // The two preset forms keep their name under different properties. A property that exists but
    // is empty is still taken, so the file name serves when the property is absent.
    const auto& nameProperty = preset.hasProperty (presetKeys::presetVersionProp) ? presetKeys::presetNameProp : presetKeys::name;
    if (preset.hasProperty (nameProperty))
        return textOf (preset, nameProperty);
    if (preset.hasProperty (presetKeys::fileName))
        return textOf (preset, presetKeys::fileName);
    return "Invalid Name";
}

void addConvertedTags (ConvertedPreset& converted, const juce::StringArray& tags)
{
    for (const auto& text : tags)
    {
        // A tag is appended for each text as it stands, behind the tags already present. Repeated
        // and empty entries are kept: "a,,b" from a template gives three tags.
        juce::ValueTree tag (convertedKeys::tag);
        tag.setProperty (convertedKeys::name, text, nullptr);
        converted.tags.appendChild (tag, nullptr);
    }
}
} // namespace velmo::malvor::common
