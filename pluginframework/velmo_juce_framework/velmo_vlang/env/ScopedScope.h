#pragma once

#include "velmo_vlang/env/VarEnvironment.h"

namespace velmo::vlang
{
/** Pushes a scope on an environment (when there is one) and pops it on every way out. */
struct ScopedScope
{
    explicit ScopedScope (VarEnvironment* env) : environment (env)
    {
        if (environment != nullptr)
            environment->pushScope();
    }

    ~ScopedScope()
    {
        if (environment != nullptr)
            environment->popScope();
    }

    ScopedScope (const ScopedScope&) = delete;
    ScopedScope& operator= (const ScopedScope&) = delete;

    VarEnvironment* environment;
};
} // namespace velmo::vlang
