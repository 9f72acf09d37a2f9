#include "ContactSheet.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "Draw.h"
#include "ImageEncoder.h"

namespace mediagen {

namespace {

struct Cell {
    cairo_surface_t* source;
    int sx, sy, sw, sh;  // rectangle of the source
    std::string caption;
    double scale;
};

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.82, 0.82, 0.86);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.7, 0.7, 0.75);
    for (int j = 0; j * 10 < h; ++j)
        for (int i = 0; i * 10 < w; ++i)
            if ((i + j) % 2) cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
    cairo_fill(cr);
    cairo_restore(cr);
}

void writeSheet(const std::vector<Cell>& cells, const std::string& title, const std::string& path) {
    const int sheetWidth = 1600, pad = 12, caption = 22;
    // Flow layout: rows of cells that fit the sheet width.
    struct Placed {
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    int x = pad, y = 50, rowHeight = 0;
    for (const auto& c : cells) {
        int w = std::max(120, static_cast<int>(c.sw * c.scale));
        int h = static_cast<int>(c.sh * c.scale) + caption;
        if (x + w + pad > sheetWidth && x > pad) {
            x = pad;
            y += rowHeight + pad;
            rowHeight = 0;
        }
        placed.push_back({x, y, w, h});
        x += w + pad;
        rowHeight = std::max(rowHeight, h);
    }
    const int sheetHeight = y + rowHeight + pad;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetWidth, sheetHeight);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.24);
    cairo_paint(cr);
    draw::text(cr, title, pad, 25, 24, draw::Rgb{1, 1, 1}, draw::Align::Left);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto& c = cells[i];
        const auto& p = placed[i];
        const double w = c.sw * c.scale, h = c.sh * c.scale;
        checkerboard(cr, p.x, p.y, w, h);
        cairo_save(cr);
        cairo_rectangle(cr, p.x, p.y, w, h);
        cairo_clip(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, c.scale, c.scale);
        cairo_set_source_surface(cr, c.source, -c.sx, -c.sy);
        cairo_paint(cr);
        cairo_restore(cr);
        std::string cap = c.caption;
        draw::text(cr, cap, p.x, p.y + h + caption / 2.0 + 1, 13, draw::Rgb{1, 1, 0.8},
                   draw::Align::Left);
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(sheet, path.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void ContactSheet::write(const MediaBuilder& media, const std::string& dir) {
    namespace fs = std::filesystem;
    fs::create_directories(dir);
    for (const auto& atlas : media.atlases()) {
        std::vector<Cell> cells;
        for (const auto& f : atlas.frames) {
            double scale = std::min(1.0, 520.0 / std::max(f.width, f.height));
            cells.push_back({atlas.surface, f.x, f.y, f.width, f.height,
                             f.name + " " + std::to_string(f.width) + "x" +
                                 std::to_string(f.height),
                             scale});
        }
        writeSheet(cells, atlas.entry->name, (fs::path(dir) / (atlas.entry->name + ".png")).string());
    }
    std::vector<Cell> cells;
    for (const auto& image : media.images()) {
        const int w = cairo_image_surface_get_width(image.surface);
        const int h = cairo_image_surface_get_height(image.surface);
        cells.push_back({image.surface, 0, 0, w, h,
                         image.entry->name + " " + std::to_string(w) + "x" + std::to_string(h),
                         std::min(0.3, 380.0 / w)});
    }
    writeSheet(cells, "Images", (fs::path(dir) / "Images.png").string());
}

}  // namespace mediagen
