#include "game/bot/BotRoute.h"

#include "game/bot/BotHouseMap.h"

#include <cmath>

namespace scripts::bot {

namespace {

using Action = BotStep::Action;
using Done = BotStep::Done;

struct Writer {
    const BotHouseMap& map;
    std::vector<BotStep> steps;

    std::string ItemOf(const std::string& id) const {
        const auto* o = map.Object(id);
        return o ? o->value("analyticName", id) : id;
    }
    std::string Room(const std::string& id) const { return map.UseRoom(id); }

    void Take(const std::string& id) {
        BotStep s;
        s.action = Action::Take;
        s.target = id;
        s.item = ItemOf(id);
        s.done = Done::Carried;
        s.room = Room(id);
        steps.push_back(s);
    }
    void Use(const std::string& itemId, const std::string& target, const std::string& room) {
        BotStep s;
        s.action = Action::Use;
        s.target = target;
        s.item = ItemOf(itemId);
        s.done = Done::Given;
        s.room = room;
        steps.push_back(s);
    }
    void Press(const std::string& id, Done done, const std::string& watch, int presses = 1) {
        BotStep s;
        s.action = Action::Press;
        s.target = id;
        s.done = done;
        s.watch = watch;
        s.presses = presses;
        s.room = Room(id);
        steps.push_back(s);
    }
    void Dial(const std::string& id, int digit) {
        BotStep s;
        s.action = Action::Dial;
        s.target = id;
        s.presses = digit;
        s.done = Done::Pressed;
        s.room = Room(id);
        steps.push_back(s);
    }
    void Wait(float seconds) {
        BotStep s;
        s.action = Action::Wait;
        s.seconds = seconds;
        steps.push_back(s);
    }
    /// Marks the last step: when it fails, start again `back` steps earlier.
    void RetryFrom(int back) { steps.back().retryFrom = static_cast<int>(steps.size()) - 1 - back; }

    std::vector<int> Answer(const char* code) const {
        std::vector<int> out;
        const auto& answer =
            map.codes().value(code, nlohmann::json::object()).value("answer", nlohmann::json());
        if (answer.is_array())
            for (const auto& v : answer)
                out.push_back(v.get<int>());
        return out;
    }
    int Count(const char* code, int index) const {
        const auto& answer =
            map.codes().value(code, nlohmann::json::object()).value("answer", nlohmann::json());
        return answer.is_object() ? answer.value(std::to_string(index), 0) : 0;
    }
};

} // namespace

std::vector<BotStep> BotRoute::Build(const BotHouseMap& map) {
    Writer w{map, {}};

    // The cell: the stick through the bars onto the red button opens the gate.
    w.Take("Stick");
    w.Use("Stick", "RedButton", w.Room("RedButton"));
    w.Wait(1.5f);

    // The kitchen key in the boiler cellar; up the stair to the locked kitchen door, which is tried once
    // before the key goes in (that is when the game shows how items are used).
    w.Take("KitchenKey");
    w.Press("KitchenDoorFirstLeaf", Done::Pressed, "");
    w.steps.back().room = "StairHall";
    w.Wait(2.0f);
    w.Use("KitchenKey", "KitchenDoorFirstLeaf", "StairHall");

    // The brain onto the scales in the north hall (the walk there unbolts the kitchen's second door).
    w.Take("Brain");
    w.Use("Brain", "Scales", "NorthHall");

    // The sofa-room wardrobe and the code wheels behind it, set to the number painted in the north hall.
    w.Press("SofaRoomWardrobe", Done::Moved, "SofaWardrobeLeafSouth");
    const std::vector<int> pin = w.Answer("corridorPin");
    for (size_t i = 0; i < pin.size(); ++i)
        w.Dial("CorridorDigit" + std::to_string(i), pin[i]);

    // Through the hidden corridor to the bath: the valve as the nursery drawing shows, the crowbar from the
    // drained bath, the eye next door.
    BotStep valve;
    valve.action = Action::Valve;
    valve.target = "BathroomValve";
    valve.inputs = w.Answer("bathValve");
    valve.done = Done::Moved;
    valve.watch = "BathBlood";
    valve.room = w.Room("BathroomValve");
    w.steps.push_back(valve);
    w.Take("Crowbar");
    w.Take("Eye");

    // Upstairs to the bedroom: the boxes off the crates, the crates slide, the crowbar on the grating and
    // the crawl into the hidden passage.
    w.Press("BoxWest", Done::Moved, "BoxWest");
    w.Press("BoxEast", Done::Moved, "BoxEast");
    // Out of the way of the crates, which slide out from the wall a moment after the second box.
    if (const auto crate = map.Position("CrateEast")) {
        const auto* o = map.Object("CrateEast");
        BotStep aside;
        aside.action = Action::Walk;
        aside.point = {crate->x + 1.3f, std::floor(crate->y),
                       o ? o->value("slidesToZ", crate->z) - 0.8f : crate->z};
        w.steps.push_back(aside);
    }
    w.Wait(2.5f);
    w.Use("Crowbar", "SleepRoomGrating", "Bedroom");

    // Up the secret stair, through the attic and down to the upper hall: the eye into the laser door.
    w.Use("Eye", "LaserDoorLeaf", "UpperHall");

    // The reading room's note, the pad by the east window and the lever that opens the altar door.
    w.Take("Note");
    const std::vector<int> altar = w.Answer("altarPin");
    for (size_t i = 0; i < altar.size(); ++i)
        w.Dial("AltarDigit" + std::to_string(i), altar[i]);
    w.Press("AltarLever", Done::Given, "");
    w.steps.back().item = "Note";

    // The gas wardrobe, its valves as scratched on the morgue table, and the dagger from the cold fire.
    w.Press("GasWardrobe", Done::Moved, "GasWardrobeLeafEast");
    for (int v = 0; v < 3; ++v)
        w.Press("GasValve" + std::to_string(v), Done::Pressed, "", w.Count("gasValves", v));
    w.Wait(1.0f);
    w.steps.back().done = Done::Gone;
    w.steps.back().watch = "KaminFire";
    w.RetryFrom(3);
    w.Take("Dagger");

    // The attic: the levers that open the little morgue door, the attic key, the attic door and the cup.
    for (int lever : w.Answer("morgueLevers"))
        w.Press("MorgueLever" + std::to_string(lever), Done::Pressed, "");
    w.Wait(1.0f);
    w.steps.back().done = Done::Moved;
    w.steps.back().watch = "MorgueDoor";
    w.Take("AtticKey");
    w.Use("AtticKey", "AtticDoorLeaf", "AtticCorridor");
    w.Take("Cup");

    // Down to the nursery for the doll, then the three things on the altar: the ritual.
    w.Take("VoodooDoll");
    w.Use("VoodooDoll", "Altar", "AltarHall");
    w.Use("Cup", "Altar", "AltarHall");
    w.Use("Dagger", "Altar", "AltarHall");

    // The key that the ritual leaves, and the front door.
    w.Take("ExitKey");
    w.Use("ExitKey", "LastDoor", "NorthHall");
    return w.steps;
}

} // namespace scripts::bot
