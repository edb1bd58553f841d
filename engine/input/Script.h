#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::input {

/// The command of one script line.
enum class ScriptOp {
    Wait,       ///< wait S
    Until,      ///< until STATE [TIMEOUT]
    Key,        ///< key down|up|press NAME
    MouseMove,  ///< mouse move DX DY
    Pointer,    ///< pointer down|move|up X Y [ID]
    Drag,       ///< drag X1 Y1 X2 Y2 S
    Click,      ///< click NAME
    Teleport,   ///< teleport X Y Z [YAW [PITCH]]
    Face,       ///< face NAME
    Goto,       ///< goto NAME
    Give,       ///< give ITEM
    Use,        ///< use ITEM NAME
    TimeScale,  ///< timescale F
    Screenshot, ///< screenshot FILE
    Quit,       ///< quit
};

enum class KeyAction { Down, Up, Press };
enum class PointerPhase { Down, Move, Up };

/// One parsed script line. Arguments keep their order on the line, split into names and numbers:
///   wait S: numbers {S >= 0}.                 until STATE [TIMEOUT]: names {STATE}, numbers {} or {TIMEOUT >
///   0}. key A NAME: key = A, names {NAME}.        mouse move DX DY: numbers {DX, DY} (pixels). pointer P X Y
///   [ID]: phase = P, numbers {X, Y} (pixels), pointerId = ID (default 0). drag X1 Y1 X2 Y2 S: numbers {X1,
///   Y1, X2, Y2, S >= 0}. click/face/goto NAME, give ITEM, screenshot FILE: names {NAME}.   use ITEM NAME:
///   names {ITEM, NAME}. teleport X Y Z [YAW [PITCH]]: numbers {X, Y, Z[, YAW[, PITCH]]} (metres, degrees).
///   timescale F: numbers {F >= 0}.            quit: nothing.
struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;                   ///< 1-based line in the script file.
    std::string text;               ///< The line as written, without its comment and outer blanks.
    std::vector<std::string> names; ///< Name arguments, quotes removed.
    std::vector<double> numbers;    ///< Number arguments (finite).
    KeyAction key = KeyAction::Press;
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;
};

struct ScriptParse;

/// A script file: one command a line, `#` starts a comment, blank lines are fine, names with blanks are
/// quoted
/// (`goto "Kitchen key"`; a quoted name runs to the next `"`, with no escapes). Commands are lower case.
class Script {
  public:
    /// An empty script; real ones come from Parse or Load, so every command has its arguments.
    Script() = default;

    /// Parses `text`. Each line that cannot be parsed adds an error "fileName:line: what is wrong";
    /// a script with any error is refused (its commands are empty).
    static ScriptParse Parse(std::string_view text, std::string fileName);
    /// Reads and parses a file; the file name in messages is `path` as given.
    static ScriptParse Load(const std::filesystem::path& path);

    const std::string& fileName() const { return fileName_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }

  private:
    Script(std::string fileName, std::vector<ScriptCommand> commands)
        : fileName_(std::move(fileName)), commands_(std::move(commands)) {}

    std::string fileName_;
    std::vector<ScriptCommand> commands_;
};

/// A script, or the errors that refused it.
struct ScriptParse {
    Script script;
    std::vector<std::string> errors; ///< One "file:line: what is wrong" per bad line.
    bool ok() const { return errors.empty(); }
};

} // namespace engine::input
