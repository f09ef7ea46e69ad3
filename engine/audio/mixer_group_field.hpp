#pragma once
// How a mixer group is authored: its mixer by address and its name (or path) in that mixer,
//   "outputAudioMixerGroup": {"mixer": "GameMixer", "group": "Music"}
// for the fields that hold groups (a source's output, a sound record's, a tuning panel's).
// A name the mixer lacks is a content problem and leaves the field empty; a field not
// authored keeps what it holds.
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixerGroup;
class Fields;

void DescribeMixerGroup(Fields& f, std::string_view name, std::shared_ptr<AudioMixerGroup>& group);
void DescribeMixerGroups(Fields& f, std::string_view name,
                         std::vector<std::shared_ptr<AudioMixerGroup>>& groups);

}  // namespace engine
