/*
 * Turns script text into a list of commands, or into error messages that name the file and line.
 * Load reads a whole file and hands it to Parse, which takes one line at a time: Tokenize splits
 * it into words, then ParseTokens checks them against the kSpecs table and fills a ScriptCommand.
 * A bad line does not stop the parse, so one run reports the first problem of each faulty line.
 * Key and object names are passed on as text, unchecked here.
 */
#include "engine/input/Script.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace engine::input {
namespace {

// The quotes are stripped from the text, so the flag is what tells ParseTokens that a quoted first
// word cannot be a command.
struct Token {
    std::string text;
    bool quoted = false;
};

/// What one command looks like. `args` has one letter per argument after the sub-word:
/// N a name, n any number, s seconds from 0, p seconds above 0, f a factor from 0, i a pointer id.
struct Spec {
    std::string_view word;
    ScriptOp op;
    // Order matters for key and pointer: the index of the sub-word is cast straight to KeyAction
    // or PointerPhase.
    std::string_view subs; ///< Allowed sub-words ("down|up|press"), empty when there is none.
    std::string_view args;
    int optional; ///< How many trailing arguments may be left out.
    std::string_view usage;
};

// Optional arguments are counted from the end: teleport has five letters and 2 optional, so it
// takes three to five numbers.
constexpr std::array kSpecs = {
    Spec{"wait", ScriptOp::Wait, "", "s", 0, "wait S"},
    Spec{"until", ScriptOp::Until, "", "Np", 1, "until STATE [TIMEOUT]"},
    Spec{"key", ScriptOp::Key, "down|up|press", "N", 0, "key down|up|press NAME"},
    Spec{"mouse", ScriptOp::MouseMove, "move", "nn", 0, "mouse move DX DY"},
    Spec{"pointer", ScriptOp::Pointer, "down|move|up", "nni", 1, "pointer down|move|up X Y [ID]"},
    Spec{"drag", ScriptOp::Drag, "", "nnnns", 0, "drag X1 Y1 X2 Y2 S"},
    Spec{"click", ScriptOp::Click, "", "N", 0, "click NAME"},
    Spec{"teleport", ScriptOp::Teleport, "", "nnnnn", 2, "teleport X Y Z [YAW [PITCH]]"},
    Spec{"face", ScriptOp::Face, "", "N", 0, "face NAME"},
    Spec{"goto", ScriptOp::Goto, "", "N", 0, "goto NAME"},
    Spec{"give", ScriptOp::Give, "", "N", 0, "give ITEM"},
    Spec{"use", ScriptOp::Use, "", "NN", 0, "use ITEM NAME"},
    Spec{"timescale", ScriptOp::TimeScale, "", "f", 0, "timescale F"},
    Spec{"screenshot", ScriptOp::Screenshot, "", "N", 0, "screenshot FILE"},
    Spec{"quit", ScriptOp::Quit, "", "", 0, "quit"},
};

// Carriage return counts as blank so that files with CRLF line ends parse; newline is absent
// because Parse has already split on it.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

/// Splits a line into tokens up to its comment. Returns an error text, or nothing.
std::optional<std::string> Tokenize(std::string_view line, std::vector<Token>& tokens,
                                    std::size_t& contentEnd) {
    std::size_t i = 0;
    contentEnd = line.size();
    while (i < line.size()) {
        const char c = line[i];
        if (IsBlank(c)) {
            ++i;
        } else if (c == '#') {
            // For click "Big Door" # x this is 17, the position of the #. A # inside quotes does
            // not get here, because the quoted branch jumps past the closing quote.
            contentEnd = i;
            return std::nullopt;
        } else if (c == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return "unterminated quote";
            if (close + 1 < line.size() && !IsBlank(line[close + 1]) && line[close + 1] != '#')
                return "a quoted name must be followed by a blank";
            if (close == i + 1) return "empty quoted name";
            tokens.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
            i = close + 1;
        } else {
            const std::size_t start = i;
            while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
                if (line[i] == '"')
                    return "stray quote in '" + std::string(line.substr(start, i - start + 1)) + "'";
                ++i;
            }
            tokens.push_back({std::string(line.substr(start, i - start)), false});
        }
    }
    return std::nullopt;
}

// The whole text must be used up, so 1.5x, +1 and a quoted number with a blank in front all fail.
// from_chars does accept inf and nan, which the finite test turns away.
std::optional<double> ParseNumber(const std::string& text) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

/// Sub-word index in "a|b|c", or -1.
int SubIndex(std::string_view subs, std::string_view word) {
    int index = 0;
    while (!subs.empty()) {
        const std::size_t bar = subs.find('|');
        if (subs.substr(0, bar) == word) return index;
        if (bar == std::string_view::npos) break;
        subs.remove_prefix(bar + 1);
        ++index;
    }
    return -1;
}

std::string ListSubs(std::string_view subs) {
    std::string out;
    std::size_t count = 1;
    for (char c : subs)
        count += c == '|';
    std::size_t index = 0;
    while (!subs.empty()) {
        const std::size_t bar = subs.find('|');
        if (index > 0) out += index + 1 == count ? " or " : ", ";
        out += subs.substr(0, bar);
        ++index;
        if (bar == std::string_view::npos) break;
        subs.remove_prefix(bar + 1);
    }
    return out;
}

/// Parses the tokens of one line into `command`. Returns an error text, or nothing.
std::optional<std::string> ParseTokens(const std::vector<Token>& tokens, ScriptCommand& command) {
    // Needs at least one token; Parse skips lines that have none. After an error the command may
    // be half filled, and Parse discards it.
    const Spec* spec = nullptr;
    for (const Spec& s : kSpecs)
        if (!tokens[0].quoted && s.word == tokens[0].text) spec = &s;
    if (!spec) return "unknown command '" + tokens[0].text + "'";
    command.op = spec->op;

    std::size_t next = 1;
    if (!spec->subs.empty()) {
        const int sub = next < tokens.size() ? SubIndex(spec->subs, tokens[next].text) : -1;
        if (sub < 0) {
            const std::string got = next < tokens.size() ? "'" + tokens[next].text + "'" : "nothing";
            return std::string(spec->word) + " needs " + ListSubs(spec->subs) + ", got " + got;
        }
        if (spec->op == ScriptOp::Key) command.key = static_cast<KeyAction>(sub);
        if (spec->op == ScriptOp::Pointer) command.phase = static_cast<PointerPhase>(sub);
        ++next;
    }

    const std::size_t given = tokens.size() - next;
    const std::size_t most = spec->args.size();
    // teleport X Y fails because 2 + 2 < 5, while teleport X Y Z passes with 3 + 2 = 5. The upper
    // bound also keeps the index into args in range below.
    if (given > most || given + static_cast<std::size_t>(spec->optional) < most)
        return "wrong number of arguments (usage: " + std::string(spec->usage) + ")";

    for (std::size_t a = 0; a < given; ++a) {
        const char kind = spec->args[a];
        const std::string& text = tokens[next + a].text;
        if (kind == 'N') {
            command.names.push_back(text);
            continue;
        }
        const std::optional<double> value = ParseNumber(text);
        if (!value) return "'" + text + "' is not a number (usage: " + std::string(spec->usage) + ")";
        auto outOfRange = [&](std::string_view needs) {
            std::string message(spec->word);
            message.append(needs).append(", got ").append(text);
            return message;
        };
        if (kind == 's' && *value < 0.0) return outOfRange(" needs seconds from 0 up");
        if (kind == 'p' && *value <= 0.0) return outOfRange(" needs a timeout above 0 seconds");
        if (kind == 'f' && *value < 0.0) return outOfRange(" needs a factor from 0 up");
        if (kind == 'i') {
            // The range test comes before the cast, because converting a double that does not fit
            // an int is undefined. The ID has its own member and stays out of numbers, which for a
            // pointer command hold just X and Y.
            if (*value < 0.0 || *value > INT_MAX || std::floor(*value) != *value)
                return outOfRange(" ID needs a whole number from 0 up");
            command.pointerId = static_cast<int>(*value);
            continue;
        }
        // Names and numbers go to separate lists in written order, and an omitted number adds
        // nothing, so the length of the list tells whether it was given.
        command.numbers.push_back(*value);
    }
    return std::nullopt;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

ScriptParse Script::Parse(std::string_view text, std::string fileName) {
    ScriptParse result;
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++lineNumber;

        std::vector<Token> tokens;
        std::size_t contentEnd = 0;
        std::optional<std::string> error = Tokenize(line, tokens, contentEnd);
        // Blank and comment lines make no command, but they were counted above, so later line
        // numbers still match the file.
        if (!error && tokens.empty()) continue;
        ScriptCommand command;
        if (!error) error = ParseTokens(tokens, command);
        if (error) {
            result.errors.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + *error);
            continue;
        }
        command.line = lineNumber;
        // Cutting at contentEnd removes the comment, so the stored text is the command as written,
        // quotes included.
        command.text = std::string(Trim(line.substr(0, contentEnd)));
        commands.push_back(std::move(command));
    }
    // fileName can be moved from here, as the messages in the loop were its last use. Empty text
    // yields a script with no commands, not an error.
    if (result.errors.empty()) result.script = Script(std::move(fileName), std::move(commands));
    return result;
}

ScriptParse Script::Load(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        ScriptParse result;
        result.errors.push_back(path.string() + ": cannot open (" + std::strerror(errno) + ")");
        return result;
    }
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    // fread returns 0 both at the end of the file and on failure, so the stream is asked which it
    // was, before fclose makes it unusable.
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError) {
        ScriptParse result;
        result.errors.push_back(path.string() + ": cannot be read");
        return result;
    }
    return Parse(text, path.string());
}

} // namespace engine::input
