/*
 * Turns tagged label text into styled runs plus the plain string a player reads. ParseRichText
 * scans the bytes and cuts them into literal stretches, line breaks and tags; a Parser holds the
 * open colours and the bold depth and stamps them on the runs it appends. Text in front of a tag
 * has to be written out before the tag is applied, or it would take on the new style. A tag body
 * that Tag rejects goes back into the literal text. NamedColor and HexColor serve the color tag
 * and can also be called directly.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <utility>

#include "engine/core/TextCompare.h"

namespace klonky {
namespace {

// Decodes one UTF-8 sequence at text[i]; a broken sequence reads as U+FFFD and one byte.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that can't
    // start a sequence, such as a stray continuation byte.
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    // A sequence cut off by the end of the text also costs one byte, so the loop in Literal still
    // moves on.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return U'\uFFFD';
    }
    // The mask keeps the lead byte's payload, then each continuation byte adds six bits. For E2 82
    // AC that is 0x2, then 0x82, then 0x20AC, the euro sign.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// Takes off one matching pair; the size check keeps a lone quote from counting as both ends.
std::string_view StripQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// State of one parse. The back of colors is the colour in force, so closing a color tag brings
// back the one around it; boldDepth counts the open b tags, so nested ones need as many closers.
struct Parser {
    RichText out;
    std::vector<Color> colors;
    int boldDepth = 0;

    // Reuses the last run if it is text in the current style, else appends a new one, so literal
    // pieces split at a rejected tag end up in one run. The reference holds until the next append
    // to out.runs.
    RichRun& TextRun() {
        std::optional<Color> color =
            colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        bool bold = boldDepth > 0;
        if (out.runs.empty() || out.runs.back().kind != RichRun::Kind::Text ||
            out.runs.back().color != color || out.runs.back().bold != bold) {
            RichRun run;
            run.color = color;
            run.bold = bold;
            out.runs.push_back(std::move(run));
        }
        return out.runs.back();
    }

    // The run gets decoded code points, while plain gets the bytes as they came, broken sequences
    // included.
    void Literal(std::string_view text) {
        RichRun& run = TextRun();
        for (size_t i = 0; i < text.size();) run.text.push_back(DecodeUtf8(text, i));
        out.plain.append(text);
    }

    // Appends a run without text in the current style; for sprites and positions the caller then
    // fills in the value on out.runs.back().
    void Push(RichRun::Kind kind) {
        RichRun run;
        run.kind = kind;
        run.color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        run.bold = boldDepth > 0;
        out.runs.push_back(std::move(run));
    }

    // Applies one tag's body (between < and >); false when it is not a tag we know.
    bool Tag(std::string_view body) {
        if (EqualsIgnoringCase(body, "b")) return ++boldDepth, true;
        // A closer with nothing open is still accepted, so it vanishes from the text and the depth
        // stays at 0.
        if (EqualsIgnoringCase(body, "/b")) {
            if (boldDepth > 0) --boldDepth;
            return true;
        }
        if (EqualsIgnoringCase(body, "/color")) {
            if (!colors.empty()) colors.pop_back();
            return true;
        }
        if (EqualsIgnoringCase(body, "br")) {
            Push(RichRun::Kind::LineBreak);
            out.plain.push_back('\n');
            return true;
        }
        size_t eq = body.find('=');
        if (eq == std::string_view::npos) return false;
        std::string_view name = body.substr(0, eq);
        std::string_view value = StripQuotes(body.substr(eq + 1));
        if (EqualsIgnoringCase(name, "color")) {
            // Values are checked before state is touched: a false return must leave no trace,
            // because the caller then prints the tag as text.
            std::optional<Color> color =
                value.starts_with('#') ? HexColor(value) : NamedColor(value);
            if (!color) return false;
            colors.push_back(*color);
            return true;
        }
        if (EqualsIgnoringCase(name, "sprite")) {
            int index = -1;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
            // The whole value has to be a number from 0 to ICON_COUNT - 1, so "3x" and "-1" are
            // refused.
            if (ec != std::errc() || ptr != value.data() + value.size() || index < 0 ||
                index >= ICON_COUNT)
                return false;
            Push(RichRun::Kind::Sprite);
            out.runs.back().sprite = index;
            return true;
        }
        if (EqualsIgnoringCase(name, "pos")) {
            if (!value.ends_with('%')) return false;
            // strtof needs a terminated string, hence the copy without the percent sign. An empty
            // number needs its own test below, since there end equals the start and would pass as
            // fully read. "25%" gives 0.25.
            std::string number(value.substr(0, value.size() - 1));
            char* end = nullptr;
            float percent = std::strtof(number.c_str(), &end);
            if (number.empty() || end != number.c_str() + number.size()) return false;
            Push(RichRun::Kind::Pos);
            out.runs.back().position = percent / 100.0f;
            return true;
        }
        return false;
    }
};

}  // namespace

std::optional<Color> NamedColor(std::string_view name) {
    // Bright game-palette versions of the usual names: readable on dark and light panels.
    static constexpr std::array<std::pair<std::string_view, Color>, 15> NAMES = {{
        {"red", Color::Rgb(0xFF3B3B)},
        {"green", Color::Rgb(0x3CD33C)},
        {"blue", Color::Rgb(0x2F80FF)},
        {"yellow", Color::Rgb(0xFFD21F)},
        {"orange", Color::Rgb(0xFF8A00)},
        {"purple", Color::Rgb(0xA64DFF)},
        {"white", Color::Rgb(0xFFFFFF)},
        {"black", Color::Rgb(0x000000)},
        {"grey", Color::Rgb(0x8A8A8A)},
        {"gray", Color::Rgb(0x8A8A8A)},
        {"cyan", Color::Rgb(0x22D3EE)},
        {"magenta", Color::Rgb(0xFF4FD8)},
        {"pink", Color::Rgb(0xFF7EB6)},
        {"brown", Color::Rgb(0x9A5B2E)},
        {"lightblue", Color::Rgb(0x8FD3FF)},
    }};
    for (const auto& [n, c] : NAMES)
        if (EqualsIgnoringCase(n, name)) return c;
    return std::nullopt;
}

std::optional<Color> HexColor(std::string_view hex) {
    if (!hex.starts_with('#')) return std::nullopt;
    hex.remove_prefix(1);
    // At most eight hex digits get through, which fit a uint32_t, so the parse below can't
    // overflow.
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    uint32_t value = 0;
    auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (ec != std::errc() || ptr != hex.data() + hex.size()) return std::nullopt;
    if (hex.size() == 3) {
        // Multiplying by 17 repeats a hex digit: 0x8 becomes 0x88. So #f80 gives 255, 136, 0.
        auto nibble = [&](int shift) {
            return static_cast<uint8_t>(((value >> shift) & 0xF) * 17);
        };
        return Color{nibble(8), nibble(4), nibble(0), 255};
    }
    if (hex.size() == 6) return Color::Rgb(value);
    // Alpha is the last pair: #ff000080 splits into 0xFF0000 and alpha 128.
    return Color::Rgb(value >> 8, static_cast<uint8_t>(value & 0xFF));
}

RichText ParseRichText(std::string_view text) {
    Parser parser;
    size_t literalStart = 0;
    // Hands over the bytes from literalStart up to end. Inside the loop literalStart must be moved
    // afterwards, or the same text is written twice.
    auto flush = [&](size_t end) {
        if (end > literalStart) parser.Literal(text.substr(literalStart, end - literalStart));
    };
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '\n') {
            flush(i);
            parser.Push(RichRun::Kind::LineBreak);
            parser.out.plain.push_back('\n');
            literalStart = ++i;
            continue;
        }
        // Dropped without a break of its own, so CRLF counts as one line break.
        if (c == '\r') {
            flush(i);
            literalStart = ++i;
            continue;
        }
        if (c == '<') {
            // Looks for the next angle bracket of either kind. If that is another '<', this one is
            // plain text and the later one gets its own try.
            size_t close = text.find_first_of("<>", i + 1);
            if (close != std::string_view::npos && text[close] == '>') {
                std::string_view body = text.substr(i + 1, close - i - 1);
                flush(i);
                if (parser.Tag(body)) {
                    literalStart = i = close + 1;
                    continue;
                }
                // Not ours: it stays part of the literal text.
                literalStart = i;
            }
        }
        ++i;
    }
    flush(text.size());
    // out is a member of the local, not a local itself, so without the move it would be copied.
    return std::move(parser.out);
}

std::string PlainText(std::string_view text) {
    return ParseRichText(text).plain;
}

// Writes the enum's number, the same index that Tag reads back.
std::string SpriteTag(Icon icon) {
    return "<sprite=" + std::to_string(static_cast<int>(icon)) + ">";
}

}  // namespace klonky
