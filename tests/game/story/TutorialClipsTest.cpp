// The two one-time tutorial clips the video hint overlay plays, read back the way the game reads them.
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace scripts::ui::game {
namespace {

using engine::core::Resources;
using engine::render::Texture;
using engine::video::VideoDecoder;

class TutorialClipsTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetAssetsRoot(std::filesystem::path(TARVIX_SOURCE_DIR) / "assets"); }
    void TearDown() override { Resources::SetAssetsRoot({}); }

    /// Opens a clip by the resource path the overlay uses.
    void Open(const char* clip) {
        const std::optional<std::filesystem::path> file = Resources::Resolve(clip, {".webm"});
        ASSERT_TRUE(file.has_value()) << clip << " is missing under assets/";
        ASSERT_TRUE(decoder.Open(*file)) << decoder.error();
    }

    /// Decodes up to picture `frame` and answers its colour at (x, y), y down from the top row.
    struct Colour {
        int r, g, b;
    };
    Colour At(int frame, int x, int y) {
        EXPECT_TRUE(decoder.Rewind());
        int shown = -1;
        while (shown < frame && (shown = decoder.DecodeNext()) >= 0) {
        }
        EXPECT_EQ(shown, frame);
        Texture picture(decoder.width(), decoder.height());
        EXPECT_TRUE(decoder.CopyTo(picture));
        const size_t at =
            (static_cast<size_t>(picture.height() - 1 - y) * static_cast<size_t>(picture.width()) +
             static_cast<size_t>(x)) *
            4;
        const auto& px = picture.pixels();
        return {px[at], px[at + 1], px[at + 2]};
    }

    VideoDecoder decoder;
};

TEST_F(TutorialClipsTest, BothClipsHaveTheOverlaysSizeRateAndLength) {
    struct Case {
        const char* clip;
        int frames;
    };
    for (const Case& c : {Case{"clips/get_key", 168}, Case{"clips/open_door", 180}}) {
        SCOPED_TRACE(c.clip);
        Open(c.clip);
        EXPECT_EQ(decoder.width(), 640);
        EXPECT_EQ(decoder.height(), 360);
        EXPECT_DOUBLE_EQ(decoder.frameRate(), 24.0);
        EXPECT_EQ(decoder.frameCount(), c.frames);
        EXPECT_LT(std::filesystem::file_size(*Resources::Resolve(c.clip, {".webm"})), 1'000'000u);
    }
}

// What each clip teaches must be on screen at its moment: the hand lights up only while the dot is on the
// key; the key's slot is red while it holds the key; the door stands closed, then open onto the dark.
TEST_F(TutorialClipsTest, TheTaughtMomentsShowWhenTheyShould) {
    enum class Look { Red, NotRed, Dark, Bright };
    struct Case {
        const char* clip;
        int frame;
        int x, y;
        Look look;
        const char* what;
    };
    const Case cases[] = {
        {"clips/get_key", 12, 592, 290, Look::NotRed, "hand button before the dot reaches the key"},
        {"clips/get_key", 84, 592, 290, Look::Red, "hand button with the dot on the key"},
        {"clips/get_key", 140, 592, 290, Look::NotRed, "hand button once the key is taken"},
        {"clips/open_door", 40, 608, 76, Look::Red, "key slot pressed while it holds the key"},
        {"clips/open_door", 160, 608, 76, Look::NotRed, "key slot after the key is used"},
        {"clips/open_door", 30, 300, 100, Look::Bright, "closed door leaf"},
        {"clips/open_door", 160, 300, 100, Look::Dark, "doorway once the door has swung open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " frame " + std::to_string(c.frame) + ": " + c.what);
        Open(c.clip);
        const Colour colour = At(c.frame, c.x, c.y);
        const bool red = colour.r > 40 && 2 * colour.r > 5 * colour.g && 2 * colour.r > 5 * colour.b;
        const int light = colour.r + colour.g + colour.b;
        switch (c.look) {
        case Look::Red:
            EXPECT_TRUE(red) << colour.r << "," << colour.g << "," << colour.b;
            break;
        case Look::NotRed:
            EXPECT_FALSE(red) << colour.r << "," << colour.g << "," << colour.b;
            break;
        case Look::Dark:
            EXPECT_LT(light, 30) << colour.r << "," << colour.g << "," << colour.b;
            break;
        case Look::Bright:
            EXPECT_GT(light, 60) << colour.r << "," << colour.g << "," << colour.b;
            break;
        }
    }
}

} // namespace
} // namespace scripts::ui::game
