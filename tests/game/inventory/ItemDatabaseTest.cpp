/*
 * Checks the item database from its text form to the objects lying in the house. The shared
 * database is tested for complete entries, for a note that agrees with the house layout's code and
 * for usable icons, while loading and reloading is tried on a separate instance. The last test
 * replaces the layout's object list, builds the inventory HUD and looks up the resulting objects
 * by id. Item infos are compared by pointer throughout, because the rest of the game refers to a
 * kind by the address of its info.
 */
#include "game/inventory/ItemDatabase.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/inventory/InventoryHudBuilder.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/inventory/ItemModels.h"
#include "game/player/ObjectHintLight.h"
#include "game/player/TakeableObj.h"
#include "tests/game/player/PlayFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

using scripts::objects::InventoryItemInfo;
using scripts::objects::ItemDatabase;

namespace {

// Spelled exactly as the database has them, since Find is case-sensitive. A kind added to the
// database is not covered by the tests that loop over this list until it is added here too.
const char* const kKinds[] = {"Kitchen key", "Brain", "Crowbar",  "Eye",   "Note",  "Dagger",
                              "Attic key",   "Cup",   "Exit key", "Stick", "Voodoo"};

// Parses with exceptions off and comments allowed. A missing or malformed file therefore gives a
// discarded value instead of a throw, and the caller has to check is_object() before using it.
nlohmann::json HouseLayout() {
    std::ifstream in(std::string(TARVIX_SOURCE_DIR) + "/content/house/layout.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false, true);
}

// The bounds check adds the two corners, which gives twice the centre: a mesh from -0.1 to 0.1 on
// each axis sums to zero, while one shifted by 0.1 would not.
TEST(ItemDatabaseTest, EveryItemKindHasItsTextsLightAndAModel) {
    ItemDatabase& items = ItemDatabase::Shared();
    for (const char* name : kKinds) {
        const InventoryItemInfo* item = items.Find(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_FALSE(item->desc.empty()) << name;
        EXPECT_GT(item->lightPower, 0.0f) << name;
        const auto mesh = items.MeshOf(item);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_TRUE(mesh->IsValid()) << name;
        EXPECT_GT(mesh->triangleCount(), 20) << name;
        // Centred on its bounds, so it spins about its middle in the close-up.
        EXPECT_NEAR(glm::length(mesh->boundsMin() + mesh->boundsMax()), 0.0f, 1e-4f) << name;
    }
    EXPECT_EQ(items.Find("kitchen key"), nullptr) << "names are matched exactly";
}

// The code is stored three times, in the layout, in the note's description and on its modelled
// paper, and this keeps them equal. If the answer in the layout changes, the note's text and its
// Digits parts must change with it.
TEST(ItemDatabaseTest, TheNoteSaysTheAltarCodeInItsTextAndOnThePaper) {
    const nlohmann::json layout = HouseLayout();
    ASSERT_TRUE(layout.is_object());
    std::string code;
    for (const auto& digit : layout["codes"]["altarPin"]["answer"])
        code += std::to_string(digit.get<int>());
    // The lines below index the characters 0 to 2, so the length has to be certain first.
    ASSERT_EQ(code.size(), 3u);
    const InventoryItemInfo* note = ItemDatabase::Shared().Find("Note");
    ASSERT_NE(note, nullptr);
    // Starts from a std::string because adding a char to a literal would be pointer arithmetic.
    // Digits 1, 2 and 3 would give "1 - 2 - 3".
    const std::string spoken = std::string(1, code[0]) + " - " + code[1] + " - " + code[2];
    EXPECT_NE(note->desc.find(spoken), std::string::npos) << note->desc;
    std::string written;
    for (const auto& part : ItemDatabase::Shared().RecipeOf(note)->parts)
        if (part.shape == scripts::objects::ItemPart::Shape::Digits) written += part.text;
    // Separators on the paper do not count: parts reading "1-2-3" compare as "123".
    std::erase(written, '-');
    EXPECT_EQ(written, code);
}

TEST(ItemDatabaseTest, ReloadingKeepsEachKindsAssetAndSkipsBadEntries) {
    // A database of its own, so the made-up Cup does not replace the one in the shared instance.
    ItemDatabase items;
    ASSERT_TRUE(items.LoadText(R"({"items": [{"analyticName": "Cup", "desc": "old", "lightPower": 2,
                                   "model": [{"shape": "sphere", "radius": 0.05}]}]})",
                               "first"));
    const InventoryItemInfo* cup = items.Find("Cup");
    ASSERT_NE(cup, nullptr);
    ASSERT_TRUE(items.LoadText(R"({"items": [{"desc": "no name"},
                                   {"analyticName": "Cup", "desc": "new", "model": [{"shape": "blob"}]}]})",
                               "second"));
    // The second load must fill the existing object rather than make a new one, because pointers
    // handed out earlier, such as cup here, stay in use.
    EXPECT_EQ(items.Find("Cup"), cup);
    EXPECT_EQ(cup->desc, "new");
    // The second entry gives no lightPower, so the value falls back to 1 instead of keeping the 2
    // from the first load: a reload replaces the entry and does not merge it.
    EXPECT_EQ(cup->lightPower, 1.0f);
    EXPECT_EQ(items.All().size(), 1u);
    EXPECT_EQ(items.MeshOf(cup), nullptr) << "an unknown shape is left out, and nothing else is there";
    // A text that does not parse is refused as a whole and leaves the loaded kinds in place.
    EXPECT_FALSE(items.LoadText("{ not json", "third"));
    EXPECT_EQ(items.Find("Cup"), cup);
}

TEST(ItemDatabaseTest, IconsShowTheModelOnAClearGround) {
    ItemDatabase& items = ItemDatabase::Shared();
    for (const char* name : kKinds) {
        const InventoryItemInfo* item = items.Find(name);
        const auto* recipe = items.RecipeOf(item);
        const auto icon =
            scripts::objects::ItemModels::PaintIcon(*items.MeshOf(item), recipe->view, recipe->gloss, 64);
        const auto& px = icon->pixels();
        int covered = 0;
        // Pixels are four bytes each with alpha last, so the walk starts at 3 and steps by 4.
        for (size_t i = 3; i < px.size(); i += 4)
            covered += px[i] > 128;
        // The integer division gives 81, so at least 82 of the 4096 pixels must be mostly opaque.
        EXPECT_GT(covered, 64 * 64 / 50) << name << " is hardly there"; // a stick covers little
        EXPECT_EQ(px[3], 0) << name << ": corners stay clear";
        EXPECT_EQ(px[px.size() - 1], 0) << name;
    }
}

class LyingItemsTest : public PlayFixture {};

TEST_F(LyingItemsTest, TheLayoutsItemsLieWhereItSaysReadyToBeTaken) {
    House();
    Body();
    // The list has to be replaced before the HUD is built, as the build works from it. KitchenKey
    // is recognised by its itemName and VoodooDoll by its analyticName, since "Voodoo doll" is no
    // kind of its own. Spoon matches no kind and Cot is not an item, so neither may produce an
    // object.
    layout["objects"] = nlohmann::json::parse(R"([
        {"id": "KitchenKey", "kind": "item", "pos": [2.6, 0.875, -8.5], "rot": [0, 20, 0],
         "itemName": "Kitchen key", "analyticName": "KitchenKey"},
        {"id": "VoodooDoll", "kind": "item", "pos": [-5, 10.66, -3.2], "itemName": "Voodoo doll", "analyticName": "Voodoo"},
        {"id": "ExitKey", "kind": "item", "pos": [-6.574, 9.991, -10.026], "itemName": "Exit key", "hidden": true},
        {"id": "Spoon", "kind": "item", "pos": [0, 0, 0], "itemName": "Spoon"},
        {"id": "Cot", "kind": "furniture", "pos": [0, 0, 0]}
    ])");
    scripts::objects::BuildInventoryHud(*build);
    struct Case {
        const char* id;
        const char* kind;
        bool active;
    } cases[] = {
        {"KitchenKey", "Kitchen key", true}, {"VoodooDoll", "Voodoo", true}, {"ExitKey", "Exit key", false}};
    for (const Case& c : cases) {
        engine::core::GameObject* lying = build->Find(c.id);
        ASSERT_NE(lying, nullptr) << c.id;
        // The hidden ExitKey is still built and can be found by id; it is merely inactive.
        EXPECT_EQ(lying->activeSelf(), c.active) << c.id;
        const auto* takeable = lying->GetComponent<scripts::objects::TakeableObj>();
        ASSERT_NE(takeable, nullptr) << c.id;
        EXPECT_EQ(takeable->itemInfo, ItemDatabase::Shared().Find(c.kind)) << c.id;
        EXPECT_NE(lying->GetComponent<engine::physics::Collider>(), nullptr) << c.id;
        EXPECT_NE(lying->GetComponentInChildren<scripts::objects::ObjectHintLight>(true), nullptr) << c.id;
    }
    EXPECT_NEAR(
        glm::distance(build->Find("KitchenKey")->transform().position(), glm::vec3(2.6f, 0.875f, -8.5f)),
        0.0f, 1e-4f);
    EXPECT_EQ(build->Find("Spoon"), nullptr);
    EXPECT_EQ(build->Find("Cot"), nullptr);
    // The close-up templates wait, hidden, on the close-up's layer.
    for (const InventoryItemInfo* item : ItemDatabase::Shared().All()) {
        // Checked for each kind in the database, including those that have no object in this
        // layout.
        engine::core::GameObject* model = item->modelTemplate.Get();
        ASSERT_NE(model, nullptr) << item->analyticName;
        EXPECT_FALSE(model->activeSelf());
        EXPECT_EQ(model->layer(), scripts::player::kCloseUpLayer);
        ASSERT_NE(item->icon, nullptr);
    }
}

} // namespace
