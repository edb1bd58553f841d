/*
 * Parses the bot's settings pair by pair over the defaults, stopping at the first bad one; a key
 * given twice keeps its last value.
 */
#include "game/bot/BotOptions.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

namespace scripts::bot {

namespace {

// The whole text must be used up: "3" passes, while "3x" stops early and an empty text has no
// number, so both fail.
template <class T> bool Number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

} // namespace

std::optional<BotOptions> BotOptions::Parse(const std::string& text, std::string& error) {
    BotOptions options;
    std::stringstream in(text);
    std::string pair;
    while (std::getline(in, pair, ',')) {
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        // Without '=' the key is the whole pair and the value is empty, which Number refuses.
        const std::string key = pair.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
        // Stays false for an unknown key, so a misspelt one is reported like a bad value.
        bool ok = false;
        if (key == "die")
            ok = Number(value, options.dieOnDay) && options.dieOnDay >= 0;
        else if (key == "retries")
            ok = Number(value, options.retries) && options.retries >= 0;
        else if (key == "stuck")
            ok = Number(value, options.stuckSeconds) && options.stuckSeconds > 0.0f;
        if (!ok) {
            error = "tarvix: bad bot option '" + pair + "' in TARVIX_BOT (die=DAY, retries=N, stuck=SECONDS)";
            return std::nullopt;
        }
    }
    return options;
}

std::optional<BotOptions> BotOptions::FromEnvironment(std::string& error) {
    const char* text = std::getenv("TARVIX_BOT");
    return Parse(text ? text : "", error);
}

} // namespace scripts::bot
