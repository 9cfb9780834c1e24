#pragma once

#include "velmo_mvc/mvc/vlang/ASTExprProperty.h"
#include "velmo_mvc/mvc/vlang/MVCVarEnvironment.h"
#include "velmo_vlang/eval/VarASTInterpreter.h"

namespace velmo::mvc::vlang
{
/** The VLang interpreter of the user interface: property references read the model (value,
    previous value, change state), member accesses on a reference read the property's
    attributes or its enumeration entry's, and assigning to a reference writes the model
    through ModelNode::set. Faults are diagnostics; evaluation never throws. */
class MVCVarASTInterpreter : public velmo::vlang::VarASTInterpreter
{
public:
    /** The environment is not owned; its owner keeps both alive together. */
    explicit MVCVarASTInterpreter (MVCVarEnvironment* environmentToUse);
    ~MVCVarASTInterpreter() override = default;

    bool assignSpecial (velmo::vlang::ASTExprBinary& node, velmo::vlang::Value& result) override;

    static std::shared_ptr<velmo::vlang::Value> evaluateProperty (velmo::vlang::VarASTInterpreter&, ASTExprProperty&);
    static std::shared_ptr<velmo::vlang::Value> evaluateMemberAccess (velmo::vlang::VarASTInterpreter&, velmo::vlang::ASTExprMemberAccess&);

    static const ExprLookupTable& getExpressionLookupTable();
    static const StatementLookupTable& getStatementLookupTable();

    MVCVarEnvironment* mvcEnvironment;
};
} // namespace velmo::mvc::vlang
