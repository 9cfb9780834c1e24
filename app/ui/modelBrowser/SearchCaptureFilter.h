#pragma once

#include "app/ui/modelBrowser/CaptureFilterInfo.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::malvor::common
{
/** The capture filter the model browser applies: a version (0 all, 1, 2), a search text and
    the capture-type and preferred-instrument flags, with the describing lines the filter
    button shows. The time filter is read from the grid's "filterCaptures" model. */
class SearchCaptureFilter
{
public:
    /** Version 0, empty text, every flag cleared. */
    explicit SearchCaptureFilter (mvc::ModelNode* mainModel);

    mvc::ModelNode* model = nullptr;
    int version = 0;
    juce::String text;
    bool amp = false, combo = false, ampCab = false, cab = false, pedal = false, fuzz = false, compressor = false, overdrive = false,
         defaultType = false;
    bool guitar = false, bass = false, synth = false, vocal = false, other = false;

    void appendVersionDescription (juce::String& description) const;
    void appendInstrumentDescription (juce::String& description) const;
    void appendTypeDescription (juce::String& description) const;
    /** "Time added: " and the shown text of the filter model's "timeFilter", with no line
        break (it is the summary's last line); the other lines end with one. */
    static void appendTimeDescription (const mvc::ModelNode* filterModel, juce::String& description);

    /** Kind 0 changes nothing; kinds 1 to 3 drop the version and the text and keep only the
        type flags the folder can hold: "pedal" for kind 1, "fuzz", "compressor" and
        "overdrive" for kind 2; kind 3 clears every type and instrument flag. */
    void applyCategoryKind (int kind);

    bool hasInstrumentFilter() const;
    bool hasTypeFilter() const;
    bool hasVersionFilter() const { return version != 0; }
    /** The grid's "filterCaptures" "timeFilter" is set and not "none". */
    bool hasTimeFilter() const;
    bool isActive() const;

    bool matchesInstrument (const juce::String& instrument) const;
    bool matchesType (const juce::String& type) const;
    bool matchesVersion (int captureVersion) const { return version == 0 || version == captureVersion; }

    /** The capture's "version", "type", "author" and "instrument" (0 and empty texts where
        the node lacks them, or for no node). */
    static CaptureFilterInfo makeCaptureInfo (const mvc::ModelNode* capture);
    /** False when a set version, type, instrument or author (the text) excludes the capture. */
    bool matches (const CaptureFilterInfo& info) const;

    /** The grid's "filterCaptures" model of the main model, or null. */
    mvc::ModelNode* getFilterModel() const;
};
} // namespace velmo::malvor::common
