#pragma once

#include <string>
#include <string_view>

namespace engine::data {

/// `text` in double quotes for an error message: control characters escaped, cut after 60 bytes (on a
/// character boundary) so one bad value cannot flood the log.
std::string Quote(std::string_view text);
/// `text` with every byte that is not printable ASCII written as \xNN (reader messages may quote raw,
/// even invalid, bytes of the file).
std::string Printable(std::string_view text);

} // namespace engine::data
