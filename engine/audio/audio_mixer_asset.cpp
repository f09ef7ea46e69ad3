// The mixer asset kind: "Name.mixer.json" lays out the groups below "Master" as a tree and
// may expose a group's filter cutoffs under names of their own,
//   {"groups": [{"name": "Music", "children": [{"name": "Combat"}]}, {"name": "Sounds"}],
//    "parameters": [{"name": "MusicLowPass", "group": "Music", "controls": 1}]}
// ("controls" is an AudioMixerValue). Every group's volume is exposed as its name followed
// by "Vol" ("MasterVol", "MusicVol", ...), in decibels. Group names are unique in a mixer;
// a parameter's group is found by its path from "Master" or from a child of it
// ("Music/Combat").
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_field_reading.hpp"
#include "engine/assets/asset_kinds.hpp"
#include "engine/audio/audio_mixer.hpp"

namespace engine {

namespace {
struct GroupDescription {
    std::string name;
    std::vector<GroupDescription> children;

    void Describe(Fields& f) {
        f("name", name);
        f("children", children);
    }
};

struct ParameterDescription {
    std::string name;
    std::string group;
    AudioMixerValue controls = AudioMixerValue::Volume;

    void Describe(Fields& f) {
        f("name", name);
        f("group", group);
        f("controls", controls);
    }
};

struct MixerDescription {
    std::vector<GroupDescription> groups;
    std::vector<ParameterDescription> parameters;

    void Describe(Fields& f) {
        f("groups", groups);
        f("parameters", parameters);
    }
};

bool ExposeVolume(AudioMixer& mixer, AudioMixerGroup& group) {
    return mixer.ExposeParameter(group.name() + "Vol", group, AudioMixerValue::Volume);
}

// Depth first, each group after its parent; a group whose name is taken is left out with
// its children, as its volume could not be told apart.
void AddGroups(AudioMixer& mixer, AudioMixerGroup& parent, const std::vector<GroupDescription>& groups,
               const std::string& field, std::set<std::string>& names, AssetLoadContext& load) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const GroupDescription& group = groups[i];
        const std::string at = field + "[" + std::to_string(i) + "]";
        if (group.name.empty() || !names.insert(group.name).second) {
            load.Problem(at + ".name", "a group needs a name no other group of the mixer has");
            continue;
        }
        std::shared_ptr<AudioMixerGroup> added = mixer.AddGroup(group.name, parent);
        ExposeVolume(mixer, *added);
        AddGroups(mixer, *added, group.children, at + ".children", names, load);
    }
}

std::shared_ptr<Object> LoadMixer(AssetLoadContext& load) {
    MixerDescription description;
    if (!load.ReadFields(description)) return nullptr;
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Create(load.address());
    ExposeVolume(*mixer, *mixer->master());
    std::set<std::string> names{mixer->master()->name()};
    AddGroups(*mixer, *mixer->master(), description.groups, "groups", names, load);
    for (std::size_t i = 0; i < description.parameters.size(); ++i) {
        const ParameterDescription& parameter = description.parameters[i];
        const std::string at = "parameters[" + std::to_string(i) + "]";
        std::vector<std::shared_ptr<AudioMixerGroup>> found = mixer->FindMatchingGroups(parameter.group);
        if (found.empty()) {
            load.Problem(at + ".group", "the mixer has no group '" + parameter.group + "'");
        } else if (parameter.name.empty() ||
                   !mixer->ExposeParameter(parameter.name, *found.front(), parameter.controls)) {
            load.Problem(at + ".name", "a parameter needs a name no other parameter of the mixer has");
        }
    }
    return mixer;
}

[[maybe_unused]] const bool AUDIO_MIXER_KIND_REGISTERED =
    AssetKinds::Register({std::string(AudioMixer::ASSET_KIND), ".mixer.json", true, &LoadMixer});
}  // namespace

}  // namespace engine
