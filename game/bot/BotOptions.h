#pragma once

#include <optional>
#include <string>

namespace scripts::bot {

/// How the bot plays, from the environment variable TARVIX_BOT: comma-separated `key=value` pairs,
/// e.g. `die=1,retries=1`. Keys: `die` (walk into the monster once on that day; 0 never), `retries` (times
/// the game-over screen's retry is pressed before the bot gives up through the menu button), `stuck` (game
/// seconds without a finished step after which the bot gives up and the run fails with exit code 5).
struct BotOptions {
    int dieOnDay = 0;
    int retries = 0;
    float stuckSeconds = 300.0f;

    /// The options of `text`, or the error naming the first bad pair.
    static std::optional<BotOptions> Parse(const std::string& text, std::string& error);
    /// The options of TARVIX_BOT (defaults when it is not set).
    static std::optional<BotOptions> FromEnvironment(std::string& error);
};

} // namespace scripts::bot
