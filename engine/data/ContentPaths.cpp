/*
 * Finds the content folder and turns content paths into existing files. One process-wide state
 * holds the root; the first contentRoot() call fills it by searching, unless SetContentRoot has
 * already done so, and Resolve consults it for relative paths.
 */
#include "engine/data/ContentPaths.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine::data {
namespace {

namespace fs = std::filesystem;

struct RootState {
    fs::path root;
    // Kept apart from root so that a search that found nothing is remembered too, and neither it
    // nor its warning is repeated.
    bool searched = false;
};
RootState& State() {
    static RootState state;
    return state;
}

bool IsFolder(const fs::path& p) {
    // With an error_code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

fs::path SearchRoot() {
    if (const char* env = std::getenv("TARVIX_CONTENT"); env && *env) {
        if (IsFolder(env)) return fs::path(env);
        engine::core::Log::Warning(std::string("DATA: TARVIX_CONTENT names no folder: ") + env);
    }
    std::error_code ec;
    // For /opt/app/build/tool this tries /opt/app/build/content, then /opt/app/content. Where
    // /proc is absent the read fails and the step is skipped.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = exe.parent_path();
        for (const fs::path& candidate : {dir / "content", dir.parent_path() / "content"})
            if (IsFolder(candidate)) return candidate;
    }
#ifdef TARVIX_SOURCE_DIR
    if (const fs::path source = fs::path(TARVIX_SOURCE_DIR) / "content"; IsFolder(source)) return source;
#endif
    engine::core::Log::Warning("DATA: no content folder found (set TARVIX_CONTENT)");
    return {};
}

} // namespace

const fs::path& ContentPaths::contentRoot() {
    RootState& s = State();
    if (!s.searched) {
        s.root = SearchRoot();
        s.searched = true;
    }
    return s.root;
}

void ContentPaths::SetContentRoot(const fs::path& root) {
    State().root = root;
    // An empty root leaves searched false, so the next contentRoot() searches again.
    State().searched = !root.empty();
}

std::optional<fs::path> ContentPaths::Resolve(std::string_view contentPath) {
    if (contentPath.empty()) return std::nullopt;
    const fs::path asGiven(contentPath);
    fs::path file = asGiven;
    // Absolute paths skip the root, so they resolve even without a content folder.
    if (!asGiven.is_absolute()) {
        const fs::path& root = contentRoot();
        if (root.empty()) return std::nullopt;
        file = root / asGiven;
    }
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

} // namespace engine::data
