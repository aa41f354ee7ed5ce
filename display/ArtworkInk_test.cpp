#include "display/ArtworkInk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display/Contrast.h"

namespace quillmark {
namespace {

// The grounds the tool bar and the buttons are seen on: GTK's Adwaita,
// HighContrast, their dark counterparts, and the darker GNOME window.
const Rgb kLightGrounds[] = {{0xF6, 0xF5, 0xF4}, {0xFD, 0xFD, 0xFC}, {0xF1, 0xF0, 0xEE},
                             {0xFF, 0xFF, 0xFF}};
const Rgb kDarkGrounds[] = {{0x35, 0x35, 0x35}, {0x2D, 0x2D, 0x2D}, {0x30, 0x30, 0x30},
                            {0x24, 0x24, 0x24}};

TEST(ArtworkInkTest, TheVariantFollowsTheGroundsLuminance) {
    for (Rgb ground : kLightGrounds) {
        EXPECT_EQ(ArtworkInk::Variant::ForLightGround, ArtworkInk::For(ground)) << ground;
    }
    for (Rgb ground : kDarkGrounds) {
        EXPECT_EQ(ArtworkInk::Variant::ForDarkGround, ArtworkInk::For(ground)) << ground;
    }
    // A mid-grey bar takes whichever ink stands out more: here the dark.
    EXPECT_EQ(ArtworkInk::Variant::ForLightGround, ArtworkInk::For({0x9A, 0x9A, 0x9A}));
}

TEST(ArtworkInkTest, OnlyTheMarkedElementsChangeTheirColours) {
    const std::string svg =
        "<svg width=\"16\">\n"
        "  <path class=\"on-ground\" d=\"M1 1\" stroke=\"#3c4043\" fill=\"#2f6fc4\"/>\n"
        "  <rect fill=\"#ffffff\" stroke=\"#3c4043\"/>\n"
        "  <circle class=\"on-ground\" fill=\"#f2b233\" stroke=\"#c0392b\"/>\n"
        "</svg>\n";
    EXPECT_EQ(svg, ArtworkInk::Apply(svg, ArtworkInk::Variant::ForLightGround));
    EXPECT_EQ("<svg width=\"16\">\n"
              "  <path class=\"on-ground\" d=\"M1 1\" stroke=\"#e3e5e8\" fill=\"#7eb0f2\"/>\n"
              "  <rect fill=\"#ffffff\" stroke=\"#3c4043\"/>\n"
              "  <circle class=\"on-ground\" fill=\"#f2b233\" stroke=\"#f28b7d\"/>\n"
              "</svg>\n",
              ArtworkInk::Apply(svg, ArtworkInk::Variant::ForDarkGround));
}

std::string ReadArtwork(const std::string& name) {
    std::ifstream in(std::string(QUILLMARK_SOURCE_DIR) + "/tools/artwork/" + name + ".svg");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Rgb ParseHex(const std::string& hex) {
    const unsigned long value = std::stoul(hex.substr(1), nullptr, 16);
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

// The colour `attribute` (stroke="#rrggbb") of an element, if it has one.
bool ColourOf(const std::string& element, const std::string& attribute, Rgb& colour) {
    const std::size_t at = element.find(attribute + "=\"#");
    if (at == std::string::npos) {
        return false;
    }
    colour = ParseHex(element.substr(at + attribute.size() + 2, 7));
    return true;
}

// What tells a marked element from the ground: its outline, or its fill
// where it has none.
std::vector<Rgb> MarkedEdges(const std::string& svg) {
    std::vector<Rgb> edges;
    for (std::size_t open = svg.find('<'); open != std::string::npos;
         open = svg.find('<', open + 1)) {
        const std::string element = svg.substr(open, svg.find('>', open) - open);
        Rgb edge;
        if (element.find("class=\"on-ground\"") != std::string::npos &&
            (ColourOf(element, "stroke", edge) || ColourOf(element, "fill", edge))) {
            edges.push_back(edge);
        }
    }
    return edges;
}

TEST(ArtworkInkTest, TheToolBarsPicturesReadOnLightAndDarkBars) {
    // Every tool of the frame's tool bar and the launcher's buttons; the
    // reminder is drawn on white paper of its own and needs no mark.
    for (const char* name : {"icon_list_add", "icon_list_edit", "icon_list_remove",
                             "icon_list_duplicate", "icon_timer_add", "icon_activity_edit",
                             "icon_duplicate", "icon_remove", "icon_move_up", "icon_move_down"}) {
        const std::string svg = ReadArtwork(name);
        ASSERT_FALSE(svg.empty()) << name;
        const std::vector<Rgb> light = MarkedEdges(svg);
        ASSERT_FALSE(light.empty()) << name << " marks nothing as drawn on the ground";
        for (Rgb edge : light) {
            for (Rgb ground : kLightGrounds) {
                EXPECT_GE(contrast::Ratio(edge, ground), contrast::kGraphic)
                    << name << ": " << edge << " on " << ground;
            }
        }
        for (Rgb edge :
             MarkedEdges(ArtworkInk::Apply(svg, ArtworkInk::Variant::ForDarkGround))) {
            for (Rgb ground : kDarkGrounds) {
                EXPECT_GE(contrast::Ratio(edge, ground), contrast::kGraphic)
                    << name << ": " << edge << " on " << ground;
            }
        }
    }
}

}  // namespace
}  // namespace quillmark
