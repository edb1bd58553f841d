#pragma once

#include <nlohmann/json.hpp>

namespace engine::data {

/// JSON values of scene and prefab files. Keys keep their order in the file, so errors are reported in
/// file order and a value's line can be found again.
using Json = nlohmann::ordered_json;

} // namespace engine::data
