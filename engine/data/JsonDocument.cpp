/*
 * Turns JSON text into a value tree plus a table that gives the line of each value. Builder
 * receives the reader's events and attaches values to the tree, noting one line number per value;
 * the line comes from a read pointer that TrackedIterator moves and LineCounter turns into a
 * count. Parse fills the address table only after the reader is done, since a list that grows can
 * move its elements. Load checks and reads a file, then hands its text to Parse, and both answer
 * failure with one message and null.
 */
#include "engine/data/JsonDocument.h"

#include "engine/data/MessageText.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace engine::data {
namespace {

/// A character iterator that publishes how far the JSON reader has read, so that each value can be given
/// the line the reader is on when it reports that value.
class TrackedIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedIterator() = default;
    // Copies of the iterator write to the same `published` pointer, so the position is kept
    // whichever copy the reader advances. With null, as for the end iterator, nothing is
    // published.
    TrackedIterator(const char* at, const char** published) : at_(at), published_(published) {}
    reference operator*() const { return *at_; }
    TrackedIterator& operator++() {
        ++at_;
        if (published_) *published_ = at_;
        return *this;
    }
    TrackedIterator operator++(int) {
        TrackedIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedIterator& other) const { return at_ == other.at_; }
    bool operator!=(const TrackedIterator& other) const { return at_ != other.at_; }

private:
    const char* at_ = nullptr;
    const char** published_ = nullptr;
};

/// Counts lines up to a position that only moves forward.
class LineCounter {
public:
    explicit LineCounter(const char* begin) : begin_(begin), scanned_(begin) {}
    /// Line of the character at `at` (the last character read when `at` is one past it).
    int LineAt(const char* at) {
        if (at < begin_) at = begin_;
        while (scanned_ < at) {
            if (*scanned_ == '\n') ++line_;
            ++scanned_;
        }
        return line_;
    }

private:
    const char* begin_;
    const char* scanned_;
    int line_ = 1;
};

/// Builds the document from the reader's events and notes each value's line in document order.
class Builder {
public:
    Builder(Json& root, std::string_view text, const char* const* read)
        : root_(root), begin_(text.data()), size_(text.size()), read_(read), counter_(text.data()) {}

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(Json(value)); }
    bool string(Json::string_t& value) { return Add(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name) {
        Json& object = *stack_.back();
        // An existing entry is left alone and `inserted` is false, which is how a duplicate key
        // shows. The null is a placeholder that Place overwrites with the value that follows.
        auto [it, inserted] = object.emplace(name, nullptr);
        if (!inserted) return Fail("key " + Quote(name) + " is given twice in one object");
        slot_ = &it.value();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const Json::exception& ex) {
        // Clamped, so a position past the end of the text still maps to its last character.
        const char* at = begin_ + std::min(position, size_);
        // The reader stands one past the character it could not take.
        errorLine_ = counter_.LineAt(position > 0 ? at - 1 : at);
        error_ = ReaderMessage(ex.what());
        return false;
    }

    const std::string& error() const { return error_; }
    int errorLine() const { return errorLine_; }
    const std::vector<int>& lines() const { return lines_; }

private:
    /// Line of the last character read. A number is reported once the reader has seen the character after
    /// it, which is still on the number's line (a line break ends the line it is on).
    int CurrentLine() {
        const char* at = *read_;
        if (at > begin_) --at;
        return counter_.LineAt(at);
    }
    // Attaches the value to the innermost open container, or as the root, and returns its address
    // in the tree, which Open needs to fill a container in place.
    Json* Place(Json&& value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }
    bool Add(Json&& value) {
        lines_.push_back(CurrentLine());
        Place(std::move(value));
        return true;
    }
    bool Open(Json&& container) {
        lines_.push_back(CurrentLine());
        // Checked before the push: with 256 containers open the next one is refused, so the stack
        // never holds more than kMaxDepth.
        if (static_cast<int>(stack_.size()) >= JsonDocument::kMaxDepth)
            return Fail("nested deeper than " + std::to_string(JsonDocument::kMaxDepth) + " levels");
        stack_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }
    bool Fail(std::string message) {
        errorLine_ = CurrentLine();
        error_ = std::move(message);
        return false;
    }
    static std::string ReaderMessage(std::string_view what) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." → "syntax
        // error ..."
        const size_t column = what.find("column ");
        // Without a "column " the search starts at the front, then falls back to the "] " after
        // the exception's name. Both separators are two characters long, so the + 2 below fits
        // either.
        size_t colon = what.find(": ", column == std::string_view::npos ? 0 : column);
        if (colon == std::string_view::npos) colon = what.find("] ");
        std::string_view tail = colon == std::string_view::npos ? what : what.substr(colon + 2);
        return "bad JSON: " + Printable(tail);
    }

    Json& root_;
    const char* begin_;
    size_t size_;
    const char* const* read_;
    LineCounter counter_;
    // The open containers, outermost first. The pointers hold because only the innermost container
    // gains values; its parent cannot grow, and so move it, until it is closed.
    std::vector<Json*> stack_;
    // Where the value of the last key goes. Place uses it before the object takes its next key,
    // which could move the entries.
    Json* slot_ = nullptr;
    std::vector<int> lines_;
    std::string error_;
    int errorLine_ = 1;
};

} // namespace

std::unique_ptr<JsonDocument> JsonDocument::Parse(std::string_view text, std::string fileName,
                                                  std::vector<std::string>& errors) {
    std::unique_ptr<JsonDocument> doc(new JsonDocument(std::move(fileName)));
    const char* begin = text.data();
    const char* read = begin;
    Builder builder(doc->root_, text, &read);
    // The last two arguments refuse text after the document's value and skip comments. A Builder
    // method that returns false stops the reader, which makes the result false as well.
    const bool ok =
        Json::sax_parse(TrackedIterator(begin, &read), TrackedIterator(begin + text.size(), nullptr),
                        &builder, nlohmann::json::input_format_t::json, true, true);
    if (!ok) {
        errors.push_back(doc->fileName_ + ":" + std::to_string(builder.errorLine()) + ": " +
                         (builder.error().empty() ? std::string("bad JSON") : builder.error()));
        return nullptr;
    }
    // Values were noted in document order; a walk in the same order pairs each with its line.
    const std::vector<int>& lines = builder.lines();
    size_t next = 0;
    doc->lines_.reserve(lines.size());
    std::vector<const Json*> pending{&doc->root_};
    while (!pending.empty()) {
        const Json* value = pending.back();
        pending.pop_back();
        doc->lines_[value] = next < lines.size() ? lines[next] : 0;
        ++next;
        if (value->is_structured()) {
            const size_t first = pending.size();
            for (const Json& child : *value)
                pending.push_back(&child);
            // The stack hands out its last entry first, so the children are reversed. For [[1],2]
            // the lines were noted for the outer list, the inner list, 1 and 2; unreversed, the 2
            // would get the inner list's line.
            std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
        }
    }
    return doc;
}

std::unique_ptr<JsonDocument> JsonDocument::Load(const std::filesystem::path& path, std::string fileName,
                                                 std::vector<std::string>& errors) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        errors.push_back(fileName + ": no such file");
        return nullptr;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        errors.push_back(fileName + ": " +
                         (ec ? "cannot tell the file's size"
                             : "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB"));
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // A read that yields fewer bytes than asked fails the stream, so a file that shrank since the
    // size check is refused, not parsed in part.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        errors.push_back(fileName + ": cannot be read (" + std::strerror(errno) + ")");
        return nullptr;
    }
    return Parse(text, std::move(fileName), errors);
}

int JsonDocument::LineOf(const Json& value) const {
    // The lookup is by address: a copy of a value, though equal, gives 0.
    auto it = lines_.find(&value);
    return it == lines_.end() ? 0 : it->second;
}

std::string JsonDocument::Where(const Json& value) const {
    return fileName_ + ":" + std::to_string(LineOf(value));
}

} // namespace engine::data
