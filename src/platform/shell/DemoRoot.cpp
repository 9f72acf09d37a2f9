/*
 * Builds a self-contained scene whose pictures are computed pixel by pixel and turned into
 * textures at run time. Creating the scene only registers a listener; the children are made the
 * first time it is added to a stage, when the services they use are looked up. From then on an
 * enter-frame listener turns the stars and the button's trigger moves them, both through the
 * shared star list. A picture whose texture cannot be made is left out and the rest is still
 * built.
 */
#include "platform/shell/DemoRoot.h"

#include <cmath>

#include "engine/BitmapFont.h"
#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/TextField.h"

namespace emberkin::platform {

namespace {

// Returns null without a graphics service or when the texture cannot be created, so callers test
// the result before using it.
ek::TexturePtr makeTexture(const ek::PixelImage& pixels, const std::string& name) {
    auto* gfx = ek::rt().services.graphics;
    if (!gfx) return nullptr;
    auto data = gfx->createTexture(pixels);
    return data ? ek::Texture::whole(data, name) : nullptr;
}

// A soft-edged five-pointed star in one colour.
ek::PixelImage starPixels(int size, std::uint32_t rgb) {
    ek::PixelImage img(size, size);
    const float c = size / 2.0f, outer = size / 2.0f - 1, inner = outer * 0.45f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::atan2(dy, dx) + float(M_PI) / 2;
            // k is 0 at a tip and 1 midway between two tips. Straight up gives a = 0, so
            // fmod(100.5, 1) - 0.5 = 0; a tenth of a turn further gives fmod(101, 1) = 0 and k =
            // 1. The added 100 keeps the operand of fmod positive for negative angles.
            float k = std::fabs(std::fmod(a * 5 / float(2 * M_PI) + 100.5f, 1.0f) - 0.5f) * 2;
            float edge = inner + (outer - inner) * (1 - k);
            // The radius limit runs from outer at a tip to inner in a notch (47 to 21.15 for size
            // 96), and alpha fades over one pixel around it.
            float alpha = std::clamp(edge - r + 0.5f, 0.0f, 1.0f);
            if (alpha > 0) img.setPixel32(x, y, std::uint32_t(alpha * 255) << 24 | rgb);
        }
    return img;
}

ek::PixelImage buttonPixels(int w, int h, std::uint32_t rgb) {
    ek::PixelImage img(w, h, 0xFF000000u | rgb);
    img.fillRect(ek::Rect{4, 4, float(w - 8), float(h - 8)}, 0xFFFFFFFFu);
    img.fillRect(ek::Rect{8, 8, float(w - 16), float(h - 16)}, 0xFF000000u | rgb);
    return img;
}

class DemoRoot : public ek::Container {
  public:
    DemoRoot() {
        setName("DemoRoot");
        addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
            if (e.target() == this && !built_) build();
        });
    }
    const char* className() const override { return "DemoRoot"; }

  private:
    void build() {
        // Set before any child is added, so a later return to the stage does not build a second
        // set.
        built_ = true;
        ek::PixelImage sky(2, 2);
        sky.setPixel32(0, 0, 0xFF1B2A4Au);
        sky.setPixel32(1, 0, 0xFF1B2A4Au);
        sky.setPixel32(0, 1, 0xFF3E6B8Cu);
        sky.setPixel32(1, 1, 0xFF3E6B8Cu);
        if (auto t = makeTexture(sky, "DemoBackground")) {
            auto bg = std::make_shared<ek::Image>(t);
            bg->setName("Background");
            bg->setWidth(1280);
            bg->setHeight(720);
            addChild(bg);
        }
        auto starTex = makeTexture(starPixels(96, 0xFFC83C), "DemoStar_0001");
        static constexpr std::uint32_t tints[] = {0xFFFFFF, 0xFF8080, 0x80FF80, 0x8080FF};
        for (int i = 0; starTex && i < 4; ++i) {
            auto star = std::make_shared<ek::Image>(starTex);
            star->setName("Star" + std::to_string(i));
            // Half of the 96-pixel texture, so turning, scaling and mirroring keep the star's
            // centre in place.
            star->setPivot(48, 48);
            star->setPosition(240.0f + i * 260.0f, 260.0f);
            star->setScale(1.0f + 0.25f * i);
            star->setColor(tints[i]);
            if (i == 3) star->setScaleX(-star->scaleX());  // mirrored
            stars_.push_back(star);
            addChild(star);
        }
        auto up = makeTexture(buttonPixels(240, 90, 0x2E8B57), "DemoButton_0001");
        auto down = makeTexture(buttonPixels(240, 90, 0x1F5F3B), "DemoButton_0002");
        if (up) {
            auto button = std::make_shared<ek::Button>(up, down);
            button->setName("PlayButton");
            button->setPosition(520, 520);
            button->addEventListener(ek::events::kTriggered, [this](ek::Event&) { onPressed(); });
            addChild(button);
        }
        if (ek::BitmapFont::find("DragonFont")) {
            auto caption = std::make_shared<ek::TextField>(800, 80, "Emberkin", "DragonFont", 48);
            caption->setName("Caption");
            caption->setPosition(240, 60);
            addChild(caption);
        }
        addEventListener(ek::events::kEnterFrame, [this](ek::Event&) {
            // Later stars turn faster, by 0.01 to 0.04 a frame, so the speed follows the frame
            // rate.
            for (std::size_t i = 0; i < stars_.size(); ++i)
                stars_[i]->setRotation(stars_[i]->rotation() + 0.01f * float(i + 1));
        });
    }

    void onPressed() {
        if (auto* audio = ek::rt().services.audio) audio->playSound("clickSound");
        ++presses_;
        // Odd presses raise the stars to 200, even ones return them to their starting 260.
        for (auto& s : stars_) s->setY(presses_ % 2 ? 200.0f : 260.0f);
    }

    bool built_ = false;
    int presses_ = 0;
    std::vector<std::shared_ptr<ek::Image>> stars_;
};

}  // namespace

std::shared_ptr<ek::DisplayObject> createDemoRoot() {
    return std::make_shared<DemoRoot>();
}

}  // namespace emberkin::platform
