#pragma once
// Shared drawing helpers: one friendly cartoon style for every picture of the game.
//
// Style: bold dark outlines (kOutline, about 5 px at frame scale), flat saturated colours
// with a soft top-left light and bottom-right shade, rounded shapes, big friendly eyes.
// Text uses the bold "Comic Neue" face with a dark outline so that it reads on any ground.
//
// Conventions of every helper:
// - Coordinates are cairo user units; helpers save and restore the cairo state.
// - Subjects are placed by a reference point named in their comment (centre, or the middle
//   of the base for things that stand on the ground) and sized by a width/height or size.
// - `outline` arguments are line widths in user units; pass draw::kOutline * scale when
//   drawing a subject much smaller or larger than usual, or 0 for none.
// - Nothing here is random: scatter uses Rng with a fixed seed given by the caller.
#include <cairo.h>

#include <cstdint>
#include <string>

namespace mediagen::draw {

constexpr double kOutline = 5.0;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r = 0, g = 0, b = 0;
};
Rgb hex(std::uint32_t rgb);
// f < 1 darkens towards black, f > 1 lightens towards white (2 = white).
Rgb shade(Rgb c, double f);
Rgb mix(Rgb a, Rgb b, double t);
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Dark brown used for every outline and for text borders.
Rgb ink();

// Small deterministic generator for scatter (grass, stars, flowers).
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    std::uint32_t next();
    double uniform();                    // [0, 1)
    double range(double lo, double hi);  // [lo, hi)

  private:
    std::uint32_t state_;
};

// ---- the five dragon colours -------------------------------------------------------
enum class Kin { Red, Blue, Green, Brown, Black };
constexpr Kin kAllKin[5] = {Kin::Red, Kin::Blue, Kin::Green, Kin::Brown, Kin::Black};
const char* kinName(Kin k);  // "Red", "Blue", ... as used in frame names

struct Palette {
    Rgb body, belly, wing, horn, spot, eye;
};
Palette palette(Kin k);

// ---- paths and fills ---------------------------------------------------------------
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// Egg outline path, centre (cx, cy), full width w and height h, pointed end up.
void eggPath(cairo_t* cr, double cx, double cy, double w, double h);
// Fills the current path with `c`, a soft light from the top left and a shade to the
// bottom right over the path's extents, then strokes it with the outline. Clears the path.
void fillShaded(cairo_t* cr, Rgb c, double outline = kOutline);
// Flat fill and outline, no shading. Clears the path.
void fillFlat(cairo_t* cr, Rgb c, double outline = kOutline);
// Strokes the current path as a rounded tube `width` thick in `c` with an ink border
// (tails, poles, ropes, maze hedges). Clears the path.
void tube(cairo_t* cr, double width, Rgb c, double outline = kOutline);
// A white glossy highlight ellipse (shine on eggs, buttons, eyes).
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);

// ---- text --------------------------------------------------------------------------
enum class Align { Left, Center, Right };
// Bold "Comic Neue" text; lines split at '\n'. The block is centred vertically on y, and
// horizontally on x (Align::Center), starts at x (Left) or ends at x (Right).
void text(cairo_t* cr, const std::string& s, double x, double y, double size, Rgb fill,
          Align align = Align::Center, double outline = 0.0, Rgb outlineColor = Rgb{});
// Readable label: white-ish fill with a dark border of about size / 8.
void label(cairo_t* cr, const std::string& s, double x, double y, double size,
           Rgb fill = Rgb{1, 1, 1}, Align align = Align::Center);
// Chunky title lettering: a vertical gradient from `top` to `bottom`, a thick ink border and
// a soft drop shadow; centred on (cx, cy).
void title(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb top,
           Rgb bottom);
// Width in user units of the widest line of `s` at `size`.
double textWidth(cairo_t* cr, const std::string& s, double size);

// ---- dragons -----------------------------------------------------------------------
enum class Eyes { Open, Closed, Angry, Surprised, Happy };
enum class Mouth { Smile, Open, Flat, Grin, Fire };
enum class Wings { Folded, Up, Mid, Down, None };
enum class Pose { Stand, Sit, Fly, Sleep, Ball };

struct DragonLook {
    Pose pose = Pose::Stand;
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    Wings wings = Wings::Folded;
    int facing = 1;        // 1 looks to the right (+x), -1 to the left
    double squashX = 1.0;  // stretch of the whole figure about its feet
    double squashY = 1.0;
    double tilt = 0.0;   // radians, clockwise, about the figure's centre
    double walk = 0.0;   // leg phase in [-1, 1]: 0 both feet down, +-1 one foot forward
    double legs = 1.0;   // 1 legs out, 0 tucked under the body (flying, jumping)
    double lookX = 0.0;  // pupils shift in [-1, 1]
    double lookY = 0.0;
    double tailWag = 0.0;  // tail swing in [-1, 1]
    double breath = 0.0;   // fire puff length 0..1 when mouth is Fire
};

// A whole dragon centred at (cx, cy); `size` is the height of the figure (head to feet)
// in the standing pose; it is about 1.15 x size wide. Ball: a rolled-up ball of diameter
// about 0.8 x size; Sleep: lying down, about 0.6 x size high and 1.3 x size wide.
void dragon(cairo_t* cr, double cx, double cy, double size, Kin kin, const DragonLook& look = {});
// A wing on its own (for levels that animate wings apart from the body): shoulder joint at
// (x, y), span `size`, opening angle in radians (0 spread flat, positive raised),
// side 1 right wing, -1 left wing. A negative outline picks one to suit the size.
void wing(cairo_t* cr, double x, double y, double size, double angle, int side, Kin kin,
          double outline = -1);
// One frame of a wing that flaps apart from its body, in a kFlapWingW x kFlapWingH frame:
// 0 at rest, 1 raised, 2 lowered. Side 1 has the shoulder at the frame's left edge (the
// "_Wing_Left_" frames), -1 at its right edge ("_Wing_Right_").
constexpr int kFlapWingW = 90, kFlapWingH = 84;
void flapWing(cairo_t* cr, int frame, int side, Kin kin);
// The blue dragon's ear fin, in a 44 x 140 frame that stands on the ground with the body;
// the fin itself is drawn at the frame's top, on the head.
void blueEarFin(cairo_t* cr);
// The glow in a dragon's mouth while it breathes in: a radial glow of radius r about
// (cx, cy), ringed by six embers of radius emberR at distance ringR.
void mouthGlow(cairo_t* cr, double cx, double cy, double r, double ringR, double emberR);
// A soft oval shadow filling a kShadowW x kShadowH frame, for things that hover.
constexpr int kShadowW = 130, kShadowH = 34;
void groundShadow(cairo_t* cr);
// A dragon's eye: centre (cx, cy), height h.
void eye(cairo_t* cr, double cx, double cy, double h, Eyes e, double lookX = 0, double lookY = 0,
         Rgb iris = Rgb{0.15, 0.1, 0.08});

// ---- eggs and nests ----------------------------------------------------------------
enum class EggState { Plain, Dirty, CrackSmall, CrackBig, Hatched, Crushed };
// An egg of that kin's colours, centre (cx, cy), width w, height h, turned by `tilt`.
// Hatched: the lower shell with a baby dragon peeking out. Crushed: a splat.
void egg(cairo_t* cr, double cx, double cy, double w, double h, Kin kin,
         EggState state = EggState::Plain, double tilt = 0.0);
// Nests are drawn in two halves so that an egg can sit between them. Both take the same
// rectangle: centre x, the rim's y, full width w; the bowl reaches about 0.45 w below the
// rim. `accent` colours the ribbon woven into the straw (the kin's body colour).
void nestBack(cairo_t* cr, double cx, double rimY, double w, Rgb accent);
void nestFront(cairo_t* cr, double cx, double rimY, double w, Rgb accent);

// ---- scenery -----------------------------------------------------------------------
// Base-anchored: (cx, baseY) is the middle of the foot of the subject.
void bush(cairo_t* cr, double cx, double baseY, double w, double h, Rgb leaf = Rgb{});
void tree(cairo_t* cr, double cx, double baseY, double h, Rgb leaf = Rgb{}, bool pine = false);
void stump(cairo_t* cr, double cx, double baseY, double w, double h);
// A blue fish in a 90 x 44 box, head to the left, with `bites` bites taken
// from its tail end towards the head.
void blueFish(cairo_t* cr, int bites = 0);
void rock(cairo_t* cr, double cx, double baseY, double w, double h, Rgb c = Rgb{});
void grassTuft(cairo_t* cr, double cx, double baseY, double h, Rgb c);
void flower(cairo_t* cr, double cx, double cy, double r, Rgb petal);
// Centre-anchored.
void cloud(cairo_t* cr, double cx, double cy, double w, double alpha = 1.0);
void sun(cairo_t* cr, double cx, double cy, double r);
// A flame standing on (cx, baseY), w x h; `flicker` in [0, 1) varies the tongues.
void flame(cairo_t* cr, double cx, double baseY, double w, double h, double flicker = 0.0,
           double outline = kOutline * 0.7);
// A round smoke puff of radius r; `grow` in [0, 1] from a tight ball to thin wisps.
void smokePuff(cairo_t* cr, double cx, double cy, double r, double grow, Rgb c = Rgb{});
void star(cairo_t* cr, double cx, double cy, double r, Rgb c, int points = 5,
          double outline = kOutline * 0.6, double inner = 0.5);
// A small round fire ember (summary particles).
void ember(cairo_t* cr, double cx, double cy, double r, Rgb c);
// A sky gradient over (0, 0, w, h) from `top` to `bottom`.
void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom);
// Rolling ground: a hill line through `baseY` with bumps of `bump` height, filled to `h`.
void hills(cairo_t* cr, double w, double h, double baseY, double bump, Rgb c, std::uint32_t seed,
           double outline = kOutline);

// A whole landscape filling (0, 0, w, h): sky, distant ground and a foreground whose top
// lies at `horizon` x h. Used by level backgrounds, comic panels and tutorial pictures,
// so that a level's pictures match its play field. `seed` varies the details.
enum class Land { Meadow, Hills, Forest, Snow, Volcano, Night };
void landscape(cairo_t* cr, double w, double h, Land land, double horizon = 0.45,
               std::uint32_t seed = 1);
// The stage 2 play field's background, the hills, for the pictures that must
// melt into it where they lie on it.
void hillsBackground(cairo_t* cr);

// ---- interface pieces --------------------------------------------------------------
enum class Glyph {
    None,
    Back,
    Next,
    Close,
    Level,
    Restart,
    Play,
    Settings,
    SoundOn,
    SoundOff,
    TutorialOn,
    TutorialOff,
    More,
    Rating,
    Yes,
    No,
    Push
};
// A round button filling (x, y, w, h) (an ellipse when w != h) in `c`, with `glyph` on it.
void roundButton(cairo_t* cr, double x, double y, double w, double h, Rgb c, Glyph glyph);
// A pill-shaped button with a text label.
void pillButton(cairo_t* cr, double x, double y, double w, double h, Rgb c, const std::string& s,
                double textSize);
// The white symbol of a glyph centred at (cx, cy) fitting `size`.
void glyph(cairo_t* cr, Glyph g, double cx, double cy, double size, Rgb c = Rgb{1, 1, 1});
// A rounded wooden board with a lighter inner field.
void panel(cairo_t* cr, double x, double y, double w, double h, Rgb wood = Rgb{},
           Rgb field = Rgb{});
// A level tile of w x h (the level list's icons): a rounded card in `c` with a picture
// area above and, along the bottom, three dark sockets where the earned flames appear
// (centres at (27, 124), (70, 118), (112, 129) for a 130 x 170 tile, scaled with w).
void levelTile(cairo_t* cr, double w, double h, Rgb c);
// A padlock centred at (cx, cy), total height h.
void lock(cairo_t* cr, double cx, double cy, double h);
// A pennant on a pole: pole foot at (x, baseY), pole height h, cloth colour c, text on it.
void flag(cairo_t* cr, double x, double baseY, double h, Rgb c, const std::string& s);
// A pointing hand (tutorials): fingertip at (x, y), size = hand height, angle turns it.
void hand(cairo_t* cr, double x, double y, double size, double angle = 0.0);
// A thick arrow from (x1, y1) to (x2, y2), curving by `bend` (0 straight).
void arrow(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb c, double width = 14,
           double bend = 0.0);
// Motion lines behind a moving thing: `n` short strokes left of (x, y) over height h.
void speedLines(cairo_t* cr, double x, double y, double h, int n, int dir = 1);

}  // namespace mediagen::draw
