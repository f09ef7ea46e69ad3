#pragma once
// The content check of --validate-content.
#include <string>

// Loads every asset of the content folder, checks the start scenes and the tuning that a run
// with this --remote-config file (empty: none) would play, and prints each problem with its
// file and field; 0 when there is none, else 1.
int ValidateContent(const std::string& remoteConfig);
