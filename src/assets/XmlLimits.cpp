/*
 * Guards the reading of XML media descriptions. load runs prescan over the raw text, lets pugixml
 * build the tree only if that passes, and then counts the finished tree again. AttributeReader
 * reads typed attributes from the resulting nodes and keeps the first error, using the original
 * text to turn node offsets into line numbers. Functions that return a string report success with
 * an empty one, and the reader's methods report failure with false.
 */
#include "assets/XmlLimits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/NumberText.h"

namespace emberkin::xml {

namespace {

std::size_t lineAt(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + std::size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
}

// Attribute values go into messages in quotes, cut short when they are long.
std::string quoted(std::string_view value) {
    constexpr std::size_t kShown = 60;
    if (value.size() <= kShown) return "\"" + std::string(value) + "\"";
    return "\"" + std::string(value.substr(0, kShown)) + "...\"";
}

// substr throws when `i` is beyond the end, so `i` must be a position inside the text, as the
// results of find are.
bool startsAt(std::string_view text, std::size_t i, std::string_view what) {
    return text.substr(i, what.size()) == what;
}

// Counts depth and elements of a parsed tree without recursion.
std::string checkTree(const pugi::xml_document& doc, const std::string& fileName) {
    std::size_t elements = 0;
    // The root element is visited at depth 0, which is level 1; an element at depth 16 would be
    // level 17 and is refused.
    int depth = 0;
    pugi::xml_node node = doc.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            if (++elements > kMaxElements) {
                return fileName + ": more than 100000 elements";
            }
            if (depth + 1 > kMaxDepth) {
                return fileName + ": elements nested deeper than 16 levels";
            }
        }
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs until a node has a next sibling. From the last top-level node this reaches the
        // document itself, whose parent is null, and that ends the outer loop.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node) node = node.next_sibling();
    }
    return {};
}

}  // namespace

// Scans from one '<' to the next and keeps only a position and two counters, so the cost stays
// linear and no memory grows with the nesting. Matching of tag names is left to the parser.
std::string prescan(std::string_view text, const std::string& fileName) {
    if (text.size() > kMaxDocumentBytes) {
        return fileName + ": document is larger than 8 MiB (" + std::to_string(text.size()) +
               " bytes)";
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return fileName + ": document is empty";
    }
    auto fail = [&](std::size_t at, const std::string& what) {
        return fileName + " line " + std::to_string(lineAt(text, at)) + ": " + what;
    };
    std::size_t elements = 0;
    int depth = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while ((i = text.find('<', i)) != std::string_view::npos) {
        // Moves `i` behind the closing mark, or returns an error for the line where the construct
        // began. Searching from behind the opening mark keeps "<!-->" from counting as a complete
        // comment.
        auto skipTo = [&](std::string_view end, std::size_t from,
                          const char* what) -> std::optional<std::string> {
            std::size_t e = text.find(end, from);
            if (e == std::string_view::npos) return fail(i, std::string("unterminated ") + what);
            i = e + end.size();
            return std::nullopt;
        };
        if (startsAt(text, i, "<!--")) {
            if (auto e = skipTo("-->", i + 4, "comment")) return *e;
            continue;
        }
        if (startsAt(text, i, "<![CDATA[")) {
            if (auto e = skipTo("]]>", i + 9, "CDATA section")) return *e;
            continue;
        }
        if (startsAt(text, i, "<?")) {
            if (auto e = skipTo("?>", i + 2, "processing instruction")) return *e;
            continue;
        }
        // Comments and CDATA sections also begin with "<!", so they must have been handled above
        // before this refusal.
        if (startsAt(text, i, "<!")) {
            return fail(i, "document type declarations are not allowed");
        }
        if (startsAt(text, i, "</")) {
            if (auto e = skipTo(">", i + 2, "end tag")) return *e;
            // A surplus end tag must not push the depth below 0, or later elements could nest
            // deeper than the limit unnoticed.
            if (depth > 0) --depth;
            continue;
        }
        // A start tag: find its '>' outside quoted attribute values.
        std::size_t j = i + 1;
        // Holds the quote character that opened the current value, or 0 outside a value. Only the
        // same character closes it, so the '>' in a="x>y" does not end the tag.
        char quote = 0;
        for (; j < n; ++j) {
            char ch = text[j];
            if (quote) {
                if (ch == quote) quote = 0;
            } else if (ch == '"' || ch == '\'') {
                quote = ch;
            } else if (ch == '>') {
                break;
            }
        }
        if (j >= n) return fail(i, "unterminated tag");
        if (++elements > kMaxElements) return fail(i, "more than 100000 elements");
        if (depth + 1 > kMaxDepth) return fail(i, "elements nested deeper than 16 levels");
        // In "<a/>" the '>' is at 3 and the '/' at 2. Such an element adds no depth for those
        // after it, but its own level was already checked above.
        bool selfClosing = j > i + 1 && text[j - 1] == '/';
        if (!selfClosing) ++depth;
        i = j + 1;
    }
    return {};
}

std::string load(pugi::xml_document& doc, std::string_view text, const std::string& fileName) {
    if (std::string e = prescan(text, fileName); !e.empty()) return e;
    // The encoding is fixed to UTF-8, so the text is not converted first and the parser's error
    // offset can be used as a byte offset into `text`.
    pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        return fileName + " line " + std::to_string(lineAt(text, std::size_t(parsed.offset))) +
               ": not well-formed XML (" + parsed.description() + ")";
    }
    if (!doc.document_element()) return fileName + ": no root element";
    return checkTree(doc, fileName);
}

// Checks the text of the path only; whether the file exists is not looked at.
bool isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (char ch : path) {
        // Compared as unsigned, bytes above 0x7F are not mistaken for control characters, so UTF-8
        // names pass.
        auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u == 0x7F || ch == '\\' || ch == ':') return false;
    }
    // Compares whole segments: "a/../b" is refused, while "a..b" passes. A missing slash makes the
    // end of the path the end of the segment, so a final ".." is caught too.
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (path.substr(start, slash - start) == "..") return false;
        start = slash + 1;
    }
    return true;
}

std::string AttributeReader::where(const pugi::xml_node& node) const {
    std::string w = _fileName;
    // pugixml gives a negative offset when it has no position for the node; the line number is
    // then left out.
    std::ptrdiff_t offset = node.offset_debug();
    if (offset >= 0) w += " line " + std::to_string(lineAt(_text, std::size_t(offset)));
    w += ": <";
    w += node.name();
    if (const char* name = node.attribute("name").value(); *name) {
        w += " name=";
        w += quoted(name);
    }
    w += '>';
    return w;
}

// Later failures do not replace the first message. The result is false in either case, so callers
// can return it directly.
bool AttributeReader::fail(const pugi::xml_node& node, const std::string& what) {
    if (_error.empty()) _error = where(node) + ": " + what;
    return false;
}

// `out` is written only on success. The limits are 64-bit but the result is an int, so callers
// must pass a range that fits an int.
bool AttributeReader::integer(const pugi::xml_node& node, const char* name, std::int64_t min,
                              std::int64_t max, int& out) {
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr) return fail(node, std::string("attribute \"") + name + "\" is missing");
    auto v = ek::parseInteger(attr.value(), min, max);
    if (!v) {
        return fail(node, std::string("attribute \"") + name + "\" must be a whole number from " +
                              std::to_string(min) + " to " + std::to_string(max) + ", not " +
                              quoted(attr.value()));
    }
    out = int(*v);
    return true;
}

bool AttributeReader::real(const pugi::xml_node& node, const char* name, double& out) {
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr) return fail(node, std::string("attribute \"") + name + "\" is missing");
    auto v = ek::parseReal(attr.value());
    if (!v) {
        return fail(node, std::string("attribute \"") + name +
                              "\" is not a number: " + quoted(attr.value()));
    }
    out = *v;
    return true;
}

bool AttributeReader::text(const pugi::xml_node& node, const char* name, std::string& out) {
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr) return fail(node, std::string("attribute \"") + name + "\" is missing");
    // A missing attribute and an empty one get different messages.
    if (!*attr.value()) return fail(node, std::string("attribute \"") + name + "\" is empty");
    out = attr.value();
    return true;
}

// Unlike the other readers, this may leave the refused text in `out`, because text() fills it
// before the path is checked.
bool AttributeReader::path(const pugi::xml_node& node, const char* name, std::string& out) {
    if (!text(node, name, out)) return false;
    if (!isSafeRelativePath(out)) {
        return fail(node, std::string("attribute \"") + name +
                              "\" is not a relative path inside the media: " + quoted(out));
    }
    return true;
}

}  // namespace emberkin::xml
