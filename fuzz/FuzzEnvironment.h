#pragma once
// What the targets that build models need once per process: a private HOME (nothing the
// fuzzer drives may touch the developer's folders), a fixed time zone, JUCE's message-side
// singletons with the calling thread as the message thread, the application's embedded
// documents and its model classes.

#include "Product/Resources/ApplicationResources.h"
#include "app/program/ProgramModelTypes.h"
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"

#include <google/protobuf/stubs/logging.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <ctime>
#include <string>

inline void prepareFuzzEnvironment()
{
    static const bool ready = []
    {
        std::string home = "/tmp/malvor-fuzz-home-XXXXXX";
        if (::mkdtemp (home.data()) != nullptr)
            ::setenv ("HOME", home.c_str(), 1);
        for (const char* name : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME" })
            ::unsetenv (name);
        ::setenv ("TZ", "UTC", 1);
        ::tzset();

        // Lives for the whole run and is never shut down: the fuzzer ends the process with
        // exit(), where a shutdown would find other statics already gone.
        static auto* juce = new juce::ScopedJuceInitialiser_GUI();
        (void) juce;
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        velmo::malvor::registerProgramModelTypes();
        velmo::mvc::registerFrameworkTypes();
        // The protocol library's own lines about malformed input would drown the fuzzer's output.
        google::protobuf::SetLogHandler (nullptr);
        return true;
    }();
    (void) ready;
}

