/*
 * Writes a display tree as one line of JSON by walking it depth first and appending to a single
 * string. Keys come in a fixed order and numbers go through one formatter, which keeps the text
 * repeatable. Hidden objects are written too, marked by their "visible" value.
 */
#include "platform/headless/TreeDump.h"

#include <cmath>
#include <cstdio>

#include "engine/Container.h"
#include "engine/TextField.h"
#include "engine/Trace.h"

namespace emberkin::platform {

namespace {

// JSON has no NaN or infinity, hence null. The largest float needs 39 digits, a sign, a point,
// three decimals and the terminator, 45 bytes, so the buffer holds any value. A tiny negative such
// as -0.0004 would print as "-0.000".
void number(std::string& out, float v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", double(v));
    // "-0.000" and "0.000" are the same place.
    if (std::string_view(buf) == "-0.000")
        out += "0.000";
    else
        out += buf;
}

void dump(std::string& out, const ek::DisplayObject& obj) {
    out += "{\"class\":";
    out += ek::jsonQuote(obj.className());
    out += ",\"name\":";
    out += ek::jsonQuote(obj.name());
    out += ",\"texture\":";
    out += ek::jsonQuote(obj.textureName());
    out += ",\"x\":";
    number(out, obj.x());
    out += ",\"y\":";
    number(out, obj.y());
    ek::Rect b = obj.getBounds(nullptr);
    out += ",\"bounds\":[";
    number(out, b.x);
    out += ',';
    number(out, b.y);
    out += ',';
    number(out, b.width);
    out += ',';
    number(out, b.height);
    out += "],\"alpha\":";
    number(out, obj.alpha());
    out += obj.visible() ? ",\"visible\":true" : ",\"visible\":false";
    out += obj.touchable() ? ",\"touchable\":true" : ",\"touchable\":false";
    if (auto* tf = dynamic_cast<const ek::TextField*>(&obj)) {
        out += ",\"text\":";
        out += ek::jsonQuote(tf->text());
    }
    // Children keep the container's own order, the reverse of the order in which findObjects
    // visits them. A container without children still gets an empty array.
    if (auto* c = dynamic_cast<const ek::Container*>(&obj)) {
        out += ",\"children\":[";
        bool first = true;
        for (const auto& child : c->children()) {
            if (!first) out += ',';
            first = false;
            dump(out, *child);
        }
        out += ']';
    }
    out += '}';
}

}  // namespace

std::string treeToJson(const ek::DisplayObject& root) {
    std::string out;
    dump(out, root);
    return out;
}

}  // namespace emberkin::platform
