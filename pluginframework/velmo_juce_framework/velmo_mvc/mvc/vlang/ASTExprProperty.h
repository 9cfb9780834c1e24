#pragma once

#include "velmo_mvc/mvc/vlang/PropertyReferenceType.h"
#include "velmo_vlang/ast/ASTExpr.h"

#include <memory>

namespace velmo::mvc::vlang
{
struct CompiledPropertyPath;

/** A model property reference, "${path}", optionally qualified by ".previousValue",
    ".changed" or ".aboutToChange". Assignable: writing it writes the model. */
class ASTExprProperty : public velmo::vlang::ASTExprImpl<ASTExprProperty>
{
public:
    ASTExprProperty() = default;
    explicit ASTExprProperty (const juce::String& referencePath, int type = PropertyReferenceType::value)
        : path (referencePath), referenceType (type) {}

    bool isRValue() const override { return false; }

    /** The reference path as the token carries it, white space removed. */
    juce::String path;
    int referenceType = PropertyReferenceType::value;

    /** The path taken apart, made at the first resolution and kept with the node (it depends on
        the text only, so every environment that evaluates the node can use it). */
    mutable std::shared_ptr<const CompiledPropertyPath> compiledPath;
};
} // namespace velmo::mvc::vlang
