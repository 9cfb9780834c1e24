// The strategies each section info provider makes.
#include "app/directory/IRsInfoProvider.h"
#include "app/directory/PluginPresetsInfoProvider.h"
#include "app/directory/PresetsInfoProvider.h"
#include "app/directory/VCsInfoProvider.h"

#include "app/directory/IRsItemHandlingStrategy.h"
#include "app/directory/IRsLimitsStrategy.h"
#include "app/directory/IRsModelCreationStrategy.h"
#include "app/directory/IRsModelDeletionStrategy.h"
#include "app/directory/IRsPasteRequestStrategy.h"
#include "app/directory/LibraryBasedModelModificationStrategy.h"
#include "app/directory/PluginPresetsItemHandlingStrategy.h"
#include "app/directory/PluginPresetsLimitsStrategy.h"
#include "app/directory/PluginPresetsModelCreationStrategy.h"
#include "app/directory/PluginPresetsModelDeletionStrategy.h"
#include "app/directory/PluginPresetsPasteRequestStrategy.h"
#include "app/directory/PresetsItemHandlingStrategy.h"
#include "app/directory/PresetsLimitsStrategy.h"
#include "app/directory/PresetsModelCreationStrategy.h"
#include "app/directory/PresetsModelDeletionStrategy.h"
#include "app/directory/PresetsPasteRequestStrategy.h"
#include "app/directory/SetlistBasedModelModificationStrategy.h"
#include "app/directory/VCsItemHandlingStrategy.h"
#include "app/directory/VCsLimitsStrategy.h"
#include "app/directory/VCsModelCreationStrategy.h"
#include "app/directory/VCsModelDeletionStrategy.h"
#include "app/directory/VCsPasteRequestStrategy.h"

namespace velmo::malvor::common
{
// Defines the six factory methods of one info provider. Section is pasted onto fixed endings, so a
// provider and its creation, deletion, item handling, paste and limits classes must share that
// prefix. Modification is named in full because two sections share each of those classes; the
// section id passed to it tells them apart. LimitsArguments is a list in its own parentheses:
// these keep its commas from splitting the macro argument and then serve as the call's
// parentheses. Each line but the last needs its closing backslash, and a line comment inside the
// body would swallow the code joined after it.
#define MALVOR_SECTION_STRATEGIES(Section, Modification, LimitsArguments)                                                                   \
    std::unique_ptr<IDirectorySectionModelCreationStrategy> Section##InfoProvider::createModelCreationStrategy() const                     \
    {                                                                                                                                       \
        return std::make_unique<Section##ModelCreationStrategy>();                                                                          \
    }                                                                                                                                       \
    std::unique_ptr<IDirectorySectionModelModificationStrategy> Section##InfoProvider::createModelModificationStrategy() const             \
    {                                                                                                                                       \
        return std::make_unique<Modification> (getSectionId());                                                                            \
    }                                                                                                                                       \
    std::unique_ptr<IDirectorySectionModelDeletionStrategy> Section##InfoProvider::createModelDeletionStrategy() const                     \
    {                                                                                                                                       \
        return std::make_unique<Section##ModelDeletionStrategy>();                                                                          \
    }                                                                                                                                       \
    std::unique_ptr<IDirectoryItemHandlingStrategy> Section##InfoProvider::createItemHandlingStrategy() const                              \
    {                                                                                                                                       \
        return std::make_unique<Section##ItemHandlingStrategy>();                                                                           \
    }                                                                                                                                       \
    std::unique_ptr<IDirectoryPasteRequestStrategy> Section##InfoProvider::createPasteRequestStrategy() const                              \
    {                                                                                                                                       \
        return std::make_unique<Section##PasteRequestStrategy> (*this);                                                                     \
    }                                                                                                                                       \
    std::unique_ptr<DirectorySectionLimitsStrategyBase> Section##InfoProvider::createLimitsStrategy (mvc::ModelNode& directoryModel) const \
    {                                                                                                                                       \
        return std::make_unique<Section##LimitsStrategy> LimitsArguments;                                                                   \
    }

// For Presets the last method becomes PresetsInfoProvider::createLimitsStrategy, returning
// std::make_unique<PresetsLimitsStrategy> (directoryModel, *this, queries). The names in the list
// are looked up inside the generated method: directoryModel is its parameter, *this the provider,
// and queries must be visible in that provider's scope. PluginPresets passes no queries.
// IRsLimitsStrategy keeps its queries as a reference, so that object has to outlive the strategy.
// A new section needs its own line here as well as the classes with its prefix; a missing class
// shows up as a compile error at that line.
MALVOR_SECTION_STRATEGIES (Presets, SetlistBasedModelModificationStrategy, (directoryModel, *this, queries))
MALVOR_SECTION_STRATEGIES (PluginPresets, SetlistBasedModelModificationStrategy, (directoryModel, *this))
MALVOR_SECTION_STRATEGIES (VCs, LibraryBasedModelModificationStrategy, (directoryModel, *this, queries))
MALVOR_SECTION_STRATEGIES (IRs, LibraryBasedModelModificationStrategy, (directoryModel, *this, queries))

#undef MALVOR_SECTION_STRATEGIES
} // namespace velmo::malvor::common
