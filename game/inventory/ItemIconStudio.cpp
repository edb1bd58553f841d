/*
 * Photographs the item models with scene cameras and puts the pictures in place of the current
 * icons. Start builds one booth per model, each with its own camera, lamp and picture; Update
 * waits for a later frame, hands the pictures to the database and removes everything. The model
 * templates must exist before Start, since an item without one is passed over.
 */
#include "game/inventory/ItemIconStudio.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "game/core/Utils.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/inventory/ItemDatabase.h"
#include "game/inventory/ItemModels.h"

namespace scripts::objects {

namespace {
constexpr float kBoothSpacing = 10.0f; // metres between booths, far beyond each camera's reach
constexpr float kModelDistance = 0.7f;
} // namespace

void ItemIconStudio::Start() {
    // Only the component goes; filmedFrame stays at -1, which keeps Update idle should it still
    // run.
    if (!engine::render::Renderer::Active()) {
        engine::core::SceneManager::Destroy(*this);
        return;
    }
    int index = 0;
    for (const InventoryItemInfo* item : ItemDatabase::Shared().All()) {
        engine::core::GameObject* model = item->modelTemplate.Get();
        if (!model) continue;
        engine::core::GameObject& booth = engine::core::SceneManager::CreateObject("IconBooth", &transform());
        // The index grows only for items with a model, so booths stand without gaps at x 0, 10,
        // 20. The lamp's range of 3 does not reach a neighbour.
        booth.transform().SetLocalPosition({kBoothSpacing * static_cast<float>(index++), 0.0f, 0.0f});
        auto picture =
            std::make_shared<engine::render::RenderTexture>(ItemModels::kIconSize, ItemModels::kIconSize);
        auto& camera = booth.AddComponent<engine::render::Camera>();
        camera.fieldOfView = 35.0f;
        camera.nearClipPlane = 0.05f;
        camera.farClipPlane = 2.0f;
        camera.cullingMask = 1u << layer;
        // Alpha 0 leaves the picture transparent around the model.
        camera.backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
        camera.targetTexture = picture;
        engine::core::GameObject& lamp =
            engine::core::SceneManager::CreateObject("IconLamp", &booth.transform());
        lamp.transform().SetLocalPosition({-0.35f, 0.45f, 0.2f});
        auto& light = lamp.AddComponent<engine::render::Light>();
        light.range = 3.0f;
        light.intensity = 1.6f;
        light.color = {1.0f, 0.93f, 0.82f};
        light.shadows = false;
        engine::core::GameObject& copy = engine::core::SceneManager::Instantiate(*model, &booth.transform());
        copy.transform().SetLocalPosition({0.0f, 0.0f, kModelDistance});
        // The template may be on another layer, which the camera's mask would leave out.
        util::Utils::SetLayer(copy.transform(), layer);
        copy.SetActive(true);
        booths.push_back({item, std::move(picture)});
    }
    filmedFrame = engine::core::Time::frameCount();
}

void ItemIconStudio::Update() {
    // The booths are drawn in the frame they were set up in; from the next one on their pictures are the
    // icons.
    if (filmedFrame < 0 || engine::core::Time::frameCount() <= filmedFrame) return;
    for (Booth& booth : booths)
        ItemDatabase::Shared().SetIcon(booth.item, booth.picture);
    // The booths hang under this object and go with it; the database's share keeps the pictures
    // alive.
    booths.clear();
    engine::core::SceneManager::Destroy(gameObject());
}

} // namespace scripts::objects
