/*
 * Paints a 256-pixel icon of each item in the shared database and saves it as a PNG under /tmp for
 * viewing by eye; it asserts nothing.
 */
#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/inventory/ItemDatabase.h"
#include "game/inventory/ItemModels.h"
#include "game/inventory/ItemRecipe.h"
#include "engine/render/Mesh.h"
#include <gtest/gtest.h>
#include <cstdlib>
TEST(ZzDump, Icons) {
    // Only the variable's presence counts, so even an empty value turns the dump on.
    if (!std::getenv("DUMP_ICONS")) GTEST_SKIP();
    auto& db = scripts::objects::ItemDatabase::Shared();
    for (auto* item : db.All()) {
        auto mesh = db.MeshOf(item);
        auto icon = scripts::objects::ItemModels::PaintIcon(*mesh, db.RecipeOf(item)->view, db.RecipeOf(item)->gloss, 256);
        engine::render::ImageFile::SavePng("/tmp/icon_" + item->analyticName + ".png", icon->width(), icon->height(), icon->pixels());
    }
}
