#pragma once

#include "engine/data/Json.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::data {

/// A parsed JSON file (comments allowed) that remembers the line of every value, so that errors about its
/// contents can name `file:line`. Duplicate keys in one object are refused. Values never move after the
/// parse: LineOf answers for any value reached from root().
class JsonDocument {
public:
    /// Deepest nesting of objects and arrays accepted.
    static constexpr int kMaxDepth = 256;
    /// Largest file read, in bytes.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    /// Parses `text`; on failure appends one "fileName:line: what is wrong" to `errors` and returns null.
    static std::unique_ptr<JsonDocument> Parse(std::string_view text, std::string fileName,
                                               std::vector<std::string>& errors);

    /// Reads and parses the file at `path`; messages name it `fileName`.
    static std::unique_ptr<JsonDocument> Load(const std::filesystem::path& path, std::string fileName,
                                              std::vector<std::string>& errors);

    const Json& root() const { return root_; }
    const std::string& fileName() const { return fileName_; }
    /// 1-based line where `value` starts; 0 for a value that is not part of this document.
    int LineOf(const Json& value) const;
    /// "fileName:line" of `value`.
    std::string Where(const Json& value) const;

private:
    explicit JsonDocument(std::string fileName) : fileName_(std::move(fileName)) {}

    std::string fileName_;
    Json root_;
    std::unordered_map<const Json*, int> lines_;
};

} // namespace engine::data
