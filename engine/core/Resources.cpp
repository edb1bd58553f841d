/*
 * Turns resource paths into existing files below one assets root. The root is searched for on
 * first use and kept in process-wide state, and a relative path is then tried against it as given
 * and with each extension.
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine::core {
namespace {

namespace fs = std::filesystem;

struct RootState {
    fs::path root;
    // Also set after a search that found nothing, so the search and its warning are not repeated
    // on each lookup.
    bool searched = false;
};
RootState& State() {
    static RootState state;
    return state;
}

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

fs::path SearchRoot() {
    if (const char* env = std::getenv("TARVIX_ASSETS"); env && *env) {
        if (IsFolder(env)) return fs::path(env);
        // A wrong setting only warns; the search goes on with the remaining places.
        Log::Warning(std::string("RESOURCES: TARVIX_ASSETS names no folder: ") + env);
    }
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = exe.parent_path();
        // For /game/bin/app this tries /game/bin/assets, then /game/assets.
        for (const fs::path& candidate : {dir / "assets", dir.parent_path() / "assets"})
            if (IsFolder(candidate)) return candidate;
    }
#ifdef TARVIX_SOURCE_DIR
    if (const fs::path source = fs::path(TARVIX_SOURCE_DIR) / "assets"; IsFolder(source)) return source;
#endif
    Log::Warning("RESOURCES: no assets folder found (set TARVIX_ASSETS)");
    return {};
}

} // namespace

const fs::path& Resources::assetsRoot() {
    RootState& s = State();
    if (!s.searched) {
        s.root = SearchRoot();
        s.searched = true;
    }
    return s.root;
}

void Resources::SetAssetsRoot(const fs::path& root) {
    State().root = root;
    // An empty root clears the flag, so the next assetsRoot() call searches again.
    State().searched = !root.empty();
}

std::optional<fs::path> Resources::Resolve(std::string_view resourcePath,
                                           std::initializer_list<std::string_view> extensions) {
    if (resourcePath.empty()) return std::nullopt;
    const fs::path asGiven(resourcePath);
    if (asGiven.is_absolute()) {
        if (IsFile(asGiven)) return asGiven;
        return std::nullopt;
    }
    const fs::path& root = assetsRoot();
    if (root.empty()) return std::nullopt;
    const fs::path base = root / asGiven;
    if (asGiven.has_extension() && IsFile(base)) return base;
    for (std::string_view ext : extensions) {
        fs::path candidate = base;
        // Appends rather than replaces: "door.v2" with ".wav" becomes "door.v2.wav".
        candidate += ext;
        if (IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

} // namespace engine::core
