/*
 * Finds the objects a script refers to. findObjects walks the visible part of the tree and tests
 * each object's name, then its texture name, with wildcardMatch.
 */
#include "platform/headless/ObjectFinder.h"

#include "engine/Container.h"

namespace emberkin::platform {

// An empty pattern matches only empty text. With "a*c" on "abcc", the star first takes "b"; the
// text left after the first "c" then makes it take "bc", and the match succeeds.
bool wildcardMatch(std::string_view pattern, std::string_view text) {
    // Greedy match with backtracking to the last star: linear in practice and
    // never recursive, whatever the pattern.
    std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

namespace {
// Children come before their parent, and the last child first, because later ones are drawn on
// top. A hidden object ends the walk for its whole subtree.
void collect(ek::DisplayObject& obj, std::string_view pattern,
             std::vector<ek::DisplayObject*>& out) {
    if (!obj.visible()) return;
    if (auto* c = dynamic_cast<ek::Container*>(&obj)) {
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) collect(**it, pattern, out);
    }
    if (wildcardMatch(pattern, obj.name())) {
        out.push_back(&obj);
        // Returning here keeps an object whose name and texture both match from being listed
        // twice.
        return;
    }
    std::string tex = obj.textureName();
    if (!tex.empty() && wildcardMatch(pattern, tex)) out.push_back(&obj);
}
}  // namespace

std::vector<ek::DisplayObject*> findObjects(ek::DisplayObject& root, std::string_view pattern) {
    std::vector<ek::DisplayObject*> out;
    collect(root, pattern, out);
    return out;
}

ek::Point stageCentre(const ek::DisplayObject& obj) {
    ek::Rect r = obj.getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace emberkin::platform
