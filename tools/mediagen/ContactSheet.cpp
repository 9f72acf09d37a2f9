/*
 * Writes PNG pictures for checking the generated art by eye. For each atlas, and once for the
 * full-screen images, ContactSheet::write builds a list of Cell records and hands it to
 * writeSheet, which first works out the positions and then draws, because the sheet height must be
 * known before its surface is created. writeMockups instead uses Mockup to place pictures by name
 * on 1280x720 canvases. The source surfaces are borrowed from the MediaBuilder, which has to stay
 * alive during the call. A failed PNG write throws and stops the remaining pictures.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "Draw.h"
#include "ImageEncoder.h"

namespace mediagen {

namespace {

// One picture on a sheet: a rectangle of a source surface, its caption and its scale. The surface
// pointer is not owned, and nothing here destroys it.
struct Cell {
    cairo_surface_t* source;
    int sx, sy, sw, sh;  // rectangle of the source
    std::string caption;
    double scale;
    // Where the rectangle sits in a cell of fw x fh (a cropped frame as drawn);
    // fw 0: the cell is the rectangle.
    int ox = 0, oy = 0, fw = 0, fh = 0;
    // fw decides for both dimensions, so fw and fh have to be set together.
    int cellWidth() const { return fw > 0 ? fw : sw; }
    int cellHeight() const { return fw > 0 ? fh : sh; }
};

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The clip trims tiles that reach past the area: a width of 25 gets three columns, with the
    // last cut to 5. The save and restore keep the clip from affecting later drawing.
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
        // The minimum of 120 leaves room for the caption under a narrow frame. It affects the
        // layout only; the picture is drawn at its own width further down.
        int w = std::max(120, static_cast<int>(c.cellWidth() * c.scale));
        int h = static_cast<int>(c.cellHeight() * c.scale) + caption;
        // The second test keeps a cell that is wider than the sheet from leaving an empty row
        // before it. Otherwise a 300 wide cell at x 1300 needs 1300 + 300 + 12 = 1612, more than
        // 1600, and starts a new row.
        if (x + w + pad > sheetWidth && x > pad) {
            x = pad;
            y += rowHeight + pad;
            rowHeight = 0;
        }
        // Pushed in the order of cells, because the drawing loop pairs the two lists by index.
        placed.push_back({x, y, w, h});
        x += w + pad;
        rowHeight = std::max(rowHeight, h);
    }
    const int sheetHeight = y + rowHeight + pad;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetWidth, sheetHeight);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.24);
    cairo_paint(cr);
    draw::text(cr, title, pad, 25, 24, draw::Rgb{1, 1, 1}, draw::Align::Left);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto& c = cells[i];
        const auto& p = placed[i];
        const double w = c.cellWidth() * c.scale, h = c.cellHeight() * c.scale;
        checkerboard(cr, p.x, p.y, w, h);
        cairo_save(cr);
        // Moving before scaling keeps the position in sheet pixels, while the rectangle and source
        // offsets below stay in unscaled frame pixels.
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, c.scale, c.scale);
        // Without this clip the neighbouring frames of the atlas would show around the picture.
        cairo_rectangle(cr, c.ox, c.oy, c.sw, c.sh);
        cairo_clip(cr);
        // Places the surface so that its pixel (sx, sy) lands on (ox, oy). With sx 200 and ox 5
        // the origin goes to -195, and pixel 200 appears at 5.
        cairo_set_source_surface(cr, c.source, c.ox - c.sx, c.oy - c.sy);
        cairo_paint(cr);
        cairo_restore(cr);
        std::string cap = c.caption;
        draw::text(cr, cap, p.x, p.y + h + caption / 2.0 + 1, 13, draw::Rgb{1, 1, 0.8},
                   draw::Align::Left);
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(sheet, path.c_str());
    // The surface is released before the status is tested, so the throw does not leak it.
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}

// Lays pictures out the way the screens show them, so that sizes can be judged in place.
class Mockup {
  public:
    // Owns a surface and its context, and the destructor frees them, also when save throws.
    // Copying is disabled because two objects would destroy the same handles.
    explicit Mockup(const MediaBuilder& media) : media_(media) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 720);
        cr_ = cairo_create(surface_);
    }
    ~Mockup() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Mockup(const Mockup&) = delete;
    Mockup& operator=(const Mockup&) = delete;

    void image(const std::string& entry, double x, double y) {
        // Looks the picture up by entry name. A name that matches nothing draws nothing and raises
        // no error, so a missing picture in a mock-up can mean a renamed entry.
        for (const auto& i : media_.images())
            if (i.entry->name == entry) {
                cairo_set_source_surface(cr_, i.surface, x, y);
                cairo_paint(cr_);
            }
    }
    // Top left corner at (x, y); `centre` places the frame's centre there instead.
    void frame(const std::string& atlas, const std::string& name, double x, double y,
               bool centre = false, double scale = 1.0) {
        for (const auto& a : media_.atlases()) {
            if (a.entry->name != atlas) continue;
            for (const auto& f : a.frames) {
                if (f.name != name) continue;
                cairo_save(cr_);
                cairo_translate(cr_, x, y);
                cairo_scale(cr_, scale, scale);
                // Runs after the scale, so the shift is in frame pixels: a frame 100 wide at scale
                // 2 moves by 50 units, which is 100 on the canvas.
                if (centre) cairo_translate(cr_, -f.frameWidth / 2.0, -f.frameHeight / 2.0);
                // The frame may be stored cropped. Its offsets put the kept part back where it
                // sits in the full frame, so x and y refer to the uncropped size.
                cairo_rectangle(cr_, f.offsetX, f.offsetY, f.width, f.height);
                cairo_clip(cr_);
                cairo_set_source_surface(cr_, a.surface, f.offsetX - f.x, f.offsetY - f.y);
                cairo_paint(cr_);
                cairo_restore(cr_);
            }
        }
    }
    void caption(const std::string& s, double x, double y, double size) {
        draw::label(cr_, s, x, y, size);
    }
    void save(const std::string& path) {
        if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + path);
    }

  private:
    const MediaBuilder& media_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void writeMockups(const MediaBuilder& media, const std::filesystem::path& dir) {
    {
        // The inner scope frees this canvas before the next mock-up creates its own.
        Mockup m(media);
        m.image("BgMenuScreen", 0, 0);
        const std::pair<const char*, std::pair<int, int>> dragons[] = {
            {"Dragon_Green", {806, 197}},
            {"Dragon_Black", {506, 396}},
            {"Dragon_Blue", {660, 312}},
            {"Dragon_Red", {906, 187}},
            {"Dragon_Brown", {1096, 208}}};
        for (const auto& [name, at] : dragons) m.frame("WelcomeAtlas", name, at.first, at.second);
        m.frame("WelcomeAtlas", "HillForeground", 502, 340);
        m.frame("WelcomeAtlas", "SliderButton", 150, 450);
        m.frame("ButtonAtlas", "Button_SoundOn_0001", 220, 450);
        m.frame("ButtonAtlas", "Button_TutorialOn_0001", 320, 450);
        // Calls paint in order, back to front, so this picture covers the dragons and buttons
        // placed before it wherever it is opaque.
        m.image("BgMenuScreen2", 0, 0);
        m.frame("ButtonAtlas", "Button_Play_0001", 105, 250);
        m.frame("ButtonAtlas", "Button_Setting_0001", 105, 440);
        m.frame("WelcomeAtlas", "HeadlineTag", 50, 50);
        m.frame("WelcomeAtlas", "HeadlineText", 800, 100);
        m.save((dir / "Mockup_Welcome.png").string());
    }
    {
        Mockup m(media);
        m.image("BgScreenSelect", 0, 0);
        m.image("BgScreenIsland", 0, 220);
        m.frame("ButtonAtlas", "Button_Back_0001", 20, 560);
        const int spots[5][2] = {{600, 330}, {320, 400}, {460, 530}, {740, 530}, {880, 400}};
        for (int s = 0; s < 5; ++s) {
            m.frame("StageAtlas", "Icon_Level_0" + std::to_string(s + 1), spots[s][0] - 75,
                    spots[s][1] - 210);
            // Stage 1 stays open and the other four get a lock over their icon.
            if (s > 0) m.frame("StageAtlas", "Icon_Lock", spots[s][0] - 35, spots[s][1] - 200);
        }
        m.save((dir / "Mockup_Stages.png").string());
    }
    {
        Mockup m(media);
        m.image("BgScreenSelect", 0, 0);
        m.frame("IconLevel01Atlas", "LevelFlag_01", 170, 60);
        m.frame("ButtonAtlas", "Button_Back_0001", 20, 560);
        for (int n = 1; n <= 10; ++n) {
            // Five tiles to a row. Level 7 gives column 1 and row 1, so x is 550 and y is 320.
            const int x = ((n - 1) % 5) * 140 + 410, y = ((n - 1) / 5) * 240 + 80;
            if (n <= 4) {
                m.frame("IconLevel01Atlas",
                        (n < 10 ? "Icon_S01L0" : "Icon_S01L") + std::to_string(n), x, y);
                const char* flames[3] = {"FlameIconS_Left", "FlameIconS_Mid", "FlameIconS_Right"};
                // Flame centres relative to the tile corner. They equal the socket centres
                // levelTile draws on a tile 130 wide, so the two tables have to change together.
                const int at[3][2] = {{27, 124}, {70, 118}, {112, 129}};
                // Levels 1 to 4 show 0, 1, 2 and 3 flames, which covers each possible count.
                for (int f = 0; f < n - 1 && f < 3; ++f)
                    m.frame("DragonAtlas", flames[f], x + at[f][0], y + at[f][1], true);
            } else {
                m.frame("DragonAtlas", "LevelLocked", x, y);
            }
        }
        m.save((dir / "Mockup_Levels.png").string());
    }
    {
        Mockup m(media);
        m.image("BgGamePlay01", 0, 0);
        m.frame("DragonAtlas", "TutorialBase", 267, 92);
        m.frame("Tutorial01Atlas", "Tutorial_S01L05a", 330, 270);
        m.frame("Tutorial01Atlas", "Tutorial_S01L05b", 610, 270);
        m.caption("TAP THE EGGS AND DRAGONS \n WITH THE SAME COLOR !", 630, 220, 40);
        m.frame("ButtonAtlas", "Button_Close_0001", 900, 500);
        m.save((dir / "Mockup_Tutorial.png").string());
    }
    {
        Mockup m(media);
        m.image("BgGamePlay01", 0, 0);
        // The colour index moves by 3 from column to column and by 1 from row to row, modulo 5, so
        // direct neighbours get different entries.
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 4; ++r)
                m.frame("GamePlay01Atlas",
                        std::string("Egg_") + draw::kinName(draw::kAllKin[(c * 3 + r) % 5]),
                        100 * c + 255, 120 * r + 180, false, 1.2);
        m.frame("ButtonAtlas", "Button_Level_0001", 20, 560);
        m.frame("ButtonAtlas", "Button_Restart_0001", 1150, 560);
        m.caption("TIME 00:000", 620, 50, 40);
        m.save((dir / "Mockup_Level01.png").string());
    }
    {
        Mockup m(media);
        m.image("BgGamePlay01", 0, 0);
        m.image("BgSummary", 0, 0);
        m.image("BgSummary2", 285, 0);
        m.frame("DragonAtlas", "LineFiller", 591, 346);
        m.frame("DragonAtlas", "LineFake", 591, 346);
        m.frame("DragonAtlas", "Summary_Text_Result_0001", 640, 60, true);
        m.frame("DragonAtlas", "Summary_Dragon_Result_0001", 244, 550);
        m.frame("DragonAtlas", "FlameSlot", 510, 100);
        const int stats[6][2] = {{348, 275}, {378, 275}, {408, 275},
                                 {358, 325}, {388, 325}, {368, 375}};
        for (const auto& p : stats) m.frame("DragonAtlas", "FlameStats", p[0], p[1]);
        m.frame("DragonAtlas", "FlameIconL_Left", 553, 176, true);
        m.frame("DragonAtlas", "FlameIconL_Mid", 641, 177, true);
        m.frame("ButtonAtlas", "Button_Level_0001", 388, 420);
        m.frame("ButtonAtlas", "Button_Restart_0001", 588, 420);
        m.frame("ButtonAtlas", "Button_Next_0001", 788, 420);
        m.caption("07:000\n08:000\n10:000", 490, 330, 30);
        m.caption("Current", 660, 270, 30);
        m.caption("06:512", 730, 325, 56);
        m.caption("Best  06:512", 760, 395, 34);
        m.save((dir / "Mockup_Summary.png").string());
    }
    {
        Mockup m(media);
        m.image("BgMenuScreen", 0, 0);
        m.image("BgSummary", 0, 0);
        m.frame("QuitAtlas", "Background_Quit", 212, 166);
        m.frame("QuitAtlas", "Button_No_0001", 440, 360);
        m.frame("QuitAtlas", "Button_Yes_0001", 740, 360);
        m.save((dir / "Mockup_Quit.png").string());
    }
    {
        Mockup m(media);
        m.image("BgScreenComic", 0, 0);
        const int at[5][2] = {{190, 20}, {570, 20}, {570, 250}, {190, 320}, {570, 490}};
        for (int p = 0; p < 5; ++p)
            m.image("BgScreenComic020" + std::to_string(p + 1), at[p][0], at[p][1]);
        m.frame("ButtonAtlas", "Button_Next_0001", 1150, 560);
        m.save((dir / "Mockup_Comic02.png").string());
    }
}

}  // namespace

void ContactSheet::write(const MediaBuilder& media, const std::string& dir) {
    namespace fs = std::filesystem;
    // Creates missing parent folders too and accepts an existing one. It must come first, since
    // cairo does not create folders when it writes a PNG.
    fs::create_directories(dir);
    for (const auto& atlas : media.atlases()) {
        std::vector<Cell> cells;
        for (const auto& f : atlas.frames) {
            // Shrinks the longer side to 520 at most and does not enlarge: 1040x300 gets scale
            // 0.5, while 100x80 stays at 1.
            double scale = std::min(1.0, 520.0 / std::max(f.frameWidth, f.frameHeight));
            cells.push_back(
                {atlas.surface, f.x, f.y, f.width, f.height,
                 f.name + " " + std::to_string(f.frameWidth) + "x" + std::to_string(f.frameHeight),
                 scale, f.offsetX, f.offsetY, f.frameWidth, f.frameHeight});
        }
        writeSheet(cells, atlas.entry->name,
                   (fs::path(dir) / (atlas.entry->name + ".png")).string());
    }
    std::vector<Cell> cells;
    for (const auto& image : media.images()) {
        const int w = cairo_image_surface_get_width(image.surface);
        const int h = cairo_image_surface_get_height(image.surface);
        // The crop fields keep their zero defaults, so the whole image is the cell. A 1280 wide
        // image becomes 380 wide, and four of those fit in a row.
        cells.push_back({image.surface, 0, 0, w, h,
                         image.entry->name + " " + std::to_string(w) + "x" + std::to_string(h),
                         std::min(0.3, 380.0 / w)});
    }
    writeSheet(cells, "Images", (fs::path(dir) / "Images.png").string());
    writeMockups(media, dir);
}

}  // namespace mediagen
