/*
 * Keeps one process-wide list of atlas contributors and image painters and turns it into
 * name-sorted maps on request. Registering only stores a callable; a contributor runs inside
 * collectFrames, which hands it a fresh FrameSink and copies out the frames it adds without
 * painting them. A registration must therefore come before the collect call that is to include it.
 */
#include "FrameRegistry.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <utility>

namespace mediagen {

namespace {

struct Contributors {
    std::vector<std::pair<std::string, std::function<void(FrameSink&)>>> atlases;
    std::vector<ImageSpec> images;
};

// Function-local so that registrations from static initialisers in other files work
// whatever order those files are initialised in.
Contributors& contributors() {
    static Contributors c;
    return c;
}

}  // namespace

std::string sequenceName(const std::string& prefix, int index) {
    // The index is 0-based but the printed number starts at 1: "Smoke_Puff" and "Smoke_Puff_" with
    // index 11 both give "Smoke_Puff_0012". The zero padding keeps name order equal to frame order
    // up to 9999.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", index + 1);
    if (!prefix.empty() && prefix.back() == '_') return prefix + digits;
    return prefix + "_" + digits;
}

void FrameSink::add(const std::string& name, int width, int height, Painter paint) {
    if (width <= 0 || height <= 0)
        throw std::runtime_error("frame \"" + name + "\" has an empty size");
    frames_.push_back({name, width, height, std::move(paint)});
}

void FrameSink::addAnimation(const std::string& prefix, int count, int width, int height,
                             SequencePainter paint) {
    // Each closure holds its own copy of the painter, since it is called after this method has
    // returned. A count of zero adds nothing.
    for (int i = 0; i < count; ++i)
        add(sequenceName(prefix, i), width, height,
            [paint, i, count](cairo_t* cr) { paint(cr, i, count); });
}

void FrameSink::addButton(const std::string& prefix, int width, int height, Painter paintUp) {
    add(sequenceName(prefix, 0), width, height, paintUp);
    add(sequenceName(prefix, 1), width, height, [paintUp, width, height](cairo_t* cr) {
        // Pressed: the same button pushed in: a little smaller, lower and darker.
        cairo_push_group(cr);
        // Scales about the centre, not the corner: a 150 x 150 button ends up spanning 4.5 to
        // 145.5 across and 7.5 to 148.5 down.
        cairo_translate(cr, width / 2.0, height / 2.0 + 3.0);
        cairo_scale(cr, 0.94, 0.94);
        cairo_translate(cr, -width / 2.0, -height / 2.0);
        paintUp(cr);
        // Popping also restores the transform from before the push, so the paints below cover the
        // whole frame.
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        // ATOP keeps the existing alpha, so the black darkens the button by a quarter and leaves
        // its transparent surroundings clear.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.25);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    });
}

bool registerFrames(const std::string& atlas, std::function<void(FrameSink&)> contributor) {
    contributors().atlases.emplace_back(atlas, std::move(contributor));
    return true;
}

bool registerImage(const std::string& entry, Painter paint) {
    return registerImage(entry, 1280, 720, std::move(paint));
}

bool registerImage(const std::string& entry, int width, int height, Painter paint) {
    contributors().images.push_back({entry, width, height, std::move(paint)});
    return true;
}

std::map<std::string, std::vector<FrameSpec>> collectFrames() {
    std::map<std::string, std::vector<FrameSpec>> atlases;
    for (const auto& [atlas, contributor] : contributors().atlases) {
        FrameSink sink;
        contributor(sink);
        // Creates the entry even if the contributor added no frames, so such an atlas appears with
        // an empty list.
        auto& list = atlases[atlas];
        list.insert(list.end(), sink.frames().begin(), sink.frames().end());
    }
    for (auto& [atlas, list] : atlases) {
        std::sort(list.begin(), list.end(),
                  [](const FrameSpec& a, const FrameSpec& b) { return a.name < b.name; });
        // After sorting, equal names are neighbours, so comparing adjacent pairs finds every
        // duplicate.
        for (std::size_t i = 1; i < list.size(); ++i)
            if (list[i].name == list[i - 1].name)
                throw std::runtime_error("frame \"" + list[i].name + "\" is registered twice in " +
                                         atlas);
    }
    return atlases;
}

std::map<std::string, ImageSpec> collectImages() {
    std::map<std::string, ImageSpec> images;
    for (const auto& image : contributors().images)
        if (!images.emplace(image.entry, image).second)
            throw std::runtime_error("image \"" + image.entry + "\" is registered twice");
    return images;
}

}  // namespace mediagen
