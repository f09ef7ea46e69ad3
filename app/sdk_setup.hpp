#pragma once
// The headless game's SDK options: a remote-configuration file (its keys over the shipped
// tuning of the content folder, game::LoadTuning), an SDK script and a file for the record of
// SDK calls. Analytics calls are logged as they happen.
#include <string>

namespace engine {
class Engine;
}

struct SdkOptions {
    std::string remoteConfig;
    std::string script;
    std::string callLog;
};

// False (with the reason logged) when a given file can't be read or written.
bool SetUpSdk(engine::Engine& engine, const SdkOptions& options);
