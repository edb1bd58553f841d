/*
 * Supplies the components, enum, assets and box geometry that scene-file tests load by name.
 * RegisterFixtures enters them all in a registry and must run on it before a file that uses them
 * is loaded. Loaded values then land in Everything and FakeMesh, and event calls land in Receiver,
 * where a test can read them back. Textures are made anew for each lookup, while item descriptions
 * come from one table shared by the process.
 */
#pragma once

// Components, assets and a geometry factory that the scene-file tests (and the loader's fuzz target) load.

#include "engine/core/GameObject.h"
#include "engine/data/Event.h"
#include "engine/data/Reflection.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace data_fixtures {

using engine::core::Component;
using engine::core::GameObject;
using engine::core::Ref;

enum class Mood { Calm, Uneasy, Scared };

/// An item description, an asset held by pointer.
struct ItemInfo {
    std::string name;
};

/// Receives UI event calls.
class Receiver : public Component {
public:
    // The handlers only record their arguments in arrival order, so a test can check how often a
    // call came, with what and in which sequence. Together they cover no argument, int, string,
    // enum and float.
    void Ping() { ++pings; }
    void Pick(int index) { picks.push_back(index); }
    void Say(std::string text) { said.push_back(std::move(text)); }
    void Feel(Mood mood) { felt.push_back(mood); }
    void Volume(float level) { levels.push_back(level); }
    /// Known to the UI's own method table only.
    void Shout() { ++shouts; }
    int pings = 0;
    int shouts = 0;
    std::vector<float> levels;
    std::vector<int> picks;
    std::vector<std::string> said;
    std::vector<Mood> felt;
    std::string tagLine;
};

/// A component with a field of every kind a file can set.
class Everything : public Component {
public:
    bool flag = false;
    int count = 0;
    // Holds only 0 to 255, unlike the int above, so a number that fits there may not fit here.
    unsigned char small = 0;
    float weight = 0.0f;
    double precise = 0.0;
    std::string label;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 colour{0.0f};
    Mood mood = Mood::Calm;
    std::vector<int> numbers;
    // This vector type hands out proxy objects and not references to bool, so generic code that
    // binds a reference to an element does not work on it.
    std::vector<bool> switches;
    std::vector<std::string> words;
    std::vector<glm::vec3> points;
    std::vector<std::vector<int>> grid;
    Ref<GameObject> target;
    Ref<Receiver> receiver;
    std::vector<Ref<GameObject>> targets;
    std::shared_ptr<engine::render::Texture> texture;
    // Borrowed and never freed here. The resolver registered below points into the Items table.
    const ItemInfo* item = nullptr;
    engine::data::Event onPress;
};

/// Filled in by the test geometry factory: what the "mesh" entry asked for.
class FakeMesh : public Component {
public:
    std::string type;
    glm::vec3 size{0.0f};
};

/// Item descriptions the test resolver hands out (it keeps them alive).
inline const std::map<std::string, ItemInfo>& Items() {
    // Built on the first call and never changed. Map entries do not move, so pointers to them stay
    // valid until the program ends.
    static const std::map<std::string, ItemInfo> items = {{"items/kitchen_key", {"Kitchen key"}},
                                                          {"items/crowbar", {"Crowbar"}}};
    return items;
}

inline void RegisterFixtures(engine::data::ComponentRegistry& registry) {
    // Gives the enum its text names, ahead of the component field and the method parameter that
    // use it.
    registry.Enum<Mood>({{"Calm", Mood::Calm}, {"Uneasy", Mood::Uneasy}, {"Scared", Mood::Scared}});
    TARVIX_COMPONENT(registry, data_fixtures::Receiver)
    TARVIX_FIELD(tagLine)
    TARVIX_METHOD(Ping)
    TARVIX_METHOD(Pick)
    TARVIX_METHOD(Say)
    TARVIX_METHOD(Feel)
    TARVIX_METHOD(Volume);
    // The entries up to the semicolon form one statement, so a new field goes before the last one
    // or takes over its semicolon.
    TARVIX_COMPONENT(registry, data_fixtures::Everything)
    TARVIX_FIELD(flag)
    TARVIX_FIELD(count)
    TARVIX_FIELD(small)
    TARVIX_FIELD(weight)
    TARVIX_FIELD(precise)
    TARVIX_FIELD(label)
    TARVIX_FIELD(v2)
    TARVIX_FIELD(v3)
    TARVIX_FIELD(colour)
    TARVIX_FIELD(mood)
    TARVIX_FIELD(numbers)
    TARVIX_FIELD(switches)
    TARVIX_FIELD(words)
    TARVIX_FIELD(points)
    TARVIX_FIELD(grid)
    TARVIX_FIELD(target)
    TARVIX_FIELD(receiver)
    TARVIX_FIELD(targets)
    TARVIX_FIELD(texture)
    TARVIX_FIELD(item)
    TARVIX_FIELD(onPress);
    // No fields are listed: the geometry factory below fills in type and size.
    TARVIX_COMPONENT(registry, data_fixtures::FakeMesh);
    registry.SetAssetResolver<engine::render::Texture>(
        "texture", [](const std::string& path) -> std::shared_ptr<engine::render::Texture> {
            // Just one path resolves, so any other stands for a missing texture.
            if (path != "textures/wood") return nullptr;
            return std::make_shared<engine::render::Texture>(2, 3);
        });
    registry.SetAssetResolver<const ItemInfo>(
        "item description", [](const std::string& path) -> std::shared_ptr<const ItemInfo> {
            auto it = Items().find(path);
            if (it == Items().end()) return nullptr;
            // The table owns the item; the pointer only borrows it.
            return std::shared_ptr<const ItemInfo>(&it->second, [](const ItemInfo*) {});
        });
    registry.SetGeometryFactory("box", [](const engine::data::Json& mesh, std::string& error) {
        // The size used when the entry gives none: 1 on each axis.
        glm::vec3 size(1.0f);
        if (auto it = mesh.find("size"); it != mesh.end()) {
            // The checks run from left to right: the value must be a list of three before its
            // elements are looked at. So [1, 2] fails on length, and [1, "x", 3] on its second
            // element.
            if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
                !(*it)[2].is_number()) {
                // A failure is reported through the error text together with an empty build, so no
                // object is touched.
                error = "\"size\" must be a list of 3 numbers";
                return engine::data::GeometryBuild();
            }
            size = glm::vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
        }
        // Building is deferred: the entry is checked now, and the component is added when the
        // returned function is called with an object. The size is captured by value because the
        // local is gone by then.
        return engine::data::GeometryBuild([size](GameObject& object) {
            auto& fake = object.AddComponent<FakeMesh>();
            fake.type = "box";
            fake.size = size;
        });
    });
}

} // namespace data_fixtures
