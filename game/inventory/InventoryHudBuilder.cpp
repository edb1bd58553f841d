/*
 * Builds the HUD layers on the canvas, the close-up's stage in the scene and the items in the
 * house, and wires their components together through plain pointers. Slots and drag icons are
 * prepared as inactive templates under one parent, which must exist before the panel and the drag
 * layer are built. The close-up spans both worlds: a camera on the stage renders into a texture
 * that an image on the canvas shows. Click callbacks hold a Ref to their component and test it at
 * each click, so they do nothing once it yields null.
 */
#include "game/inventory/InventoryHudBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/core/HouseBuild.h"
#include "game/inventory/HudPictures.h"
#include "game/inventory/InventoryChevron.h"
#include "game/inventory/InventoryCloseUpTextureFixer.h"
#include "game/inventory/InventoryItemCloseUp.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/inventory/InventoryItemObj.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemDatabase.h"
#include "game/inventory/ItemIconStudio.h"
#include "game/inventory/ItemModels.h"
#include "game/inventory/UsingItemsLayout.h"
#include "game/player/HandButton.h"
#include "game/player/JoystickLayout.h"
#include "game/player/LookJoystick.h"
#include "game/player/MoveJoystick.h"
#include "game/player/ObjectHintLight.h"
#include "game/player/PlayerBuilder.h"
#include "game/player/PlayerController.h"
#include "game/ui/UiKit.h"

#include <nlohmann/json.hpp>

namespace scripts::objects {

namespace {

using engine::core::GameObject;
using engine::core::Ref;
using Json = nlohmann::json;
using ui::UiKit;

constexpr glm::vec4 kSlotFrame{0.3f, 0.04f, 0.03f, 0.95f};
constexpr glm::vec4 kSlotInside{0.05f, 0.04f, 0.04f, 0.95f};
/// The close-up's 3D stage lies far under the house, out of reach of its lights and its sounds.
constexpr glm::vec3 kStagePosition{0.0f, -200.0f, 0.0f};
constexpr int kCloseUpPicture = 512;

// Makes an object start invisible and deaf to the pointer while it stays active. Showing it later
// is a matter of changing the returned group, not of activating the object.
engine::ui::CanvasGroup& HiddenGroup(GameObject& object) {
    auto& group = object.AddComponent<engine::ui::CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    return group;
}

/// The look area and the walking stick on a layer of their own, which hides itself unless on a phone.
void BuildSticks(GameObject& canvas, player::PlayerController* controller) {
    GameObject& layer = UiKit::Fill(canvas, "JoystickLayout");
    layer.AddComponent<player::JoystickLayout>();

    // The look area takes the right 65% of the layer, from 0.35 to 1, and leaves the left part to
    // the stick.
    GameObject& look = UiKit::Node(layer, "LookArea", {0.35f, 0.0f}, {1.0f, 1.0f}, {0, 0}, {0, 0});
    // The panel is invisible but, unlike the knob's image, keeps its raycast setting, so that
    // drags have something to land on.
    UiKit::Panel(look, UiKit::kClear);
    look.AddComponent<player::LookJoystick>();

    GameObject& stick = UiKit::Node(layer, "MoveJoystick", {0, 0}, {0, 0}, {270, 270}, {320, 320});
    UiKit::Panel(stick, glm::vec4(1.0f)).texture =
        HudPictures::Disc(256, {0.16f, 0.12f, 0.11f, 0.55f}, 0.55f);
    GameObject& knob =
        UiKit::Node(stick, "MoveJoystickHandle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 130});
    auto& knobImage = UiKit::Panel(knob, glm::vec4(1.0f));
    knobImage.texture = HudPictures::Disc(128, {0.75f, 0.68f, 0.6f, 0.8f}, 0.0f);
    // The knob lets touches through to the stick's plate, which carries the Joystick.
    knobImage.raycastTarget = false;
    auto& joystick = stick.AddComponent<engine::ui::Joystick>();
    joystick.handle = knob.GetComponent<engine::ui::RectTransform>();
    joystick.deadZone = 0.1f;
    stick.AddComponent<player::MoveJoystick>();
    // Without a player controller the stick is still built, only not connected to one.
    if (controller) controller->moveJoystick = &joystick;
}

/// The aiming dot in the middle of the view and the hand button.
void BuildHand(GameObject& canvas) {
    GameObject& dot = UiKit::Node(canvas, "AimDot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {8, 8});
    auto& dotImage = UiKit::Panel(dot, glm::vec4(1.0f));
    dotImage.texture = HudPictures::Disc(32, {0.86f, 0.82f, 0.74f, 0.45f}, 0.0f);
    // The dot lies in the middle of the look area and must not swallow the drags meant for it.
    dotImage.raycastTarget = false;

    GameObject& hand = UiKit::Node(canvas, "HandButton", {1, 0}, {1, 0}, {-230, 300}, {170, 170});
    HiddenGroup(hand);
    auto& plate = UiKit::Panel(hand, glm::vec4(1.0f));
    plate.texture = HudPictures::Disc(256, {0.42f, 0.04f, 0.03f, 0.9f}, 0.82f);
    GameObject& glyph = UiKit::Node(hand, "HandGlyph", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {110, 110});
    auto& glyphImage = UiKit::Panel(glyph, glm::vec4(1.0f));
    glyphImage.texture = HudPictures::Hand(128, UiKit::kBone);
    // Clicks on the hand drawing have to reach the plate beneath it, where the button is.
    glyphImage.raycastTarget = false;
    auto& button = hand.AddComponent<ui::game::HandButton>();
    Ref<ui::game::HandButton> ref(&button);
    UiKit::Clickable(hand, [ref] {
        if (auto* b = ref.Get()) b->OnClick();
    });
}

/// One slot of the strip: a red frame, a dark inside and the item's picture.
GameObject& BuildSlotTemplate(GameObject& templates) {
    GameObject& slot = UiKit::Node(templates, "InventorySlot", {0.5f, 1}, {0.5f, 1}, {0, 0}, {130, 130});
    // The template is switched off itself, besides sitting under the inactive HudTemplates parent.
    slot.SetActive(false);
    UiKit::Panel(slot, kSlotFrame);
    // Stretched anchors with a size of -8 leave a frame 4 units wide on each side: 130 - 8 = 122.
    // The icon, at -18, is 112 wide and so sits 5 units further in.
    GameObject& inside = UiKit::Node(slot, "InventorySlotInside", {0, 0}, {1, 1}, {0, 0}, {-8, -8});
    UiKit::Panel(inside, kSlotInside).raycastTarget = false;
    GameObject& icon = UiKit::Node(slot, "InventorySlotIcon", {0, 0}, {1, 1}, {0, 0}, {-18, -18});
    auto& image = UiKit::Panel(icon, glm::vec4(1.0f));
    image.raycastTarget = false;
    // This points at the template's own image. InventoryItemObj::Awake redirects a copy to its own
    // child by looking up the image object's name, so that name must stay the same in the slot and
    // its copies.
    slot.AddComponent<InventoryItemObj>().icon = &image;
    return slot;
}

/// The side panel: slides in from the right edge, with its chevron tab, the pulsing hint and the strip.
void BuildPanel(GameObject& canvas, GameObject& templates) {
    GameObject& panel =
        UiKit::Node(canvas, "Inventory", {1, 0.5f}, {1, 0.5f}, {InventoryManager::kHiddenX, 0}, {176, 760});
    // With the pivot on the right edge, the panel's x is the offset of that edge from the right
    // side of the canvas, and kHiddenX starts it in the closed position.
    panel.GetComponent<engine::ui::RectTransform>()->pivot = {1.0f, 0.5f};
    HiddenGroup(panel);
    UiKit::Panel(panel, {0.03f, 0.025f, 0.025f, 0.88f});

    GameObject& hint = UiKit::Node(panel, "InventoryHint", {0, 1}, {1, 1}, {0, -40}, {-16, 60});
    auto& hintGroup = hint.AddComponent<engine::ui::CanvasGroup>();
    hintGroup.alpha = 0.0f;
    // The hint lies over the panel and must not catch drags that begin on it.
    hintGroup.blocksRaycasts = false;
    UiKit::Label(hint, "DRAG OUT\nTO USE", 22, UiKit::kBloodLit).lineSpacing = 0.9f;

    // The tab is 80 wide and centred 40 units left of the panel's edge, so it stands wholly
    // outside the panel and can be reached while the panel itself is off to the side.
    GameObject& tab = UiKit::Node(panel, "InventoryButton", {0, 0.5f}, {0, 0.5f}, {-40, 0}, {80, 150});
    UiKit::Panel(tab, {0.03f, 0.025f, 0.025f, 0.88f});
    GameObject& chevron = UiKit::Node(tab, "InventoryChevron", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {70, 70});
    // The angle must match the one InventoryChevron uses for Hidden, or the first opening would
    // start from the wrong direction.
    chevron.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f}); // closed: points out, into the room
    auto& arrow = UiKit::Panel(chevron, glm::vec4(1.0f));
    arrow.texture = HudPictures::Chevron(64, UiKit::kBone);
    arrow.raycastTarget = false;
    chevron.AddComponent<InventoryChevron>();

    GameObject& view = UiKit::Node(panel, "InventoryStrip", {0, 0}, {1, 1}, {0, -40}, {-16, -110});
    // The clear panel gives the strip a surface for the pointer in the gaps between slots.
    UiKit::Panel(view, UiKit::kClear);
    GameObject& strip = UiKit::Node(view, "InventoryItems", {0, 1}, {1, 1}, {0, 0}, {0, 20});
    auto* stripRect = strip.GetComponent<engine::ui::RectTransform>();
    // The pivot at the top makes the strip grow downwards as its height increases, so its top edge
    // stays in place.
    stripRect->pivot = {0.5f, 1.0f};
    auto& scroll = view.AddComponent<engine::ui::ScrollView>();
    scroll.content = stripRect;
    scroll.elastic = true;
    strip.AddComponent<InventoryItems>().slotTemplate = &BuildSlotTemplate(templates);

    auto& inventory = panel.AddComponent<InventoryManager>();
    inventory.hint = &hintGroup;
    Ref<InventoryManager> ref(&inventory);
    UiKit::Clickable(tab, [ref] {
        if (auto* m = ref.Get()) m->ToggleInventoryVisible();
    });
}

/// The layer that carries a dragged item's icon, over everything of the HUD but the overlays.
void BuildUsingLayer(GameObject& canvas, GameObject& templates) {
    GameObject& icon = UiKit::Node(templates, "ItemIcon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 130});
    icon.SetActive(false);
    // The icon travels under the finger and must not hide what lies below it from the pointer.
    UiKit::Panel(icon, glm::vec4(1.0f)).raycastTarget = false;
    GameObject& layer = UiKit::Fill(canvas, "UsingItemsLayout");
    layer.AddComponent<UsingItemsLayout>().itemIconTemplate = &icon;
}

/// The close-up: a camera under the house films the holder into a picture that a square of the view
/// shows; the item's description, the close button and a drag anywhere to spin it.
void BuildCloseUp(general::HouseBuild& build, GameObject& canvas) {
    GameObject& stage = build.scene.CreateObject("CloseUpStage");
    stage.transform().SetPosition(kStagePosition);
    // One texture serves both sides: the camera renders into it and the RawImage further down
    // shows it, so both share ownership.
    auto picture = std::make_shared<engine::render::RenderTexture>(kCloseUpPicture, kCloseUpPicture);

    GameObject& eye = build.scene.CreateObject("CloseUpCamera", &stage.transform());
    auto& camera = eye.AddComponent<engine::render::Camera>();
    // The picture is square, so 40 degrees holds in both directions. At the holder's distance of
    // 0.62 the camera sees 2 * 0.62 * tan(20), about 0.45 units, which limits how large a model
    // can appear in full.
    camera.fieldOfView = 40.0f;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = 3.0f;
    camera.depth = -10.0f;
    // The mask has a single bit set, so the camera draws nothing but objects on the close-up
    // layer.
    camera.cullingMask = 1u << player::kCloseUpLayer;
    camera.backgroundColor = {0.035f, 0.028f, 0.026f, 1.0f};
    camera.targetTexture = picture;
    // The camera stays off until InventoryItemCloseUp::SetVisible enables it, which saves
    // rendering a picture nobody sees.
    camera.SetEnabled(false);

    GameObject& holderObject = build.scene.CreateObject("CloseUpHolder", &stage.transform());
    holderObject.transform().SetLocalPosition({0.0f, 0.0f, 0.62f});
    // SetVisible copies this layer onto the model it places here, so it has to be the layer in the
    // camera's mask.
    holderObject.SetLayer(player::kCloseUpLayer);
    auto& holder = holderObject.AddComponent<engine::physics::Rigidbody>();
    // Without gravity the body stays in front of the camera; the angular drag lets a spin die away
    // after the finger lifts, and the cap keeps fast swipes readable.
    holder.useGravity = false;
    holder.angularDrag = 2.5f;
    holder.maxAngularVelocity = 12.0f;

    GameObject& key = build.scene.CreateObject("CloseUpLight", &stage.transform());
    key.transform().SetLocalPosition({-0.35f, 0.4f, 0.2f});
    auto& light = key.AddComponent<engine::render::Light>();
    light.range = 3.0f;
    light.color = {1.0f, 0.88f, 0.72f};
    light.shadows = false;
    GameObject& rim = build.scene.CreateObject("CloseUpRimLight", &stage.transform());
    // At z = 1.1 this light is behind the model as the camera sees it, so it picks out the
    // outline. Its intensity is fixed, while the key light's is set for each item.
    rim.transform().SetLocalPosition({0.45f, -0.15f, 1.1f});
    auto& rimLight = rim.AddComponent<engine::render::Light>();
    rimLight.range = 2.5f;
    rimLight.intensity = 0.45f;
    rimLight.color = {0.55f, 0.65f, 0.85f};
    rimLight.shadows = false;

    GameObject& view = UiKit::Fill(canvas, "InventoryItemCloseUp");
    HiddenGroup(view);
    UiKit::Panel(view, {0.01f, 0.008f, 0.008f, 0.9f});
    // The equal x anchors give no width of their own; the height is 66% of the view, for example
    // about 713 units of 1080. InventoryCloseUpTextureFixer then makes the width match.
    GameObject& square = UiKit::Node(view, "CloseUpPicture", {0.5f, 0.31f}, {0.5f, 0.97f}, {0, 0}, {0, 0});
    auto& raw = square.AddComponent<engine::ui::RawImage>();
    raw.texture = picture;
    // Drags over the picture must reach the view behind it, whose InventoryItemCloseUp turns them
    // into spin.
    raw.raycastTarget = false;
    square.AddComponent<InventoryCloseUpTextureFixer>();
    // Between the picture and the subtitle strip, which keeps showing over the close-up.
    GameObject& desc = UiKit::Node(view, "CloseUpDescription", {0.5f, 0}, {0.5f, 0}, {0, 265}, {1400, 120});
    auto& text = UiKit::Label(desc, "", 38);
    GameObject& close = UiKit::Node(view, "CloseUpCloseButton", {1, 1}, {1, 1}, {-110, -90}, {130, 100});

    auto& closeUp = view.AddComponent<InventoryItemCloseUp>();
    closeUp.holder = &holder;
    closeUp.descText = &text;
    closeUp.pointLight = &light;
    closeUp.viewCamera = &camera;
    Ref<InventoryItemCloseUp> ref(&closeUp);
    UiKit::Button(close, "X", 52, [ref] {
        if (auto* c = ref.Get()) c->Close();
    });

    GameObject& templates = build.scene.CreateObject("ItemTemplates", &stage.transform());
    ItemDatabase::Shared().BuildTemplates(templates, player::kCloseUpLayer);
    // Icons can only be rendered with an active renderer; without one the studio is left out and
    // the rest is built as usual.
    if (engine::render::Renderer::Active()) {
        GameObject& studio = build.scene.CreateObject("ItemIconStudio", &stage.transform());
        // Twenty units below the stage is beyond the close-up camera's far plane of 3 and the
        // range of both its lights, so the two setups do not disturb each other although they
        // share a layer.
        studio.transform().SetLocalPosition({0.0f, -20.0f, 0.0f});
        studio.AddComponent<ItemIconStudio>().layer = player::kCloseUpLayer;
    }
}

/// Every item the layout lays in the house: its model where the layout says, ready to be taken.
void LayItems(general::HouseBuild& build) {
    // A layout without an objects list gives an empty array, and so no items.
    const Json objects = build.layout.value("objects", Json::array());
    ItemDatabase& items = ItemDatabase::Shared();
    GameObject& root = build.scene.CreateObject("Items", &build.world.transform());
    for (const Json& o : objects) {
        // The type test has to come first, because value() throws on anything but a JSON object.
        if (!o.is_object() || o.value("kind", std::string()) != "item") continue;
        const std::string id = o.value("id", std::string());
        const InventoryItemInfo* item = items.Find(o.value("itemName", std::string()));
        // The analytic name is a fallback for entries whose itemName is absent or unknown.
        if (!item) item = items.Find(o.value("analyticName", std::string()));
        // A missing position becomes a null value, fails the array test below and costs only this
        // item, not the whole layout.
        const Json pos = o.value("pos", Json());
        if (!item || !pos.is_array() || pos.size() != 3) {
            engine::core::Log::Warning("ITEMS: layout item " + id +
                                       " names no known item kind or place; left out");
            continue;
        }
        // A missing or malformed rotation does not drop the item; it is laid with no turn.
        const Json rot = o.value("rot", Json::array({0, 0, 0}));
        const glm::vec3 at{pos[0].get<float>(), pos[1].get<float>(), pos[2].get<float>()};
        const glm::vec3 turn = rot.is_array() && rot.size() == 3
                                   ? glm::vec3(rot[0].get<float>(), rot[1].get<float>(), rot[2].get<float>())
                                   : glm::vec3(0.0f);
        GameObject& lying = ItemModels::CreateLyingItem(&root.transform(), id, *item, *items.RecipeOf(item),
                                                        items.MeshOf(item), at, turn);
        if (auto* glow = lying.GetComponentInChildren<ObjectHintLight>(true)) {
            // A dim warm breath of light that a player notices in the dark without it looking like a lamp.
            glow->targetColor = {0.2f, 0.15f, 0.08f, 1.0f};
            glow->speed = 1.5f;
        }
        // Hidden items are built in full before being switched off, so revealing one later takes
        // no more than activating it.
        if (o.value("hidden", false)) lying.SetActive(false);
    }
}

} // namespace

void BuildInventoryHud(general::HouseBuild& build) {
    engine::physics::LayerMask::SetLayerName(player::kCloseUpLayer, "CloseUp");
    // The player has to be in the build already for the walking stick to find its controller.
    GameObject* body = build.Find("Player");
    auto* controller = body ? body->GetComponent<player::PlayerController>() : nullptr;
    GameObject& templates = UiKit::Node(build.canvas, "HudTemplates", {0, 0}, {0, 0}, {0, 0}, {0, 0});
    templates.SetActive(false);
    // The order of these calls is the order of the layers on the canvas, with the close-up added
    // last so that it covers the sticks, the panel and the dragged icon.
    BuildSticks(build.canvas, controller);
    BuildHand(build.canvas);
    BuildPanel(build.canvas, templates);
    BuildUsingLayer(build.canvas, templates);
    BuildCloseUp(build, build.canvas);
    LayItems(build);
}

} // namespace scripts::objects
