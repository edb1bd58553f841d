/*
 * Prepares text for messages by escaping bytes that could break or garble a line. Quote shortens
 * long text and keeps UTF-8 bytes as they are; Printable keeps the full length but escapes every
 * byte outside printable ASCII.
 */
#include "engine/data/MessageText.h"

#include <cstdio>

namespace engine::data {
namespace {

// Counts input bytes; escapes and the "..." come on top of it.
constexpr size_t kQuotedBytes = 60;

void AppendHex(std::string& out, unsigned char c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += hex;
}

} // namespace

std::string Quote(std::string_view text) {
    std::string out = "\"";
    size_t cut = text.size();
    if (cut > kQuotedBytes) {
        // If a two-byte character fills bytes 59 and 60, the cut moves from 60 to 59 and drops it
        // whole.
        cut = kQuotedBytes;
        // Never split a UTF-8 sequence: back off over continuation bytes.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    for (size_t i = 0; i < cut; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            AppendHex(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    if (cut < text.size()) out += "...";
    out += '"';
    return out;
}

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7F)
            AppendHex(out, c);
        else
            out += ch;
    }
    return out;
}

} // namespace engine::data
