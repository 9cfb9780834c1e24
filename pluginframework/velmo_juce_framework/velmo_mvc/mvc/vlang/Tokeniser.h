#pragma once

#include "velmo_vlang/tokeniser/Tokeniser.h"

namespace velmo::mvc::vlang
{
/** The VLang tokeniser with model property references: "${path}" becomes one "property"
    token. Block delimiters are tried first, group delimiters after the dot. */
class Tokeniser : public velmo::vlang::Tokeniser
{
public:
    using velmo::vlang::Tokeniser::Tokeniser;
    ~Tokeniser() override = default;

    std::optional<std::vector<velmo::vlang::Token>> tokenise() override;

    /** The seventeen rules, built once. */
    static const RuleTable& getRuleTable();
};
} // namespace velmo::mvc::vlang
