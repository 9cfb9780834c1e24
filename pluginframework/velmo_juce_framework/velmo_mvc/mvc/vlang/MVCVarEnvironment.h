#pragma once

#include "velmo_vlang/env/VarEnvironment.h"

#include <optional>

namespace velmo::mvc
{
class ModelNode;
/** The owning node, property name and property record a reference resolves to; defined by
    the model layer (ModelNode::PropertyData names it). */
struct ModelNodePropertyData;
} // namespace velmo::mvc

namespace velmo::mvc::vlang
{
class ASTExprProperty;

/** The MVC layer's VLang environment: a VarEnvironment that can also resolve model property
    references, through the model node attached to it. Every environment of the program derives
    from defaultEnvironment and shares its sealed scope of built-in functions. */
class MVCVarEnvironment : public velmo::vlang::VarEnvironment
{
public:
    using PropertyLookup = std::function<std::optional<ModelNodePropertyData> (const juce::String&)>;
    /** Sets propertyLookup of an environment that has a node attached: a function that resolves a
        reference against the environment's attachedModel at the time of each call. Provided once
        by the model layer, where the property data is a complete type. */
    using LookupInstaller = void (*) (MVCVarEnvironment&);

    /** Derived from defaultEnvironment (sharing its scope), then attached to the model. */
    explicit MVCVarEnvironment (ModelNode* model);

    /** Derived from the parent with the share flag, no node attached, and a copy of the
        parent's lookup (so references resolve against the parent's node). */
    MVCVarEnvironment (const MVCVarEnvironment* parent, bool share);

    void setAttachedModel (ModelNode* model);

    /** The built-ins followed by "valueToText" and "textToValue", in one sealed scope. */
    static std::unique_ptr<MVCVarEnvironment> makeDefaultEnvironment (ModelNode* model);

    /** The one model-bound default environment, built during static initialisation. */
    static std::unique_ptr<MVCVarEnvironment> defaultEnvironment;

    /** How environments with a node resolve references; nodes attached before it is set get no lookup. */
    static void setLookupInstaller (LookupInstaller installer) noexcept { lookupInstaller = installer; }

    /** Resolves a reference through the environment's lookup; empty without an environment
        or a lookup. Defined by the model layer, with the lookup. */
    static std::optional<ModelNodePropertyData> lookUp (const MVCVarEnvironment* environment, const juce::String& path);

    /** Resolves a reference node. Through the model layer's own lookup the node's path is taken
        apart once and kept with the node, and only followed afterwards; any other lookup is
        asked with the path text each time. */
    static std::optional<ModelNodePropertyData> lookUp (const MVCVarEnvironment* environment, const ASTExprProperty& reference);

    /** What a reference node reads, as the readReference of its resolution reads it: found is
        false when the reference resolves to nothing, datum empty for a kind of reference that is
        not known. Through the model layer's own lookup it neither shares the node nor copies
        the names. Defined by the model layer, with the lookup. */
    struct ReferenceRead
    {
        bool found = false;
        std::optional<juce::var> datum;
    };

    static ReferenceRead readReference (const MVCVarEnvironment* environment, const ASTExprProperty& reference);

    ModelNode* attachedModel = nullptr;
    PropertyLookup propertyLookup;
    /** When propertyLookup is the model layer's own: the environment whose attached model it
        resolves against (this one, or the parent it was copied from). Null otherwise. */
    const MVCVarEnvironment* referenceOrigin = nullptr;

private:
    static inline LookupInstaller lookupInstaller = nullptr;
};
} // namespace velmo::mvc::vlang
