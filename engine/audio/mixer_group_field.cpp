/*
 * Translates between a held mixer group and its authored pair of mixer and group name. Both
 * functions turn the held groups into routes, let the Fields visitor read or write those, and
 * store back what the routes resolved to.
 */
#include "engine/audio/mixer_group_field.hpp"

#include <string>

#include "engine/audio/audio_mixer.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/reflect/fields.hpp"

namespace engine {

namespace {
// The authored form of one group. Its Describe resolves the group once both fields are
// visited, so reading, copying and writing all go through it.
struct GroupRoute {
    std::shared_ptr<AudioMixer> mixer;
    std::string group;
    std::shared_ptr<AudioMixerGroup> resolved;

    static GroupRoute Of(const std::shared_ptr<AudioMixerGroup>& held) {
        GroupRoute route;
        if (held) {
            route.mixer = held->audioMixer().shared_from_this();
            route.group = held->path();
            // Starting from the held group keeps it in place when the visitor never calls Describe
            // on the route.
            route.resolved = held;
        }
        return route;
    }

    void Describe(Fields& f) {
        f("mixer", mixer);
        f("group", group);
        // Cleared first, so a missing mixer, an empty name or an unknown group can't leave the
        // earlier group behind.
        resolved = nullptr;
        if (!mixer || group.empty()) return;
        std::vector<std::shared_ptr<AudioMixerGroup>> found = mixer->FindMatchingGroups(group);
        if (found.empty()) {
            f.Problem("group", "the mixer '" + mixer->name() + "' has no group '" + group + "'");
            return;
        }
        // The first match is the named group itself; its descendants follow it.
        resolved = found.front();
    }
};
}  // namespace

void DescribeMixerGroup(Fields& f, std::string_view name, std::shared_ptr<AudioMixerGroup>& group) {
    GroupRoute route = GroupRoute::Of(group);
    f(name, route);
    group = route.resolved;
}

void DescribeMixerGroups(Fields& f, std::string_view name,
                         std::vector<std::shared_ptr<AudioMixerGroup>>& groups) {
    std::vector<GroupRoute> routes;
    routes.reserve(groups.size());
    for (const auto& group : groups) routes.push_back(GroupRoute::Of(group));
    f(name, routes);
    groups.clear();
    // Unresolved routes stay as null entries, so positions match the authored list.
    for (const GroupRoute& route : routes) groups.push_back(route.resolved);
}

}  // namespace engine
